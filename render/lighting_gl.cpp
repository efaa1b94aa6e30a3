/*
 * Sends the values computed in lighting.cpp to the fixed-function pipeline. The light is set once
 * per pass, while material, blending, culling and pose are set for each piece before its display
 * list is called. None of these functions restores what it changes, so the passes clean up after
 * themselves.
 */
#include "render/lighting.h"

#include "render/gl_draw.h"

void setupLightingGL(const Settings& s, double sceneTime) {
    const LightSetup light = lightSetupFor(s, sceneTime);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glShadeModel(light.SmoothShading ? GL_SMOOTH : GL_FLAT);
    // Back faces are lit with their normals reversed, which matters when a translucent piece shows
    // its inside.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glLightfv(GL_LIGHT0, GL_POSITION, light.Position.data());
    glLightfv(GL_LIGHT0, GL_AMBIENT, light.Ambient.data());
    glLightfv(GL_LIGHT0, GL_DIFFUSE, light.Diffuse.data());
    glLightfv(GL_LIGHT0, GL_SPECULAR, light.Specular.data());
}

void setPieceMaterialGL(const Settings& s, bool white, bool glow, double alpha) {
    const PieceMaterial m = pieceMaterialFor(s, white, glow, alpha);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, m.AmbientDiffuse.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.Specular.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.Emission.data());
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.Shininess);
}

void setBlendForAlpha(double alpha) {
    if (blendsAtAlpha(alpha)) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

void setCullingForAlpha(double alpha) {
    if (blendsAtAlpha(alpha)) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
}

void applyPiecePoseGL(const ChessGameState& game, const PieceInstance& piece, double sceneTime) {
    const PiecePose pose = piecePose(game, piece, sceneTime);
    glTranslated(pose.Position.X, pose.Position.Y, pose.Position.Z);
    glRotated(pose.YawDeg, 0, 0, 1);
    if (!pose.Toppling) return;
    // Points are tipped about x first, then raised, then yawed, so the lift stays vertical however
    // far the king has fallen.
    glTranslated(0, 0, pose.ToppleLift);
    glRotated(pose.ToppleDeg, 1, 0, 0);
}
