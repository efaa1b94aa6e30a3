/*
 * Draws the current burst as a single triangle array. The matrix stack turns the board and places
 * the piece, while the spin and flight of each fragment are worked out on the processor in the
 * piece's own frame. That way fragments with different motions need no matrix or draw call of
 * their own.
 */
#include "render/burst.h"

#include <vector>

#include "geometry/scalar.h"
#include "render/explosion.h"
#include "render/gl_draw.h"
#include "render/lighting.h"
#include "render/retained_geometry.h"

namespace {

// The bursting piece's placement: a capture victim where it stands, the mated king as it lies.
void applyBurstPlacementGL(const BurstFrame& burst, const ChessGameState& game,
                           const PieceInstance& piece, double sceneTime) {
    if (burst.Mate) {
        applyPiecePoseGL(game, piece, sceneTime);
        return;
    }
    glTranslated(piece.Pos.X, piece.Pos.Y, piece.Pos.Z);
    glRotated(piece.Rot * 180 / kPi, 0, 0, 1);
}

}  // namespace

void drawGameExplosionGL(const FrameView& frame, RetainedGeometry& retained) {
    const ChessGame& game = frame.Game;
    const BurstFrame burst =
        burstFrameFor(game.State, static_cast<int>(game.Pieces.size()), frame.SceneTime);
    // Has to come before the lookup below, since an inactive burst may carry index -1; it also
    // leaves the OpenGL state untouched.
    if (!burst.Active) return;
    const PieceInstance& piece = game.Pieces[burst.PieceIndex];

    glDisable(GL_LIGHTING);
    // An enabled colour logic operation takes the place of blending in OpenGL, and the fade in
    // alpha would be lost.
    glDisable(GL_COLOR_LOGIC_OP);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColorRGBA(burst.R, burst.G, burst.B, burst.A);
    glPushMatrix();
    glRotated(frame.BoardAngleDeg, 0, 0, 1);
    applyBurstPlacementGL(burst, game.State, piece, frame.SceneTime);

    const std::vector<Triangle>& fragments = meshFragFaces(piece.Mesh);
    std::vector<float>& points = retained.Scratch;
    // Clearing drops what the shared scratch held but keeps its capacity, so a later frame can
    // refill it without allocating.
    points.clear();
    const int count = static_cast<int>(fragments.size());
    for (int i = 0; i < count; ++i) {
        const Vec3 dir = fragmentDirection(burst.PieceIndex, i);
        const Vec3 axis = fragmentSpinAxis(dir);
        const double spin = fragmentSpinDeg(i, burst.Progress);
        const Triangle& t = fragments[i];
        for (Vec3 corner : {t.A, t.B, t.C}) {
            const Vec3 p = flownFragmentPoint(corner, dir, burst.Distance, spin, axis);
            // Each fragment adds nine floats, x, y and z for its three corners in order.
            points.insert(points.end(), {static_cast<float>(p.X), static_cast<float>(p.Y),
                                         static_cast<float>(p.Z)});
        }
    }
    drawTriangleArraysGL(points, {});
    glPopMatrix();
    glDisable(GL_BLEND);
}
