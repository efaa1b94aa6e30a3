#include "render/piece_draw.h"

#include <algorithm>

#include "render/face_normals.h"
#include "render/gl_draw.h"
#include "render/lighting.h"
#include "render/smooth_normals.h"
#include "scene/scene.h"
#include "settings/settings.h"

namespace {

// Below this opacity a piece or a line is not drawn at all.
constexpr double kInvisibleAlpha = 0.001;
constexpr double kZeroNormalSq = 1e-12;

struct LineColour {
    double R, G, B;
};
constexpr LineColour kGlowLineColour{1, 0.03, 0.02};
constexpr LineColour kWhiteOverlayColour{1, 1, 1};
constexpr LineColour kBlackOverlayColour{0.48, 0.48, 0.48};

bool drawable(const PieceVisualState& state) {
    return !state.Hidden && state.Alpha > kInvisibleAlpha;
}

// Sends the mesh's faces with one face normal each, skipping faces of zero area.
void sendFacetedFaces(const Mesh& mesh) {
    const std::vector<Vec3>& normals = faceNormalsForMesh(&mesh);
    for (size_t j = 0; j < mesh.Faces.size(); ++j) {
        const Triangle& t = mesh.Faces[j];
        const Vec3 n = normals[j];
        if (dot(n, n) < kZeroNormalSq) continue;
        glNormal(n);
        glVertex(t.A);
        glVertex(t.B);
        glVertex(t.C);
    }
}

// Sends every face with a blended normal per corner; a zero-area face goes with a zero normal.
void sendSmoothedFaces(const Mesh& mesh) {
    const std::vector<SmoothedFaceNormals>& normals = smoothedFaceNormalsForMesh(&mesh);
    const size_t count = std::min(mesh.Faces.size(), normals.size());
    for (size_t j = 0; j < count; ++j) {
        const Triangle& t = mesh.Faces[j];
        glNormal(normals[j].A);
        glVertex(t.A);
        glNormal(normals[j].B);
        glVertex(t.B);
        glNormal(normals[j].C);
        glVertex(t.C);
    }
}

// The piece's wire list as lines under its own pose.
void drawPieceLinesGL(const PieceInstance& piece, double sceneTime) {
    glPushMatrix();
    applyPiecePoseGL(piece, sceneTime);
    glBegin(GL_LINES);
    for (const Segment& s : meshWireSegments(piece.Mesh)) {
        glVertex(s.A);
        glVertex(s.B);
    }
    glEnd();
    glPopMatrix();
}

}  // namespace

void drawSolidPiecesGL(double sceneTime, double boardAngleDeg) {
    glDisable(GL_COLOR_LOGIC_OP);
    setupLightingGL(sceneTime);
    glPushMatrix();
    glRotated(boardAngleDeg, 0, 0, 1);
    const bool smoothed = settings.ShadingStyle == ShadingSmoothed;
    const int count = static_cast<int>(pieces.size());
    for (int i = 0; i < count; ++i) {
        const PieceVisualState state = pieceVisualState(i, sceneTime);
        if (!drawable(state)) continue;
        const PieceInstance& piece = pieces[i];
        setBlendForAlpha(state.Alpha);
        setPieceMaterialGL(piece.White, state.Glow, state.Alpha);
        glPushMatrix();
        applyPiecePoseGL(piece, sceneTime);
        glBegin(GL_TRIANGLES);
        if (piece.Mesh) {
            if (smoothed) {
                sendSmoothedFaces(*piece.Mesh);
            } else {
                sendFacetedFaces(*piece.Mesh);
            }
        }
        glEnd();
        glPopMatrix();
    }
    glPopMatrix();
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_NORMALIZE);
}

void drawPieceWireOverlayGL(double sceneTime, double boardAngleDeg) {
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_LOGIC_OP);
    glLineWidth(static_cast<float>(settings.WireframeThickness));
    glPushMatrix();
    glRotated(boardAngleDeg, 0, 0, 1);
    const int count = static_cast<int>(pieces.size());
    for (int i = 0; i < count; ++i) {
        const PieceVisualState state = pieceVisualState(i, sceneTime);
        if (!drawable(state)) continue;
        const double a = state.Alpha * settings.WireOverlayOpacity / 100.0;
        if (a <= kInvisibleAlpha) continue;
        const PieceInstance& piece = pieces[i];
        setBlendForAlpha(a);
        const LineColour c = state.Glow    ? kGlowLineColour
                             : piece.White ? kWhiteOverlayColour
                                           : kBlackOverlayColour;
        glColorRGBA(c.R, c.G, c.B, a);
        drawPieceLinesGL(piece, sceneTime);
    }
    glPopMatrix();
    glDisable(GL_BLEND);
}

void drawWirePiecesInverseGL(double sceneTime, double boardAngleDeg) {
    glDisable(GL_LIGHTING);
    glLineWidth(static_cast<float>(settings.WireframeThickness));
    glPushMatrix();
    glRotated(boardAngleDeg, 0, 0, 1);
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_XOR);
    const int count = static_cast<int>(pieces.size());
    // Ordinary pieces exclusive-or a grey of their opacity: an opaque piece inverts its lines.
    for (int i = 0; i < count; ++i) {
        const PieceVisualState state = pieceVisualState(i, sceneTime);
        if (!drawable(state) || state.Glow) continue;
        glColor(state.Alpha);
        drawPieceLinesGL(pieces[i], sceneTime);
    }
    glDisable(GL_COLOR_LOGIC_OP);
    // A glowing piece goes on top in translucent red, never inverted.
    for (int i = 0; i < count; ++i) {
        const PieceVisualState state = pieceVisualState(i, sceneTime);
        if (!drawable(state) || !state.Glow) continue;
        setBlendForAlpha(state.Alpha);
        glColorRGBA(kGlowLineColour.R, kGlowLineColour.G, kGlowLineColour.B, state.Alpha);
        drawPieceLinesGL(pieces[i], sceneTime);
    }
    glDisable(GL_BLEND);
    glPopMatrix();
}
