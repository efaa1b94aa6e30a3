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
                      double boardAngleDeg, int samples) {
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_LOGIC_OP);
    glLineWidth(drawnLineWidth(kBoardFrameLineWidth, samples));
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
    releaseSmoothedFramebufferGL(drawing.Smoothing);
}

void drawFrameGL(RunState& run, int width, int height, double sceneTime) {
    const bool smoothed = beginSmoothedFrameGL(run.Drawing.Smoothing, width, height);
    drawSceneGL(frameViewOf(run, sceneTime), run.Drawing, width, height);
    if (smoothed) resolveSmoothedFrameGL(run.Drawing.Smoothing, width, height);
}

void drawSceneGL(const FrameView& frame, RunDrawing& drawing, int width, int height) {
    const Settings& s = frame.Settings;
    const CameraPose camera = cameraForTime(s, s.CameraSpeed * frame.SceneTime);

    forgetListsOfAnotherContextGL(drawing.Retained);
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_COLOR_LOGIC_OP);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    setProjectionGL(camera.FieldOfView, width, height);
    setViewGL(camera);

    drawBoardGL(drawing.Retained, frame.BoardAngleDeg);
    drawBoardFrameGL(drawing.Retained, frame.Scene.BoardFrameSegments, frame.BoardAngleDeg,
                     frameSamples(drawing.Smoothing));
    drawPiecesForModeGL(frame, drawing);
    drawGameExplosionGL(frame, drawing.Retained);
    drawMovingHandPassGL(frame, drawing);
    drawHistoricalTitleGL(drawing.Title, s, frame.Game.State, width, height, frame.SceneTime,
                          camera, frame.BoardAngleDeg);
}
