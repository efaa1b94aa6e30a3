// piece_gallery: the six piece meshes as the scene builds them.
//
//   piece_gallery turntable OUT.png [--cell N] [--views N] [--detail low|medium|high]
//                 [--smoothed] [--black]
//       one row per piece (pawn, rook, knight, bishop, queen, king), one column per view
//       turned about the piece's axis, lit by the board passes' light and material
//   piece_gallery obj DIR [--detail low|medium|high]
//       writes DIR/pawn.obj ... DIR/king.obj (the Faces, corners shared by position)
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "geometry/scalar.h"
#include "toolbox/offscreen_gl.h"
#include "render/gl_draw.h"
#include "render/lighting.h"
#include "render/smooth_normals.h"
#include "render/view.h"
#include "scene/camera.h"
#include "scene/scene.h"
#include "settings/settings.h"

namespace {

constexpr double kCameraDistance = 3.1;
constexpr double kCameraHeight = 1.6;
constexpr double kLookAtHeight = 0.62;
// The eye is about 3.25 from the point it looks at, so half of this angle, 15 degrees, shows some
// 0.87 above and below that point. A piece much taller would be cut off.
constexpr double kFieldOfViewDeg = 30;

std::string lowerCase(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Vertices are written as they are first met, while the faces wait in corners until all vertices
// are out. Two triangles sharing an edge give six corners but four "v" lines.
bool writeObj(const std::string& path, const Mesh& mesh) {
    std::ofstream out(path);
    if (!out) return false;
    std::map<std::tuple<double, double, double>, int> index;
    std::vector<int> corners;
    for (const Triangle& t : mesh.Faces) {
        for (Vec3 p : {t.A, t.B, t.C}) {
            // Corners are shared only when their coordinates are exactly equal; the slightest
            // rounding difference makes a second vertex.
            auto key = std::make_tuple(p.X, p.Y, p.Z);
            auto it = index.find(key);
            if (it == index.end()) {
                // OBJ counts vertices from 1, and the size is read before the insertion, so the
                // first corner gets 0 + 1.
                it = index.emplace(key, static_cast<int>(index.size()) + 1).first;
                out << "v " << p.X << ' ' << p.Y << ' ' << p.Z << '\n';
            }
            corners.push_back(it->second);
        }
    }
    for (size_t i = 0; i + 2 < corners.size(); i += 3)
        out << "f " << corners[i] << ' ' << corners[i + 1] << ' ' << corners[i + 2] << '\n';
    return static_cast<bool>(out);
}

void drawMeshFaces(const Settings& settings, SmoothNormalCaches& normals, const Mesh& mesh) {
    const bool smoothed = settings.ShadingStyle == Shading::Smoothed;
    // corners runs parallel to mesh.Faces: entry j holds the normals of the three corners of
    // triangle j.
    const std::vector<TriangleVertexNormals>& corners =
        smoothTriangleNormalsForMesh(normals, &mesh);
    glBegin(GL_TRIANGLES);
    for (size_t j = 0; j < mesh.Faces.size(); ++j) {
        const Triangle& t = mesh.Faces[j];
        const Vec3 n = faceNormal(t);
        if (smoothed) {
            // OpenGL gives each vertex the normal current at that moment, so each normal must
            // precede its corner. The flat branch sets one normal for all three.
            glNormal(blendedShadingNormal(settings, n, corners[j].A));
            glVertex(t.A);
            glNormal(blendedShadingNormal(settings, n, corners[j].B));
            glVertex(t.B);
            glNormal(blendedShadingNormal(settings, n, corners[j].C));
            glVertex(t.C);
        } else {
            glNormal(n);
            glVertex(t.A);
            glVertex(t.B);
            glVertex(t.C);
        }
    }
    glEnd();
}

int turntable(const Settings& settings, const PieceMeshes& meshes, const std::string& out, int cell,
              int views, bool white) {
    SmoothNormalCaches normals;
    const int width = cell * views, height = cell * 6;
    // The OpenGL calls below need this context, and it must last until savePng has read the
    // picture.
    OffscreenGL gl(width, height, ContextStart::Initial);
    if (!gl.ok()) return 1;
    glClearColor(0.42f, 0.46f, 0.52f, 1);
    // Cleared once for the whole picture: glClear ignores the viewport, so clearing per cell would
    // wipe the cells already drawn.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    for (int row = 0; row < 6; ++row) {
        const Mesh* mesh = &meshes.at(kPieceKinds[row]);
        for (int v = 0; v < views; ++v) {
            // Viewports count from the bottom, so the row is flipped: with cells of 200, row 0
            // starts at 1000 and row 5 at 0.
            glViewport(v * cell, (5 - row) * cell, cell, cell);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            // Dividing by 360 rather than 180 halves the angle as it becomes radians. Cells are
            // square, so one extent serves both directions.
            const double top = kNearPlane * std::tan(kFieldOfViewDeg * kPi / 360);
            glFrustum(-top, top, -top, top, kNearPlane, kFarPlane);
            glMatrixMode(GL_MODELVIEW);
            // White's side of the board, the light at its front right; the piece turns.
            const Vec3 eye{0, -kCameraDistance, kCameraHeight};
            std::array<double, 16> m = lookAtMatrix(eye, {0, 0, kLookAtHeight});
            glLoadMatrixd(m.data());
            // OpenGL places a light by the matrix current when it is set, so this comes after the
            // camera and before the turn; otherwise the light would turn with the piece.
            setupLightingGL(settings, 0);
            setPieceMaterialGL(settings, white, false, 1);
            glPushMatrix();
            // Six views stand at 0, 60 and on to 300 degrees; the full turn, equal to the first,
            // is left out.
            glRotated(360.0 * v / views, 0, 0, 1);
            drawMeshFaces(settings, normals, *mesh);
            glPopMatrix();
        }
    }
    return gl.savePng(out) ? 0 : 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: piece_gallery turntable OUT.png [--cell N] [--views N] "
                 "[--detail low|medium|high] [--smoothed] [--black]\n"
                 "       piece_gallery obj DIR [--detail low|medium|high]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1], target = argv[2];
    int cell = 200, views = 6;
    bool white = true;
    Settings s = defaultSettings();
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that lacks its value fails this test and falls through to the usage text.
        if (a == "--cell" && i + 1 < argc) {
            cell = std::atoi(argv[++i]);
        } else if (a == "--views" && i + 1 < argc) {
            views = std::atoi(argv[++i]);
        } else if (a == "--detail" && i + 1 < argc) {
            const std::string d = argv[++i];
            // Any word other than low or medium selects high.
            s.PolygonDetail = d == "low"      ? Detail::Low
                              : d == "medium" ? Detail::Medium
                                              : Detail::High;
        } else if (a == "--smoothed") {
            s.ShadingStyle = Shading::Smoothed;
        } else if (a == "--black") {
            white = false;
        } else {
            return usage();
        }
    }
    // atoi returns 0 for text that is not a number, so such values are turned away here too.
    if (cell < 16 || views < 1) return usage();
    const Settings settings = clampSettings(s);
    PieceMeshes meshes;
    buildPieceMeshes(meshes, segmentsForDetail(settings.PolygonDetail));

    if (command == "turntable") return turntable(settings, meshes, target, cell, views, white);
    if (command == "obj") {
        for (PieceKind kind : kPieceKinds) {
            // The directory must already exist, as opening a file does not create it. A failure
            // stops the loop but leaves the files already written.
            const std::string path = target + "/" + lowerCase(pieceKindName(kind)) + ".obj";
            if (!writeObj(path, meshes.at(kind))) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
        return 0;
    }
    return usage();
}
