#include "render/frame_gl.h"

#include "hand/moving_hand.h"
#include "render/burst.h"
#include "render/gallery_draw.h"
#include "render/gl_draw.h"
#include "render/lighting.h"
#include "render/piece_draw.h"
#include "render/view.h"
#include "scene/camera.h"
#include "title/title.h"

namespace {

constexpr float kBoardFrameLineWidth = 1.5f;
// How far the squares are pushed back: by their depth slope, plus depth-buffer steps.
constexpr float kBoardDepthSlopeOffset = 1.0f;
constexpr float kBoardDepthUnitsOffset = 1.0f;

void setProjectionGL(double fovDeg, int width, int height) {
    FrustumExtents f = frustumFor(fovDeg, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-f.Right, f.Right, -f.Top, f.Top, kNearPlane, kFarPlane);
}

void setViewGL(const CameraPose& camera) {
    glMatrixMode(GL_MODELVIEW);
    std::array<double, 16> m = lookAtMatrix(camera.Eye, camera.Target);
    glLoadMatrixd(m.data());
}

// The board's pieces in the render mode's passes; beside the board the captured pieces' passes
// come first in each mode.
void drawPiecesForModeGL(const FrameView& frame, RunDrawing& drawing) {
    RenderCaches& caches = drawing.Caches;
    RetainedGeometry& retained = drawing.Retained;
    const bool gallery = frame.Settings.DisplayCapturedPieces;
    switch (frame.Settings.RenderMode) {
        case RenderMode::Solid:
            if (gallery) drawCapturedSolidPiecesGL(frame, caches, retained);
            drawSolidPiecesGL(frame, caches, retained);
            break;
        case RenderMode::SolidWireframe:
            if (gallery) drawCapturedSolidPiecesGL(frame, caches, retained);
            drawSolidPiecesGL(frame, caches, retained);
            if (gallery) drawCapturedPieceWireOverlayGL(frame, caches, retained);
            drawPieceWireOverlayGL(frame, caches, retained);
            break;
        default:
            if (gallery) drawCapturedWirePiecesInverseGL(frame, caches, retained);
            drawWirePiecesInverseGL(frame, caches, retained);
            break;
    }
}

// The hand is lit like the pieces it carries, when it shows at all.
void drawMovingHandPassGL(const FrameView& frame, RunDrawing& drawing) {
    const std::optional<MovingHandDrawing> hand =
        movingHandDrawing(frame.Settings, frame.Game, frame.Scene.HandPoseMeshes,
                          frame.Scene.GripTargets, frame.SceneTime);
    if (!hand) return;
    setupLightingGL(frame.Settings, frame.SceneTime);
    const unsigned list = handPoseListGL(drawing.Retained, *hand->Pose);
    drawMovingHandGL(*hand, frame.BoardAngleDeg, list);
}

// One picture of the frame into the viewport set for it: the camera turned for the screen (and,
// for one monitor's picture of a desk, its field widened to keep the whole board), the board,
// the passes in their order and the screen's title last.
void drawPictureGL(const FrameView& frame, RunDrawing& drawing, TitleState& title,
                   const ScreenView& screen, bool deskPicture) {
    const Settings& s = frame.Settings;
    CameraPose camera =
        turnedAboutBoard(cameraForTime(s, s.CameraSpeed * frame.SceneTime), screen.OrbitOffset);
    if (deskPicture)
        camera.FieldOfView =
            fieldOfViewForDeskPicture(camera.FieldOfView, screen.Width, screen.Height);

    glDisable(GL_COLOR_LOGIC_OP);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    setProjectionGL(camera.FieldOfView, screen.Width, screen.Height);
    setViewGL(camera);

    drawBoardGL(drawing.Retained, frame.BoardAngleDeg);
    drawBoardFrameGL(drawing.Retained, frame.Scene.BoardFrameSegments, frame.BoardAngleDeg);
    drawPiecesForModeGL(frame, drawing);
    drawGameExplosionGL(frame, drawing.Retained);
    drawMovingHandPassGL(frame, drawing);
    drawHistoricalTitleGL(title, s, frame.Game.State, screen.Width, screen.Height, frame.SceneTime,
                          camera, frame.BoardAngleDeg);
}

// The title of the screen at this index: the run's own for the first, for a later one a title
// made on first use with the platform's text rasteriser and device of the run's own; its fonts
// are made for its screen's height when it is first drawn.
TitleState& titleOfScreen(RunDrawing& drawing, size_t index) {
    if (index == 0) return drawing.Title;
    while (drawing.ScreenTitles.size() < index) {
        TitleState title;
        title.Fonts.Text = drawing.Title.Fonts.Text;
        title.Fonts.DeviceContext = drawing.Title.Fonts.DeviceContext;
        drawing.ScreenTitles.push_back(std::move(title));
    }
    return drawing.ScreenTitles[index - 1];
}

// Keeps the titles of the first `count` later screens and lets go of the rest (a monitor gone),
// with their textures, fonts and typeface.
void keepScreenTitlesGL(RunDrawing& drawing, size_t count) {
    while (drawing.ScreenTitles.size() > count) {
        TitleState& title = drawing.ScreenTitles.back();
        releaseHistoricalTitleGL(title);
        removeEmbeddedBebasFont(title.Fonts);
        drawing.ScreenTitles.pop_back();
    }
}

}  // namespace

