/*
 * Draws the hand in fixed-function OpenGL: material, then placement, then the pose's triangles
 * from a display list or sent directly. The faces carry only normals and vertices, so a list
 * compiled from them takes its colour and opacity from the material set beforehand.
 */
#include <GL/gl.h>

#include <cmath>

#include "hand/hand_frame.h"
#include "hand/hand_model.h"
#include "hand/moving_hand.h"

namespace {

void setHandMaterialGL(const HandMaterial& m) {
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, m.AmbientDiffuse.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.Specular.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.Emission.data());
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.Shininess);
}

}  // namespace

void sendHandPoseFacesGL(const HandPose& pose) {
    const std::vector<Vec3>& p = pose.Positions;
    // The triangle table indexes p unchecked, so a pose of another size has to be turned away
    // here, before glBegin.
    if (p.size() != static_cast<size_t>(kAnatomicalHandVertexCount)) return;  // not a fitted pose
    glBegin(GL_TRIANGLES);
    for (const IndexTriple& i : anatomicalHandTriangles) {
        const Triangle t = {p[i[0]], p[i[1]], p[i[2]]};
        Vec3 n = cross(sub(t.B, t.A), sub(t.C, t.A));
        const double len = length(n);
        n = len < 1e-9 ? Vec3{} : mul(n, 1 / len);
        if (dot(n, n) < 1e-12) continue;
        glNormal3d(n.X, n.Y, n.Z);
        glVertex3d(t.A.X, t.A.Y, t.A.Z);
        glVertex3d(t.B.X, t.B.Y, t.B.Z);
        glVertex3d(t.C.X, t.C.Y, t.C.Z);
    }
    glEnd();
}

void drawMovingHandGL(const MovingHandDrawing& hand, double boardAngleDeg, unsigned poseList) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setHandMaterialGL(hand.Material);
    glPushMatrix();
    // A vertex meets these in reverse: tilt, yaw, move to the piece, board turn. The yaw therefore
    // leaves the offset alone, whose Y sign handPlacementFor has already chosen for the side.
    glRotated(boardAngleDeg, 0, 0, 1);
    glTranslated(hand.PiecePos.X, hand.PiecePos.Y + hand.Place.Offset.Y,
                 hand.PiecePos.Z + hand.Place.Offset.Z);
    glRotated(hand.Place.YawDeg, 0, 0, 1);
    glRotated(-kHandTiltDeg, 1, 0, 0);  // leaning over the piece as the fitting placed it
    if (poseList != 0) {
        glCallList(poseList);
    } else {
        sendHandPoseFacesGL(*hand.Pose);
    }
    glPopMatrix();
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_NORMALIZE);
}
