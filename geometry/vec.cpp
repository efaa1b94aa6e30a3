/*
 * Picks which edge and face lists of a mesh to use, joins meshes, and expands indexed vertex
 * tables into the by-value triangles and segments a mesh holds.
 */
#include "geometry/vec.h"

#include <unordered_set>

// The result refers to the mesh's own list, or to a shared empty one for null, so it must not
// outlive the mesh.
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

// The two meshes must be distinct, since a vector cannot insert a range of itself.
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
            // A skipped triple moves later faces down by one, so face indices then no longer match
            // triple indices.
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
        // The lower index fills the high 32 bits and the higher one the low 32, so each edge has
        // its own key and 5-2 equals 2-5.
        long long packed = (static_cast<long long>(key.A) << 32) | static_cast<unsigned>(key.B);
        if (seen.insert(packed).second) segments.push_back({vertices[key.A], vertices[key.B]});
    };
    // Triples (0,1,2) and (2,1,3) share edge 1-2 and give five segments, not six. A triple with
    // one bad index still yields the edge between its other two.
    for (const IndexTriple& t : triples) {
        addEdge(t[0], t[1]);
        addEdge(t[1], t[2]);
        addEdge(t[0], t[2]);
    }
    return segments;
}
