// mesh_render: draws one or more Wavefront OBJ meshes (v and f lines only) lit from above-front,
// from a row of turntable angles, into one PNG strip.
//
//   mesh_render OUT.png [--size 256] [--views 6] [--pitch 20] [--yaw 0] [--wire]
//               [--ground] [--together] MESH.obj [MESH.obj ...]
//
// Each mesh is one column group; z is up, the camera looks at the meshes' common centre. With
// several meshes they stand side by side along x, each keeping its own origin on its spot; with
// --together they stay where they are, the second and later ones tinted so they stand apart.
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "toolbox/offscreen_gl.h"

namespace {

struct V3 {
    double x, y, z;
};

// Faces are stored as one flat run of zero-based indices, three per triangle, so the triangle
// starting at t uses entries t, t + 1 and t + 2.
struct ObjMesh {
    std::vector<V3> vertices;
    std::vector<int> triangles;  // index triples
};

// Returns false only when the file cannot be opened. Lines with other tags are skipped, so normals
// and texture coordinates in the file have no effect.
bool loadObj(const std::string& path, ObjMesh& mesh) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string tag;
        s >> tag;
        if (tag == "v") {
            V3 v{};
            s >> v.x >> v.y >> v.z;
            mesh.vertices.push_back(v);
        } else if (tag == "f") {
            std::vector<int> idx;
            std::string word;
            // atoi stops at the first character that is not a digit, so a corner written 7/2/5
            // yields 7, stored as index 6 because OBJ counts from 1.
            while (s >> word)
                idx.push_back(std::atoi(word.c_str()) - 1);
            // A polygon becomes a fan around its first corner: f 1 2 3 4 gives (0,1,2) and
            // (0,2,3). Fewer than three corners give no triangle.
            for (size_t k = 1; k + 1 < idx.size(); ++k) {
                mesh.triangles.insert(mesh.triangles.end(), {idx[0], idx[k], idx[k + 1]});
            }
        }
    }
    return true;
}

