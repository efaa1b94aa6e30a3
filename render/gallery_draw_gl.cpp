#include <algorithm>

#include "render/frame_view.h"
#include "render/gallery_draw.h"
#include "render/gl_draw.h"
#include "render/lighting.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Below this opacity a captured piece's solid is not drawn at all.
constexpr double kInvisibleAlpha = 0.001;
constexpr double kZeroNormalSq = 1e-12;

// Runs draw(entry, placement, whiteRow, index) for every entry of both rows, white's captures
// first, each inside its own placement: moved to its slot, turned by its yaw and scaled down.
template <typename Draw>
void forEachPlacedEntryGL(const FrameView& frame, Draw draw) {
    const ChessGame& game = frame.Game;
    for (const CapturedRow* row : {&game.CapturedByWhite, &game.CapturedByBlack}) {
        const int count = static_cast<int>(row->size());
        for (int i = 0; i < count; ++i) {
            const CapturedPieceDisplay& entry = (*row)[i];
            const CapturedPlacement place =
                capturedPlacementFor(frame.Settings, *row, i, frame.SceneTime);
            glPushMatrix();
            glTranslated(place.Transform.X, place.Transform.Y, place.Transform.Z);
            glRotated(place.Transform.Yaw * 180 / kPi, 0, 0, 1);
            glScaled(place.Scale, place.Scale, place.Scale);
            draw(entry, place, row == &game.CapturedByWhite, i);
            glPopMatrix();
        }
    }
}

// Every face, each corner in its own spot-lit grey (smoothed) or the whole face in one (faceted;
// a face of no area is left out), as capturedSolidGrays gives them.
void sendGrayFaces(const CapturedPieceDisplay& entry, const std::vector<double>& grays,
                   bool smoothed, double alpha) {
    const std::vector<Triangle>& faces = entry.Mesh->Faces;
    if (smoothed) {
        const size_t count = std::min(faces.size(), grays.size() / 3);
        for (size_t j = 0; j < count; ++j) {
            const Triangle& t = faces[j];
            const double* g = &grays[3 * j];
            glColorRGBA(g[0], g[0], g[0], alpha);
            glVertex(t.A);
            glColorRGBA(g[1], g[1], g[1], alpha);
            glVertex(t.B);
            glColorRGBA(g[2], g[2], g[2], alpha);
            glVertex(t.C);
        }
        return;
    }
    const size_t count = std::min(faces.size(), grays.size());
    for (size_t j = 0; j < count; ++j) {
        const double g = grays[j];
        if (g < 0) continue;
        glColorRGBA(g, g, g, alpha);
        glVertex(faces[j].A);
        glVertex(faces[j].B);
        glVertex(faces[j].C);
    }
}

void sendWireLines(const CapturedPieceDisplay& entry) {
    glBegin(GL_LINES);
    for (const Segment& s : meshWireSegments(entry.Mesh)) {
        glVertex(s.A);
        glVertex(s.B);
    }
    glEnd();
}

}  // namespace

void drawCapturedSolidPiecesGL(const FrameView& frame, RenderCaches& caches) {
    const Settings& s = frame.Settings;
    // Shaded in software: the fixed-function light belongs to the board's pieces.
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_NORMALIZE);
    glDisable(GL_COLOR_LOGIC_OP);
    glPushMatrix();
    glRotated(frame.BoardAngleDeg, 0, 0, 1);
    const bool smoothed = s.ShadingStyle == Shading::Smoothed;
    forEachPlacedEntryGL(frame, [&](const CapturedPieceDisplay& entry,
                                    const CapturedPlacement& place, bool whiteRow, int index) {
        const double a = capturedDisplayAlpha(entry, frame.SceneTime);
        if (a <= kInvisibleAlpha) return;
        setBlendForAlpha(a);
        setCullingForAlpha(a);
        glShadeModel(capturedSmoothShadeModel(s) ? GL_SMOOTH : GL_FLAT);
        glBegin(GL_TRIANGLES);
        if (entry.Mesh) {
            sendGrayFaces(entry,
                          capturedSolidGraysKept(caches.GalleryGrays, s, caches.SmoothNormals,
                                                 whiteRow, index, entry, place),
                          smoothed, a);
        }
        glEnd();
    });
    glPopMatrix();
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

void drawCapturedPieceWireOverlayGL(const FrameView& frame) {
    const Settings& s = frame.Settings;
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_LOGIC_OP);
    glLineWidth(static_cast<float>(s.WireframeThickness));
    glPushMatrix();
    glRotated(frame.BoardAngleDeg, 0, 0, 1);
    forEachPlacedEntryGL(
        frame, [&](const CapturedPieceDisplay& entry, const CapturedPlacement&, bool, int) {
            // No threshold: a line at opacity 0 is still drawn, invisibly.
            const double a = capturedOverlayAlpha(s, entry, frame.SceneTime);
            setBlendForAlpha(a);
            const double g = capturedOverlayGray(entry.White);
            glColorRGBA(g, g, g, a);
            sendWireLines(entry);
        });
    glPopMatrix();
    glDisable(GL_BLEND);
}

void drawCapturedWirePiecesInverseGL(const FrameView& frame) {
    const Settings& s = frame.Settings;
    glDisable(GL_LIGHTING);
    glLineWidth(static_cast<float>(s.WireframeThickness));
    glPushMatrix();
    glRotated(frame.BoardAngleDeg, 0, 0, 1);
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_XOR);
    forEachPlacedEntryGL(
        frame, [&](const CapturedPieceDisplay& entry, const CapturedPlacement&, bool, int) {
            glColor(capturedInverseGray(s, entry, frame.SceneTime));
            sendWireLines(entry);
        });
    glDisable(GL_COLOR_LOGIC_OP);
    glPopMatrix();
}