void drawBoardGL(RetainedGeometry& retained, double boardAngleDeg) {
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_LOGIC_OP);
    // The squares sit a little deeper than their plane, so that the frame's lines along their
    // edges and the pieces' feet just above them win the depth test even with the 16-bit depth
    // buffer of a plain driver.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kBoardDepthSlopeOffset, kBoardDepthUnitsOffset);
    glPushMatrix();
    glRotated(boardAngleDeg, 0, 0, 1);
    const unsigned list = boardListGL(retained);
    if (list != 0) glCallList(list);
    glPopMatrix();
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void drawBoardFrameGL(RetainedGeometry& retained, const std::vector<Segment>& segments,
                      double boardAngleDeg) {
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_LOGIC_OP);
    glLineWidth(kBoardFrameLineWidth);
    glColor(1);
    glPushMatrix();
    glRotated(boardAngleDeg, 0, 0, 1);
    const unsigned list = boardFrameListGL(retained, segments);
    if (list != 0) glCallList(list);
    glPopMatrix();
}

void releaseRunDrawingGL(RunDrawing& drawing) {
    releaseRetainedGeometryGL(drawing.Retained);
    releaseHistoricalTitleGL(drawing.Title);
    keepScreenTitlesGL(drawing, 0);
}

void drawFrameGL(RunState& run, int width, int height, double sceneTime) {
    drawSceneGL(frameViewOf(run, sceneTime), run.Drawing, width, height);
}

void drawSceneGL(const FrameView& frame, RunDrawing& drawing, int width, int height) {
    forgetListsOfAnotherContextGL(drawing.Retained);
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawPictureGL(frame, drawing, drawing.Title, {0, 0, width, height, 0}, false);
}

void drawScreensGL(RunState& run, const std::vector<ScreenView>& screens, int width, int height,
                   double sceneTime) {
    const FrameView frame = frameViewOf(run, sceneTime);
    RunDrawing& drawing = run.Drawing;
    forgetListsOfAnotherContextGL(drawing.Retained);
    keepScreenTitlesGL(drawing, screens.empty() ? 0 : screens.size() - 1);
    // One clear for the whole drawable: also the parts no screen's picture covers go black.
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Wide lines and the title reach a little past a viewport's edge; the scissor keeps each
    // picture on its own monitor.
    glEnable(GL_SCISSOR_TEST);
    for (size_t i = 0; i < screens.size(); ++i) {
        const ScreenView& screen = screens[i];
        glViewport(screen.X, screen.Y, screen.Width, screen.Height);
        glScissor(screen.X, screen.Y, screen.Width, screen.Height);
        drawPictureGL(frame, drawing, titleOfScreen(drawing, i), screen, true);
    }
    glDisable(GL_SCISSOR_TEST);
}
