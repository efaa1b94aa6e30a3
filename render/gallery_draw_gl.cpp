#include <algorithm>

#include "render/gallery_draw.h"
#include "render/gl_draw.h"
#include "render/lighting.h"
#include "render/smooth_normals.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Below this opacity a captured piece's solid is not drawn at all.
constexpr double kInvisibleAlpha = 0.001;
constexpr double kZeroNormalSq = 1e-12;

using CapturedRow = std::vector<CapturedPieceDisplay>;

// Runs draw(entry, placement) for every entry of both rows, white's captures first, each inside
// its own placement: moved to its slot, turned by its yaw and scaled down.
template <typename Draw>
void forEachPlacedEntryGL(double sceneTime, Draw draw) {
    for (const CapturedRow* row : {&capturedByWhiteDisplays, &capturedByBlackDisplays}) {
        const int count = static_cast<int>(row->size());
        for (int i = 0; i < count; ++i) {
            const CapturedPieceDisplay& entry = (*row)[i];
            const CapturedPlacement place = capturedPlacementFor(*row, i, sceneTime);
            glPushMatrix();
            glTranslated(place.Transform.X, place.Transform.Y, place.Transform.Z);
            glRotated(place.Transform.Yaw * 180 / kPi, 0, 0, 1);
            glScaled(place.Scale, place.Scale, place.Scale);
            draw(entry, place);
            glPopMatrix();
        }
    }
}

// Every face with a spot-lit grey per corner from its blended corner normal.
void sendSmoothedGrayFaces(const CapturedPieceDisplay& entry, const CapturedPlacement& place,
                           double alpha) {
    const Mesh& mesh = *entry.Mesh;
    const std::vector<TriangleVertexNormals>& corners = smoothTriangleNormalsForMesh(&mesh);
    const size_t count = std::min(mesh.Faces.size(), corners.size());
    for (size_t j = 0; j < count; ++j) {
        const Triangle& t = mesh.Faces[j];
        const Vec3 n = faceNormal(t);
        const Vec3 points[3] = {t.A, t.B, t.C};
        const Vec3 normals[3] = {corners[j].A, corners[j].B, corners[j].C};
        for (int k = 0; k < 3; ++k) {
            const double g =
                capturedGrayAt(entry, place, points[k], blendedShadingNormal(n, normals[k]));
            glColorRGBA(g, g, g, alpha);
            glVertex(points[k]);
        }
    }
}

// Every face of some area in one spot-lit grey, taken at its centroid.
void sendFacetedGrayFaces(const CapturedPieceDisplay& entry, const CapturedPlacement& place,
                          double alpha) {
    for (const Triangle& t : entry.Mesh->Faces) {
        const Vec3 n = faceNormal(t);
        if (dot(n, n) < kZeroNormalSq) continue;
        const Vec3 centroid = mul(add(add(t.A, t.B), t.C), 1.0 / 3);
        const double g = capturedGrayAt(entry, place, centroid, n);
        glColorRGBA(g, g, g, alpha);
        glVertex(t.A);
        glVertex(t.B);
        glVertex(t.C);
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

void drawCapturedSolidPiecesGL(double sceneTime, double boardAngleDeg) {
    // Shaded in software: the fixed-function light belongs to the board's pieces.
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_NORMALIZE);
    glDisable(GL_COLOR_LOGIC_OP);
    glPushMatrix();
    glRotated(boardAngleDeg, 0, 0, 1);
    const bool smoothed = settings.ShadingStyle == ShadingSmoothed;
    forEachPlacedEntryGL(sceneTime,
                         [&](const CapturedPieceDisplay& entry, const CapturedPlacement& place) {
                             const double a = capturedDisplayAlpha(entry, sceneTime);
                             if (a <= kInvisibleAlpha) return;
                             setBlendForAlpha(a);
                             glShadeModel(capturedSmoothShadeModel(settings) ? GL_SMOOTH : GL_FLAT);
                             glBegin(GL_TRIANGLES);
                             if (entry.Mesh) {
                                 if (smoothed) {
                                     sendSmoothedGrayFaces(entry, place, a);
                                 } else {
                                     sendFacetedGrayFaces(entry, place, a);
                                 }
                             }
                             glEnd();
                         });
    glPopMatrix();
    glDisable(GL_BLEND);
}

void drawCapturedPieceWireOverlayGL(double sceneTime, double boardAngleDeg) {
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_LOGIC_OP);
    glLineWidth(static_cast<float>(settings.WireframeThickness));
    glPushMatrix();
    glRotated(boardAngleDeg, 0, 0, 1);
    forEachPlacedEntryGL(sceneTime,
                         [&](const CapturedPieceDisplay& entry, const CapturedPlacement&) {
                             // No threshold: a line at opacity 0 is still drawn, invisibly.
                             const double a = capturedOverlayAlpha(entry, sceneTime);
                             setBlendForAlpha(a);
                             const double g = capturedOverlayGray(entry.White);
                             glColorRGBA(g, g, g, a);
                             sendWireLines(entry);
                         });
    glPopMatrix();
    glDisable(GL_BLEND);
}

void drawCapturedWirePiecesInverseGL(double sceneTime, double boardAngleDeg) {
    glDisable(GL_LIGHTING);
    glLineWidth(static_cast<float>(settings.WireframeThickness));
    glPushMatrix();
    glRotated(boardAngleDeg, 0, 0, 1);
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_XOR);
    forEachPlacedEntryGL(sceneTime,
                         [&](const CapturedPieceDisplay& entry, const CapturedPlacement&) {
                             glColor(capturedInverseGray(entry, sceneTime));
                             sendWireLines(entry);
                         });
    glDisable(GL_COLOR_LOGIC_OP);
    glPopMatrix();
}
