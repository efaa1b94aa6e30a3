#include "render/piece_draw.h"

#include <algorithm>

#include "render/face_normals.h"
#include "render/gl_draw.h"
#include "render/lighting.h"
#include "render/smooth_normals.h"
#include "render/wire_facing.h"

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
void sendFacetedFaces(FaceNormalsCache& cache, const Mesh& mesh) {
    const std::vector<Vec3>& normals = faceNormalsForMesh(cache, &mesh);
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
void sendSmoothedFaces(SmoothNormalCaches& caches, const Settings& s, const Mesh& mesh) {
    const std::vector<SmoothedFaceNormals>& normals = smoothedFaceNormalsForMesh(caches, s, &mesh);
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
void drawPieceLinesGL(const FrameView& frame, const PieceInstance& piece) {
    glPushMatrix();
    applyPiecePoseGL(frame.Game.State, piece, frame.SceneTime);
    glBegin(GL_LINES);
    for (const Segment& s : meshWireSegments(piece.Mesh)) {
        glVertex(s.A);
        glVertex(s.B);
    }
    glEnd();
    glPopMatrix();
}

// The overlay's lines of an opaque piece: those its own front faces would hide are left out.
void drawFacingPieceLinesGL(const FrameView& frame, RenderCaches& caches,
                            const PieceInstance& piece) {
    glPushMatrix();
    applyPiecePoseGL(frame.Game.State, piece, frame.SceneTime);
    double modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    Vec3 eye;
    std::vector<char>& visible = caches.VisibleSegments;
    if (eyeInModelSpace(modelview, eye)) {
        markSegmentsFacingEye(caches.SegmentFaces, caches.FaceNormals, piece.Mesh, eye, visible);
    } else {
        visible.assign(meshWireSegments(piece.Mesh).size(), 1);
    }
    const std::vector<Segment>& segments = meshWireSegments(piece.Mesh);
    glBegin(GL_LINES);
    for (size_t i = 0; i < segments.size(); ++i) {
        if (!visible[i]) continue;
        glVertex(segments[i].A);
        glVertex(segments[i].B);
    }
    glEnd();
    glPopMatrix();
}

}  // namespace

void drawSolidPiecesGL(const FrameView& frame, RenderCaches& caches) {
    const Settings& s = frame.Settings;
    const std::vector<PieceInstance>& pieces = frame.Game.Pieces;
    glDisable(GL_COLOR_LOGIC_OP);
    setupLightingGL(s, frame.SceneTime);
    glPushMatrix();
    glRotated(frame.BoardAngleDeg, 0, 0, 1);
    const bool smoothed = s.ShadingStyle == Shading::Smoothed;
    const int count = static_cast<int>(pieces.size());
    for (int i = 0; i < count; ++i) {
        const PieceVisualState state = pieceVisualState(s, frame.Game, i, frame.SceneTime);
        if (!drawable(state)) continue;
        const PieceInstance& piece = pieces[i];
        setBlendForAlpha(state.Alpha);
        setCullingForAlpha(state.Alpha);
        setPieceMaterialGL(s, piece.White, state.Glow, state.Alpha);
        glPushMatrix();
        applyPiecePoseGL(frame.Game.State, piece, frame.SceneTime);
        glBegin(GL_TRIANGLES);
        if (piece.Mesh) {
            if (smoothed) {
                sendSmoothedFaces(caches.SmoothNormals, s, *piece.Mesh);
            } else {
                sendFacetedFaces(caches.FaceNormals, *piece.Mesh);
            }
        }
        glEnd();
        glPopMatrix();
    }
    glPopMatrix();
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_NORMALIZE);
}

void drawPieceWireOverlayGL(const FrameView& frame, RenderCaches& caches) {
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
        const double a = state.Alpha * s.WireOverlayOpacity / 100.0;
        if (a <= kInvisibleAlpha) continue;
        const PieceInstance& piece = pieces[i];
        setBlendForAlpha(a);
        const LineColour c = state.Glow    ? kGlowLineColour
                             : piece.White ? kWhiteOverlayColour
                                           : kBlackOverlayColour;
        glColorRGBA(c.R, c.G, c.B, a);
        if (blendsAtAlpha(state.Alpha)) {
            drawPieceLinesGL(frame, piece);
        } else {
            drawFacingPieceLinesGL(frame, caches, piece);
        }
    }
    glPopMatrix();
    glDisable(GL_BLEND);
}

void drawWirePiecesInverseGL(const FrameView& frame) {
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
        glColor(state.Alpha);
        drawPieceLinesGL(frame, pieces[i]);
    }
    glDisable(GL_COLOR_LOGIC_OP);
    // A glowing piece goes on top in translucent red, never inverted.
    for (int i = 0; i < count; ++i) {
        const PieceVisualState state = pieceVisualState(s, frame.Game, i, frame.SceneTime);
        if (!drawable(state) || !state.Glow) continue;
        setBlendForAlpha(state.Alpha);
        glColorRGBA(kGlowLineColour.R, kGlowLineColour.G, kGlowLineColour.B, state.Alpha);
        drawPieceLinesGL(frame, pieces[i]);
    }
    glDisable(GL_BLEND);
    glPopMatrix();
}
