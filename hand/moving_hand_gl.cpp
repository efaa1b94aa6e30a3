#include <GL/gl.h>

#include <cmath>

#include "hand/hand_pose.h"
#include "hand/moving_hand.h"
#include "render/gl_draw.h"
#include "render/lighting.h"
#include "scene/scene.h"

namespace {

// Below this opacity the hand is not worth a pass.
constexpr double kInvisibleOpacity = 0.002;
// The hand frame leans forward over the piece as the fitting placed it.
constexpr double kHandTiltDeg = -45;

void setHandMaterialGL(bool white, double opacity) {
    const HandMaterial m = handMaterialFor(white, opacity);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, m.AmbientDiffuse.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.Specular.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.Emission.data());
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.Shininess);
}

// Faceted: one normal per face, degenerate faces left out.
void drawPoseFacesGL(const Mesh& pose) {
    glBegin(GL_TRIANGLES);
    for (const Triangle& t : pose.Faces) {
        Vec3 n = cross(sub(t.B, t.A), sub(t.C, t.A));
        const double len = length(n);
        n = len < 1e-9 ? Vec3{} : mul(n, 1 / len);
        if (dot(n, n) < 1e-12) continue;
        glNormal(n);
        glVertex(t.A);
        glVertex(t.B);
        glVertex(t.C);
    }
    glEnd();
}

}  // namespace

void drawMovingHandGL(double sceneTime, double boardAngleDeg) {
    const MovingHandState hand = movingHandState(sceneTime);
    if (!hand.Visible || hand.Values.Opacity <= kInvisibleOpacity) return;
    const PieceInstance& piece = pieces[hand.PieceIndex];
    auto poses = handPoseMeshes.find(piece.Kind);
    if (poses == handPoseMeshes.end() || poses->second.empty()) return;
    const int index = handPoseIndex(hand.Values.Closure, static_cast<int>(poses->second.size()));
    if (index < 0) return;
    const Mesh& pose = poses->second[index];
    const HandPlacement place =
        handPlacementFor(piece.Kind, piece.White, hand.Values.Closure, hand.Values.Lift);

    setupLightingGL(sceneTime);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setHandMaterialGL(piece.White, hand.Values.Opacity);
    glPushMatrix();
    glRotated(boardAngleDeg, 0, 0, 1);
    glTranslated(piece.Pos.X, piece.Pos.Y + place.Offset.Y, piece.Pos.Z + place.Offset.Z);
    glRotated(place.YawDeg, 0, 0, 1);
    glRotated(kHandTiltDeg, 1, 0, 0);
    drawPoseFacesGL(pose);
    glPopMatrix();
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_NORMALIZE);
}
