// The geometric vocabulary of the program: vectors, segments, triangles and piece meshes, with
// the helpers that turn indexed tables into triangles and edges. Used by every builder and pass.
#pragma once

#include <array>
#include <cmath>
#include <vector>

// World frame: right-handed, z up, one unit per board square.
struct Vec3 {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

struct Segment {
    Vec3 A;
    Vec3 B;
};

// Corners in winding order: cross(B - A, C - A) points out of the solid.
struct Triangle {
    Vec3 A;
    Vec3 B;
    Vec3 C;
};

// A piece-local mesh. Corner positions are stored by value; normals are derived from winding.
// Face order matters: the capture burst derives each fragment's flight from its face index.
struct Mesh {
    std::vector<Segment> Segments;      // edges drawn by the wireframe passes
    std::vector<Triangle> Faces;        // surface drawn by the solid passes
    std::vector<Segment> WireSegments;  // optional replacement for Segments in the wire passes
    std::vector<Triangle> FragFaces;    // optional replacement for Faces in the capture burst
};

// An undirected edge of an indexed table, always with A < B.
struct EdgeKey {
    int A = 0;
    int B = 0;
};

using IndexTriple = std::array<int, 3>;

// Inline: every pass calls these per vertex, where a call costs more than the arithmetic.
inline Vec3 add(Vec3 a, Vec3 b) {
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}
inline Vec3 sub(Vec3 a, Vec3 b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}
inline Vec3 mul(Vec3 v, double s) {
    return {v.X * s, v.Y * s, v.Z * s};
}
inline double dot(Vec3 a, Vec3 b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
inline double length(Vec3 v) {
    return std::sqrt(dot(v, v));
}
// v / |v|, or the zero vector when |v| < 1e-9.
inline Vec3 normalize(Vec3 v) {
    const double len = length(v);
    if (len < 1e-9) return {};
    return {v.X / len, v.Y / len, v.Z / len};
}
// a + (b - a) * t, t not clamped.
inline Vec3 lerp3(Vec3 a, Vec3 b, double t) {
    return add(a, mul(sub(b, a), t));
}
// normalize(cross(B - A, C - A)).
inline Vec3 faceNormal(const Triangle& t) {
    return normalize(cross(sub(t.B, t.A), sub(t.C, t.A)));
}

// WireSegments when it holds any, else Segments; empty for a missing mesh.
const std::vector<Segment>& meshWireSegments(const Mesh* mesh);
// FragFaces when it holds any, else Faces; empty for a missing mesh.
const std::vector<Triangle>& meshFragFaces(const Mesh* mesh);
// Appends src's Segments, then its Faces, to dst; the optional lists of both are left alone.
void mergeMesh(Mesh& dst, const Mesh& src);

// One triangle per triple in order; triples with an index outside the table are skipped.
std::vector<Triangle> buildIndexedFaces(const std::vector<Vec3>& vertices,
                                        const std::vector<IndexTriple>& triples);
// The unique undirected edges in order of first appearance, each from lower to higher index.
std::vector<Segment> buildIndexedSegments(const std::vector<Vec3>& vertices,
                                          const std::vector<IndexTriple>& triples);