V3 sub(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Draws in the colour the caller has set. With wire on it returns with lighting off and a dark
// current colour, so lighting is enabled again on entry and the caller must set the colour before
// each mesh.
void drawMesh(const ObjMesh& m, bool wire) {
    glEnable(GL_LIGHTING);
    glBegin(GL_TRIANGLES);
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        V3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
           c = m.vertices[m.triangles[t + 2]];
        // The face normal comes from the winding, so each triangle is flat shaded and must run
        // counter-clockwise seen from outside to catch the light.
        V3 n = cross(sub(b, a), sub(c, a));
        double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // Skips triangles with almost no area, whose normal could not be normalised without
        // dividing by about zero.
        if (len < 1e-12) continue;
        glNormal3d(n.x / len, n.y / len, n.z / len);
        glVertex3d(a.x, a.y, a.z);
        glVertex3d(b.x, b.y, b.z);
        glVertex3d(c.x, c.y, c.z);
    }
    glEnd();
    if (!wire) return;
    glDisable(GL_LIGHTING);
    glColor3f(0.1f, 0.1f, 0.1f);
    glLineWidth(1);
    glBegin(GL_LINES);
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            V3 a = m.vertices[m.triangles[t + e]], b = m.vertices[m.triangles[t + (e + 1) % 3]];
            glVertex3d(a.x, a.y, a.z);
            glVertex3d(b.x, b.y, b.z);
        }
    }
    glEnd();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: mesh_render OUT.png [--size N] [--views N] [--pitch D] "
                     "[--yaw D] [--wire] [--ground] [--together] MESH.obj...\n");
        return 2;
    }
    std::string out = argv[1];
    int size = 256, views = 6;
    double pitch = 20, yaw0 = 0;
    bool wire = false, ground = false, together = false;
    std::vector<ObjMesh> meshes;
    // Options and meshes may be mixed in any order. A value option given as the last argument has
    // no value to take and is tried as a mesh path.
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--size" && i + 1 < argc)
            size = std::atoi(argv[++i]);
        else if (a == "--views" && i + 1 < argc)
            views = std::atoi(argv[++i]);
        else if (a == "--pitch" && i + 1 < argc)
            pitch = std::atof(argv[++i]);
        else if (a == "--yaw" && i + 1 < argc)
            yaw0 = std::atof(argv[++i]);
        else if (a == "--wire")
            wire = true;
        else if (a == "--ground")
            ground = true;
        else if (a == "--together")
            together = true;
        else {
            ObjMesh m;
            if (!loadObj(a, m)) {
                std::fprintf(stderr, "cannot read %s\n", a.c_str());
                return 1;
            }
            meshes.push_back(std::move(m));
        }
    }
    if (meshes.empty() || views < 1) return 2;

    // The box starts inside out, so the first vertex sets both corners. It covers the meshes in
    // their own coordinates, before they are spread out.
    V3 lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
    for (const ObjMesh& m : meshes) {
        for (V3 v : m.vertices) {
            lo = {std::fmin(lo.x, v.x), std::fmin(lo.y, v.y), std::fmin(lo.z, v.z)};
            hi = {std::fmax(hi.x, v.x), std::fmax(hi.y, v.y), std::fmax(hi.z, v.z)};
        }
    }
    double extent = std::fmax(std::fmax(hi.x - lo.x, hi.y - lo.y), hi.z - lo.z);
    // Uses the wider of the x and y sizes, plus 15 percent as a gap between neighbours.
    double spacing = std::fmax(hi.x - lo.x, hi.y - lo.y) * 1.15;
    if (together) spacing = 0;
    double groupWidth = spacing * static_cast<double>(meshes.size());
    const int W = size * views, H = size;
    // The context has to exist before the first GL call below.
    OffscreenGL gl(W, H, ContextStart::Initial);
    if (!gl.ok()) return 1;
    glClearColor(0.55f, 0.6f, 0.68f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);
    // Lets glColor set the material; without it lit faces would ignore the colours chosen per
    // mesh.
    glEnable(GL_COLOR_MATERIAL);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    float ambient[] = {0.25f, 0.25f, 0.25f, 1}, diffuse[] = {0.85f, 0.85f, 0.8f, 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    for (int v = 0; v < views; ++v) {
        glViewport(v * size, 0, size, size);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The window is 1.24 times the larger span. Two meshes 1 wide give a groupWidth of 2.3 and
        // a half of 1.426.
        double half = std::fmax(extent, groupWidth) * 0.62;
        glOrtho(-half, half, -half, half, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        float lightDir[] = {0.4f, 0.6f, 1.0f, 0};  // from the viewer's upper left
        // GL transforms the direction by the current modelview matrix, so it is set while that is
        // the identity. The light then stays fixed to the camera while the meshes turn.
        glLightfv(GL_LIGHT0, GL_POSITION, lightDir);
        // Vertices meet these calls in reverse order: centred first, then turned about z, then
        // tilted. A pitch of 90 looks straight down.
        glRotated(-90 + pitch, 1, 0, 0);  // z up, looking along +y, tilted down by pitch
        glRotated(-(yaw0 + 360.0 * v / views), 0, 0, 1);
        glTranslated(-(lo.x + hi.x) / 2, -(lo.y + hi.y) / 2, -(lo.z + hi.z) / 2);
        if (ground) {
            glDisable(GL_LIGHTING);
            glColor3f(0.35f, 0.35f, 0.35f);
            glBegin(GL_QUADS);
            glVertex3d(lo.x - extent, lo.y - extent, lo.z);
            glVertex3d(hi.x + extent, lo.y - extent, lo.z);
            glVertex3d(hi.x + extent, hi.y + extent, lo.z);
            glVertex3d(lo.x - extent, hi.y + extent, lo.z);
            glEnd();
        }
        for (size_t k = 0; k < meshes.size(); ++k) {
            glPushMatrix();
            // Centres the row on the common centre: two meshes sit at -0.5 and 0.5 spacings, three
            // at -1, 0 and 1. The shift comes after the yaw call, so the whole row turns as one
            // body.
            glTranslated((static_cast<double>(k) - (meshes.size() - 1) / 2.0) * spacing, 0, 0);
            if (together && k > 0)
                glColor3f(0.86f, 0.62f, 0.5f);
            else
                glColor3f(0.86f, 0.84f, 0.78f);
            drawMesh(meshes[k], wire);
            glPopMatrix();
        }
    }
    return gl.savePng(out) ? 0 : 1;
}
