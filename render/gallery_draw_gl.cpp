/*
 * Each pass sets the OpenGL state it needs, turns the modelview by the board's angle and walks
 * both capture rows through one shared template, which runs the pass's lambda for each entry
 * inside a pushed matrix. The solid pass takes greys kept in the render caches, packs them with
 * the mesh's corners into scratch arrays held by the retained geometry, and draws them in one
 * call. The two line passes choose a grey and call the mesh's wire list. Blending, culling and the
 * logic operation are switched off again by the pass that turns them on.
 */
#include <algorithm>

#include "geometry/scalar.h"
#include "render/frame_view.h"
#include "render/gallery_draw.h"
#include "render/gl_draw.h"
#include "render/lighting.h"
#include "render/retained_geometry.h"

namespace {

// Below this opacity a captured piece's solid is not drawn at all.
constexpr double kInvisibleAlpha = 0.001;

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
            // A mesh point is scaled first, then turned, then moved, the order in which
            // capturedPlacedPoint places it for shading; in another order a piece would be lit for
            // a place where it is not drawn.
            glTranslated(place.Transform.X, place.Transform.Y, place.Transform.Z);
            // Yaw is in radians and glRotated takes degrees: kPi / 2 becomes 90.
            glRotated(place.Transform.Yaw * 180 / kPi, 0, 0, 1);
            glScaled(place.Scale, place.Scale, place.Scale);
            // The flag tells whose captures the row holds; the colour of the piece itself is
            // entry.White.
            draw(entry, place, row == &game.CapturedByWhite, i);
            glPopMatrix();
        }
    }
}

void appendPoint(std::vector<float>& points, Vec3 p) {
    points.push_back(static_cast<float>(p.X));
    points.push_back(static_cast<float>(p.Y));
    points.push_back(static_cast<float>(p.Z));
}

// Colours sent as arrays do not pass through glColorRGBA, so its limits are applied here.
void appendGray(std::vector<float>& colours, double g, double alpha) {
    const float v = static_cast<float>(clamp(g, 0, 1));
    colours.insert(colours.end(), {v, v, v, static_cast<float>(clamp(alpha, 0, 1))});
}

// Every face, each corner in its own spot-lit grey (smoothed) or the whole face in one (faceted;
// a face of no area is left out), as capturedSolidGrays gives them, drawn as arrays in one call.
void drawGrayFacesGL(const CapturedPieceDisplay& entry, const std::vector<double>& grays,
                     bool smoothed, double alpha, GalleryArrays& arrays) {
    const std::vector<Triangle>& faces = entry.Mesh->Faces;
    std::vector<float>& points = arrays.Points;
    std::vector<float>& colours = arrays.Colours;
    // The arrays are shared by all entries: without clearing, the triangles of the piece before
    // would be drawn again.
    points.clear();
    colours.clear();
    if (smoothed) {
        // The division counts complete triples, so a list of greys that is too short is not read
        // past its end: 10 faces with 29 greys draw min(10, 9) = 9 faces.
        const size_t count = std::min(faces.size(), grays.size() / 3);
        for (size_t j = 0; j < count; ++j) {
            const Triangle& t = faces[j];
            const double* g = &grays[3 * j];
            appendPoint(points, t.A);
            appendPoint(points, t.B);
            appendPoint(points, t.C);
            appendGray(colours, g[0], alpha);
            appendGray(colours, g[1], alpha);
            appendGray(colours, g[2], alpha);
        }
    } else {
        const size_t count = std::min(faces.size(), grays.size());
        for (size_t j = 0; j < count; ++j) {
            const double g = grays[j];
            // The -1 of a face without area still fills its slot, so grays[j] and faces[j] stay in
            // step when it is skipped.
            if (g < 0) continue;
            appendPoint(points, faces[j].A);
            appendPoint(points, faces[j].B);
            appendPoint(points, faces[j].C);
            for (int corner = 0; corner < 3; ++corner)
                appendGray(colours, g, alpha);
        }
    }
    drawTriangleArraysGL(points, colours);
}

void drawWireListGL(const FrameView& frame, RenderCaches& caches, RetainedGeometry& retained,
                    const CapturedPieceDisplay& entry) {
    const unsigned list =
        meshListGL(retained, caches, frame.Settings, entry.Mesh, MeshListShape::WireLines);
    if (list != 0) glCallList(list);
}

}  // namespace

void drawCapturedSolidPiecesGL(const FrameView& frame, RenderCaches& caches,
                               RetainedGeometry& retained) {
    const Settings& s = frame.Settings;
    // Shaded in software: the fixed-function light belongs to the board's pieces.
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_NORMALIZE);
    glDisable(GL_COLOR_LOGIC_OP);
    glPushMatrix();
    // The greys are worked out before this rotation, so the spotlights turn with the board.
    glRotated(frame.BoardAngleDeg, 0, 0, 1);
    const bool smoothed = s.ShadingStyle == Shading::Smoothed;
    forEachPlacedEntryGL(frame, [&](const CapturedPieceDisplay& entry,
                                    const CapturedPlacement& place, bool whiteRow, int index) {
        const double a = capturedDisplayAlpha(entry, frame.SceneTime);
        if (a <= kInvisibleAlpha) return;
        setBlendForAlpha(a);
        setCullingForAlpha(a);
        // In the smoothed style with no smoothing the greys still come three per face, but GL_FLAT
        // paints the whole triangle in the colour of its last corner, g[2].
        glShadeModel(capturedSmoothShadeModel(s) ? GL_SMOOTH : GL_FLAT);
        // drawGrayFacesGL reads entry.Mesh without a check of its own, so an entry without a mesh
        // has to stop here.
        if (entry.Mesh) {
            drawGrayFacesGL(entry,
                            capturedSolidGraysKept(caches.GalleryGrays, s, caches.SmoothNormals,
                                                   whiteRow, index, entry, place),
                            smoothed, a, retained.Gallery);
        }
    });
    glPopMatrix();
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

void drawCapturedPieceWireOverlayGL(const FrameView& frame, RenderCaches& caches,
                                    RetainedGeometry& retained) {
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
            drawWireListGL(frame, caches, retained, entry);
        });
    glPopMatrix();
    glDisable(GL_BLEND);
}

void drawCapturedWirePiecesInverseGL(const FrameView& frame, RenderCaches& caches,
                                     RetainedGeometry& retained) {
    const Settings& s = frame.Settings;
    glDisable(GL_LIGHTING);
    glLineWidth(static_cast<float>(s.WireframeThickness));
    glPushMatrix();
    glRotated(frame.BoardAngleDeg, 0, 0, 1);
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_XOR);
    forEachPlacedEntryGL(
        frame, [&](const CapturedPieceDisplay& entry, const CapturedPlacement&, bool, int) {
            // On an 8-bit channel the upper limit 0.35 is about 89: exclusive-or turns black 0
            // into 89 and white 255 into 166, so lines show on both.
            glColor(capturedInverseGray(s, entry, frame.SceneTime));
            drawWireListGL(frame, caches, retained, entry);
        });
    glDisable(GL_COLOR_LOGIC_OP);
    glPopMatrix();
}
