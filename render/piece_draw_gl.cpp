/*
 * Each pass turns the modelview by the board's angle, asks pieceVisualState about every piece,
 * skips those that cannot be seen and draws the rest under their own pose. Solids and full
 * wireframes come from display lists; the overlay of an opaque piece is instead picked segment by
 * segment for the current eye position. The caches and the retained geometry are shared by the
 * passes, which create or reuse mesh lists through them. State switched on for a pass is switched
 * off at its end, since later passes rely on that.
 */
#include "render/piece_draw.h"

#include <algorithm>

#include "render/face_normals.h"
#include "render/gl_draw.h"
#include "render/lighting.h"
#include "render/retained_geometry.h"
#include "render/smooth_normals.h"
#include "render/wire_facing.h"

namespace {

// Below this opacity a piece or a line is not drawn at all.
constexpr double kInvisibleAlpha = 0.001;

struct LineColour {
    double R, G, B;
};
// A glowing piece's lines, unlit: a shade redder than its lit material (kGlowMaterialColour,
// lighting.cpp), which its emission brightens.
constexpr LineColour kGlowLineColour{1, 0.03, 0.02};
constexpr LineColour kWhiteOverlayColour{1, 1, 1};
constexpr LineColour kBlackOverlayColour{0.48, 0.48, 0.48};

// Alpha alone is not enough: during the capture burst the captured piece is hidden with alpha 1.
bool drawable(const PieceVisualState& state) {
    return !state.Hidden && state.Alpha > kInvisibleAlpha;
}

// The piece's wire list as lines under its own pose.
void drawPieceLinesGL(const FrameView& frame, RenderCaches& caches, RetainedGeometry& retained,
                      const PieceInstance& piece) {
    const unsigned list =
        meshListGL(retained, caches, frame.Settings, piece.Mesh, MeshListShape::WireLines);
    // No list means nothing to draw; leaving before the push keeps the matrix stack balanced.
    if (list == 0) return;
    glPushMatrix();
    applyPiecePoseGL(frame.Game.State, piece, frame.SceneTime);
    glCallList(list);
    glPopMatrix();
}

// The overlay's lines of an opaque piece: those its own front faces would hide are left out.
void drawFacingPieceLinesGL(const FrameView& frame, RenderCaches& caches,
                            RetainedGeometry& retained, const PieceInstance& piece) {
    glPushMatrix();
    applyPiecePoseGL(frame.Game.State, piece, frame.SceneTime);
    double modelview[16];
    // Read after the pose is applied, so the matrix holds camera, board angle and pose together
    // and the eye can be taken back into the mesh's own coordinates, where its face normals are.
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    Vec3 eye;
    // One scratch vector serves all pieces and is overwritten for each, so its marks must be drawn
    // before the next piece is handled.
    std::vector<char>& visible = caches.VisibleSegments;
    if (eyeInModelSpace(modelview, eye)) {
        markSegmentsFacingEye(caches.SegmentFaces, caches.FaceNormals, piece.Mesh, eye, visible);
    } else {
        // Without a usable eye position every segment is marked, so the piece shows all its lines
        // rather than none.
        visible.assign(meshWireSegments(piece.Mesh).size(), 1);
    }
    drawVisibleWireSegmentsGL(retained, piece.Mesh, visible);
    glPopMatrix();
}

}  // namespace

void drawSolidPiecesGL(const FrameView& frame, RenderCaches& caches, RetainedGeometry& retained) {
    const Settings& s = frame.Settings;
    const std::vector<PieceInstance>& pieces = frame.Game.Pieces;
    glDisable(GL_COLOR_LOGIC_OP);
    // Must come before the board's rotation: OpenGL transforms the light's position by the
    // modelview current at this call, and after the rotation the light would turn with the board.
    setupLightingGL(s, frame.SceneTime);
    glPushMatrix();
    glRotated(frame.BoardAngleDeg, 0, 0, 1);
    // The style alone picks the list. With smoothing at 0 the smoothed list is still used, and
    // setupLightingGL sets flat shading.
    const MeshListShape shape = s.ShadingStyle == Shading::Smoothed ? MeshListShape::SmoothedFaces
                                                                    : MeshListShape::FacetedFaces;
    const int count = static_cast<int>(pieces.size());
    for (int i = 0; i < count; ++i) {
        const PieceVisualState state = pieceVisualState(s, frame.Game, i, frame.SceneTime);
        if (!drawable(state)) continue;
        const PieceInstance& piece = pieces[i];
        const unsigned list = meshListGL(retained, caches, s, piece.Mesh, shape);
        if (list == 0) continue;
        setBlendForAlpha(state.Alpha);
        setCullingForAlpha(state.Alpha);
        setPieceMaterialGL(s, piece.White, state.Glow, state.Alpha);
        glPushMatrix();
        applyPiecePoseGL(frame.Game.State, piece, frame.SceneTime);
        glCallList(list);
        glPopMatrix();
    }
    glPopMatrix();
    // The last piece drawn may have left culling and blending on, so both are switched off
    // whatever it was.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_NORMALIZE);
}

