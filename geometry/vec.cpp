#include "geometry/vec.h"

#include <cmath>
#include <unordered_set>

Vec3 add(Vec3 a, Vec3 b) {
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}
Vec3 sub(Vec3 a, Vec3 b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}
Vec3 mul(Vec3 v, double s) {
    return {v.X * s, v.Y * s, v.Z * s};
}
double dot(Vec3 a, Vec3 b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

Vec3 cross(Vec3 a, Vec3 b) {
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

double length(Vec3 v) {
    return std::sqrt(dot(v, v));
}

Vec3 normalize(Vec3 v) {
    double len = length(v);
    if (len < 1e-9) return {};
    return {v.X / len, v.Y / len, v.Z / len};
}

Vec3 lerp3(Vec3 a, Vec3 b, double t) {
    return add(a, mul(sub(b, a), t));
}

Vec3 faceNormal(const Triangle& t) {
    return normalize(cross(sub(t.B, t.A), sub(t.C, t.A)));
}

const std::vector<Segment>& meshWireSegments(const Mesh* mesh) {
    static const std::vector<Segment> none;
    if (!mesh) return none;
    return mesh->WireSegments.empty() ? mesh->Segments : mesh->WireSegments;
}

const std::vector<Triangle>& meshFragFaces(const Mesh* mesh) {
    static const std::vector<Triangle> none;
    if (!mesh) return none;
    return mesh->FragFaces.empty() ? mesh->Faces : mesh->FragFaces;
}

void mergeMesh(Mesh& dst, const Mesh& src) {
    dst.Segments.insert(dst.Segments.end(), src.Segments.begin(), src.Segments.end());
    dst.Faces.insert(dst.Faces.end(), src.Faces.begin(), src.Faces.end());
}

namespace {

bool indexInRange(int i, size_t count) {
    return i >= 0 && static_cast<size_t>(i) < count;
}

}  // namespace

std::vector<Triangle> buildIndexedFaces(const std::vector<Vec3>& vertices,
                                        const std::vector<IndexTriple>& triples) {
    std::vector<Triangle> faces;
    faces.reserve(triples.size());
    for (const IndexTriple& t : triples) {
        if (!indexInRange(t[0], vertices.size()) || !indexInRange(t[1], vertices.size()) ||
            !indexInRange(t[2], vertices.size())) {
            continue;
        }
        faces.push_back({vertices[t[0]], vertices[t[1]], vertices[t[2]]});
    }
    return faces;
}

std::vector<Segment> buildIndexedSegments(const std::vector<Vec3>& vertices,
                                          const std::vector<IndexTriple>& triples) {
    std::unordered_set<long long> seen;
    seen.reserve(triples.size() * 3);
    std::vector<Segment> segments;
    auto addEdge = [&](int p, int q) {
        if (p == q || !indexInRange(p, vertices.size()) || !indexInRange(q, vertices.size())) {
            return;
        }
        EdgeKey key{p < q ? p : q, p < q ? q : p};
        long long packed = (static_cast<long long>(key.A) << 32) | static_cast<unsigned>(key.B);
        if (seen.insert(packed).second) segments.push_back({vertices[key.A], vertices[key.B]});
    };
    for (const IndexTriple& t : triples) {
        addEdge(t[0], t[1]);
        addEdge(t[1], t[2]);
        addEdge(t[0], t[2]);
    }
    return segments;
}
