/*
 * Finds which triangles border each wire segment and uses that to tell which segments can show
 * from a given eye. The matching is done by end points and cached per mesh, because it depends
 * only on the geometry; the facing test runs anew on each call. That test compares the eye with
 * mesh coordinates, so the eye must be in model space, which eyeInModelSpace derives from a
 * modelview matrix.
 */
#include "render/wire_facing.h"

#include <array>
#include <cmath>
#include <map>

namespace {

using Point = std::array<double, 3>;
using EdgeKey = std::array<double, 6>;

// The determinant shrinks with the cube of a uniform scale: a scale of 0.001 gives 1e-9, still far
// above this limit.
constexpr double kSingularDeterminant = 1e-300;

Point point(Vec3 v) {
    return {v.X, v.Y, v.Z};
}

// Putting the smaller end point first gives an edge one key in both directions. The coordinates
// are compared exactly, so ends that differ in the last bit are different edges.
EdgeKey edgeKeyOf(Vec3 a, Vec3 b) {
    Point p = point(a), q = point(b);
    if (q < p) std::swap(p, q);
    return {p[0], p[1], p[2], q[0], q[1], q[2]};
}

// A triangle with a repeated corner can offer the same edge twice, hence the duplicate test. Count
// goes on rising once both places are taken, which lets an edge of three or more faces be told
// from one of two.
void addFace(SegmentFaces& faces, int face) {
    if (faces.First == face || faces.Second == face) return;
    ++faces.Count;
    if (faces.First < 0) {
        faces.First = face;
    } else if (faces.Second < 0) {
        faces.Second = face;
    }
}

std::vector<SegmentFaces> matchSegmentsToFaces(const Mesh& mesh) {
    const std::vector<Segment>& segments = meshWireSegments(&mesh);
    // Segments with the same end points share a key, so each key holds a list and all of them
    // receive the face.
    std::map<EdgeKey, std::vector<int>> segmentsByEdge;
    for (size_t i = 0; i < segments.size(); ++i)
        segmentsByEdge[edgeKeyOf(segments[i].A, segments[i].B)].push_back(static_cast<int>(i));
    std::vector<SegmentFaces> result(segments.size());
    for (size_t f = 0; f < mesh.Faces.size(); ++f) {
        const Triangle& t = mesh.Faces[f];
        for (const EdgeKey& key : {edgeKeyOf(t.A, t.B), edgeKeyOf(t.B, t.C), edgeKeyOf(t.C, t.A)}) {
            auto found = segmentsByEdge.find(key);
            if (found == segmentsByEdge.end()) continue;
            for (int s : found->second)
                addFace(result[static_cast<size_t>(s)], static_cast<int>(f));
        }
    }
    return result;
}

// True when the face turns away from the eye; a face of no area never does.
bool facesAway(const Mesh& mesh, const std::vector<Vec3>& normals, int face, Vec3 eye) {
    const Vec3 n = normals[static_cast<size_t>(face)];
    if (dot(n, n) == 0) return false;
    // Any point of the face's plane gives the same sign, so corner A will do. With normal (0, 0,
    // 1) and A at the origin, an eye at z = 5 gives 5 and one at z = -5 gives -5; an eye in the
    // plane gives 0 and counts as turned away.
    return dot(n, sub(eye, mesh.Faces[static_cast<size_t>(face)].A)) <= 0;
}

}  // namespace

const std::vector<SegmentFaces>& segmentFacesForMesh(SegmentFacesCache& cache, const Mesh* mesh) {
    static const std::vector<SegmentFaces> none;
    if (!mesh) return none;
    SegmentFacesEntry& entry = cache[mesh];
    const MeshFacesStamp stamp = meshFacesStamp(mesh);
    const std::vector<Segment>& segments = meshWireSegments(mesh);
    if (sameMeshFaces(entry.Stamp, stamp) && entry.Segments == &segments &&
        entry.SegmentCount == segments.size() && entry.Faces.size() == segments.size()) {
        return entry.Faces;
    }
    entry.Faces = matchSegmentsToFaces(*mesh);
    entry.Stamp = stamp;
    entry.Segments = &segments;
    entry.SegmentCount = segments.size();
    return entry.Faces;
}

bool eyeInModelSpace(const double m[16], Vec3& eye) {
    // Column-major: the linear part a(row, column) = m[column * 4 + row], the translation
    // m[12..14].
    auto a = [m](int row, int column) { return m[column * 4 + row]; };
    // Cofactors of the first row, used for the determinant and again as the inverse's first
    // column.
    const double c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    const double c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
    const double c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    const double det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    if (!std::isfinite(det) || std::fabs(det) < kSingularDeterminant) return false;
    const double inv[3][3] = {
        {c00 / det, (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) / det,
         (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) / det},
        {c01 / det, (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) / det,
         (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) / det},
        {c02 / det, (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) / det,
         (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) / det},
    };
    // The eye solves linear part times eye plus translation = 0, so a pure translation of (0, 0,
    // -5) gives (0, 0, 5).
    const double t[3] = {-m[12], -m[13], -m[14]};
    eye = {inv[0][0] * t[0] + inv[0][1] * t[1] + inv[0][2] * t[2],
           inv[1][0] * t[0] + inv[1][1] * t[1] + inv[1][2] * t[2],
           inv[2][0] * t[0] + inv[2][1] * t[1] + inv[2][2] * t[2]};
    return true;
}

void markSegmentsFacingEye(SegmentFacesCache& segmentFaces, FaceNormalsCache& faceNormals,
                           const Mesh* mesh, Vec3 eye, std::vector<char>& visible) {
    const std::vector<SegmentFaces>& faces = segmentFacesForMesh(segmentFaces, mesh);
    // Everything starts visible, so an early return below hides nothing.
    visible.assign(faces.size(), 1);
    if (!mesh) return;
    const std::vector<Vec3>& normals = faceNormalsForMesh(faceNormals, mesh);
    if (normals.size() != mesh->Faces.size()) return;
    for (size_t i = 0; i < faces.size(); ++i) {
        const SegmentFaces& f = faces[i];
        // A count of exactly 2 also guarantees that First and Second are both valid indices.
        if (f.Count != 2) continue;
        visible[i] =
            !(facesAway(*mesh, normals, f.First, eye) && facesAway(*mesh, normals, f.Second, eye));
    }
}
