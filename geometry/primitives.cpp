/*
 * Makes simple solids as meshes with two separate lists: triangles for the surface and segments
 * for the lines. Faces are wound counter-clockwise seen from outside, and the diagonals that split
 * a quad into triangles are left out of the segments. Each maker works out its points from its
 * arguments and then joins them, the turret and the box through shared quad helpers. A division
 * count that is too small is raised to a minimum, not refused.
 */
#include "geometry/primitives.h"

#include <algorithm>
#include <cmath>

#include "geometry/scalar.h"

namespace {

constexpr int kMinEllipsoidStacks = 3;
constexpr int kMinEllipsoidSlices = 6;
constexpr int kMinTurretSegments = 2;

// A quad counter-clockwise seen from outside, as two triangles sharing p0.
void appendQuadFaces(Mesh& mesh, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    mesh.Faces.push_back({p0, p1, p2});
    mesh.Faces.push_back({p0, p2, p3});
}

void appendQuadOutline(Mesh& mesh, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    mesh.Segments.push_back({p0, p1});
    mesh.Segments.push_back({p1, p2});
    mesh.Segments.push_back({p2, p3});
    mesh.Segments.push_back({p3, p0});
}

void appendOutlinedQuad(Mesh& mesh, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    appendQuadFaces(mesh, p0, p1, p2, p3);
    appendQuadOutline(mesh, p0, p1, p2, p3);
}

}  // namespace

Mesh makeEllipsoidMesh(int stacks, int slices, double cx, double cy, double cz, double rx,
                       double ry, double rz) {
    stacks = std::max(stacks, kMinEllipsoidStacks);
    slices = std::max(slices, kMinEllipsoidSlices);
    auto point = [&](int i, int j) {
        // Runs from -90 degrees at i = 0 to 90 at i = stacks; four stacks give -90, -45, 0, 45 and
        // 90.
        const double phi = i * kPi / stacks - kPi / 2;
        const double theta = j * 2 * kPi / slices;
        return Vec3{cx + rx * std::cos(phi) * std::cos(theta),
                    cy + ry * std::cos(phi) * std::sin(theta), cz + rz * std::sin(phi)};
    };
    Mesh mesh;
    // The two pole bands give one triangle per slice and the others two, so 4 stacks by 10 slices
    // make 60 faces.
    mesh.Faces.reserve(2 * slices * (stacks - 1));
    mesh.Segments.reserve(2 * slices * stacks);
    for (int i = 0; i < stacks; ++i) {
        for (int j = 0; j < slices; ++j) {
            // Wrapping to 0 makes the last slice end on exactly the points the first one starts
            // from.
            const int next = (j + 1) % slices;
            const Vec3 a = point(i, j), b = point(i, next), c = point(i + 1, next),
                       d = point(i + 1, j);
            // The pole bands keep only the triangle that does not collapse onto the pole.
            if (i > 0) mesh.Faces.push_back({a, b, d});
            if (i < stacks - 1) mesh.Faces.push_back({b, c, d});
            mesh.Segments.push_back({a, b});
            mesh.Segments.push_back({a, d});
        }
    }
    return mesh;
}

Mesh makeAnnularTurret(int segments, double innerRadius, double outerRadius, double bottomZ,
                       double topZ, double centreAngle, double angularWidth) {
    segments = std::max(segments, kMinTurretSegments);
    std::vector<Vec3> iB, oB, iT, oT;
    for (int i = 0; i <= segments; ++i) {
        // The sections divide the width evenly, both ends included: a width of 0.39 around angle 0
        // in three segments gives -0.195, -0.065, 0.065 and 0.195.
        const double alpha = centreAngle - angularWidth / 2 + i * angularWidth / segments;
        const double c = std::cos(alpha), s = std::sin(alpha);
        iB.push_back({innerRadius * c, innerRadius * s, bottomZ});
        oB.push_back({outerRadius * c, outerRadius * s, bottomZ});
        iT.push_back({innerRadius * c, innerRadius * s, topZ});
        oT.push_back({outerRadius * c, outerRadius * s, topZ});
    }
    Mesh mesh;
    for (int i = 0; i < segments; ++i) {
        appendOutlinedQuad(mesh, oB[i], oB[i + 1], oT[i + 1], oT[i]);  // outer wall
        appendOutlinedQuad(mesh, iB[i + 1], iB[i], iT[i], iT[i + 1]);  // inner wall
        appendOutlinedQuad(mesh, iT[i], oT[i], oT[i + 1], iT[i + 1]);  // top
    }
    const int last = segments;
    // The two end walls face opposite ways, hence the swapped inner and outer points. The
    // underside gets no face, so the block needs seating in another solid, as the rook does.
    appendOutlinedQuad(mesh, iB[0], oB[0], oT[0], iT[0]);
    appendOutlinedQuad(mesh, oB[last], iB[last], iT[last], oT[last]);
    return mesh;
}

Mesh makeBoxMesh(double x0, double y0, double z0, double x1, double y1, double z1) {
    // Corners 0 to 3 go round the bottom and 4 to 7 lie above them in the same order. The first
    // coordinate of each pair must be the smaller: swapping one pair would turn the faces inward.
    const Vec3 v[8] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                       {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
    static const int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                      {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    // Bottom, top, front (y0), right (x1), back (y1), left (x0).
    static const int kQuads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                     {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    Mesh mesh;
    for (const auto& e : kEdges)
        mesh.Segments.push_back({v[e[0]], v[e[1]]});
    for (const auto& q : kQuads)
        appendQuadFaces(mesh, v[q[0]], v[q[1]], v[q[2]], v[q[3]]);
    return mesh;
}

Mesh makeSquarePyramid(double cx, double cy, double baseZ, double halfSide, double apexZ,
                       double rotation) {
    // Half the diagonal of the base: a half side of 0.052 puts the corners about 0.0735 from the
    // centre.
    const double cornerDistance = std::sqrt(2.0) * halfSide;
    Vec3 corner[4];
    for (int k = 0; k < 4; ++k) {
        // The added 45 degrees make a side of the base, not a corner, face the rotation angle.
        const double beta = kPi / 4 + rotation + k * kPi / 2;
        corner[k] = {cx + cornerDistance * std::cos(beta), cy + cornerDistance * std::sin(beta),
                     baseZ};
    }
    const Vec3 apex{cx, cy, apexZ};
    Mesh mesh;
    for (int k = 0; k < 4; ++k) {
        const Vec3 next = corner[(k + 1) % 4];
        mesh.Segments.push_back({corner[k], next});
        mesh.Segments.push_back({corner[k], apex});
        mesh.Faces.push_back({corner[k], next, apex});
    }
    // The base takes its corners in the reverse order so that it faces down, away from an apex
    // above it.
    mesh.Faces.push_back({corner[0], corner[2], corner[1]});
    mesh.Faces.push_back({corner[0], corner[3], corner[2]});
    return mesh;
}