void drawPieceWireOverlayGL(const FrameView& frame, RenderCaches& caches,
                            RetainedGeometry& retained) {
    const Settings& s = frame.Settings;
    const std::vector<PieceInstance>& pieces = frame.Game.Pieces;
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_LOGIC_OP);
    glLineWidth(static_cast<float>(s.WireframeThickness));
    glPushMatrix();
    glRotated(frame.BoardAngleDeg, 0, 0, 1);
    const int count = static_cast<int>(pieces.size());
    for (int i = 0; i < count; ++i) {
        const PieceVisualState state = pieceVisualState(s, frame.Game, i, frame.SceneTime);
        if (!drawable(state)) continue;
        // The overlay fades with its piece: at a setting of 35 an opaque piece gets lines of 0.35
        // and a half-faded one 0.175. The second threshold also skips the lines when the setting
        // is 0.
        const double a = state.Alpha * s.WireOverlayOpacity / 100.0;
        if (a <= kInvisibleAlpha) continue;
        const PieceInstance& piece = pieces[i];
        setBlendForAlpha(a);
        // Glow is tested first, so a glowing piece has red lines whichever side it belongs to.
        const LineColour c = state.Glow    ? kGlowLineColour
                             : piece.White ? kWhiteOverlayColour
                                           : kBlackOverlayColour;
        glColorRGBA(c.R, c.G, c.B, a);
        // This asks about the piece's opacity, not that of its lines: a translucent solid lets its
        // far edges show through, so all are drawn, while an opaque one would hide them.
        if (blendsAtAlpha(state.Alpha)) {
            drawPieceLinesGL(frame, caches, retained, piece);
        } else {
            drawFacingPieceLinesGL(frame, caches, retained, piece);
        }
    }
    glPopMatrix();
    glDisable(GL_BLEND);
}

void drawWirePiecesInverseGL(const FrameView& frame, RenderCaches& caches,
                             RetainedGeometry& retained) {
    const Settings& s = frame.Settings;
    const std::vector<PieceInstance>& pieces = frame.Game.Pieces;
    glDisable(GL_LIGHTING);
    glLineWidth(static_cast<float>(s.WireframeThickness));
    glPushMatrix();
    glRotated(frame.BoardAngleDeg, 0, 0, 1);
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_XOR);
    const int count = static_cast<int>(pieces.size());
    // Ordinary pieces exclusive-or a grey of their opacity: an opaque piece inverts its lines.
    for (int i = 0; i < count; ++i) {
        const PieceVisualState state = pieceVisualState(s, frame.Game, i, frame.SceneTime);
        if (!drawable(state) || state.Glow) continue;
        // Alpha 1 sets every bit, so a channel value of 200 becomes 55; as a piece fades the grey
        // nears 0, and exclusive-or with 0 leaves the frame unchanged.
        glColor(state.Alpha);
        drawPieceLinesGL(frame, caches, retained, pieces[i]);
    }
    // OpenGL does no blending while the colour logic operation is on, so it has to be off before
    // the glowing pieces are drawn.
    glDisable(GL_COLOR_LOGIC_OP);
    // A glowing piece goes on top in translucent red, never inverted.
    for (int i = 0; i < count; ++i) {
        // The state comes out the same as in the first loop, so a drawable piece is drawn in
        // exactly one of the two.
        const PieceVisualState state = pieceVisualState(s, frame.Game, i, frame.SceneTime);
        if (!drawable(state) || !state.Glow) continue;
        setBlendForAlpha(state.Alpha);
        glColorRGBA(kGlowLineColour.R, kGlowLineColour.G, kGlowLineColour.B, state.Alpha);
        drawPieceLinesGL(frame, caches, retained, pieces[i]);
    }
    glDisable(GL_BLEND);
    glPopMatrix();
}
