/*
 * Derives per-corner normals from a mesh's triangles and mixes them with the face normals for
 * drawing. One stage files each face of usable area under its three quantised corner positions,
 * then averages the faces met at each corner that lie close enough in angle. The next stage blends
 * those averages with the face normal under the current settings. Both results stay in the
 * caller's SmoothNormalCaches under the mesh pointer, and the blending stage fetches the corner
 * normals itself.
 */
#include "render/smooth_normals.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "geometry/scalar.h"

namespace {

// Corners that round to the same millionth share a key: 0.1234561 and 0.1234564 both become
// 123456, while 0.1234566 becomes 123457.
constexpr double kKeyScale = 1e6;
// Compared with a squared length, so it drops cross products shorter than 1e-9: right-angled legs
// of 1e-5 give 1e-20 and are dropped, legs of 1e-4 give 1e-16 and stay.
constexpr double kDegenerateCrossSq = 1e-18;
constexpr double kZeroNormalSq = 1e-12;

struct SmoothNormalKeyEqual {
    bool operator()(const SmoothNormalKey& a, const SmoothNormalKey& b) const {
        return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
    }
};

// Reads the same fields as SmoothNormalKeyEqual, so equal keys hash alike. The unsigned casts make
// negative coordinates and overflow wrap in a defined way.
struct SmoothNormalKeyHash {
    size_t operator()(const SmoothNormalKey& k) const {
        uint64_t h = static_cast<uint64_t>(k.X) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(k.Y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
        h ^= static_cast<uint64_t>(k.Z) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};

using ContributionMap = std::unordered_map<SmoothNormalKey, std::vector<NormalContribution>,
                                           SmoothNormalKeyHash, SmoothNormalKeyEqual>;

SmoothNormalKey keyFor(Vec3 p) {
    return smoothNormalKeyFor(p.X, p.Y, p.Z);
}

// The area-weighted mean of the contributions at p that lie within the crease angle of f.
Vec3 cornerNormal(const ContributionMap& contributions, Vec3 p, Vec3 f) {
    // The angle is tested against f, the triangle's own normal, so the two sides of a crease get
    // different normals at one position. Summing Area lets a face of area 3 pull three times as
    // hard as one of area 1. A zero f admits no contribution.
    Vec3 sum;
    auto it = contributions.find(keyFor(p));
    if (it != contributions.end()) {
        for (const NormalContribution& c : it->second) {
            if (dot(c.Unit, f) >= kSmoothCreaseCos) sum = add(sum, c.Area);
        }
    }
    const Vec3 s = normalize(sum);
    return dot(s, s) < kZeroNormalSq ? f : s;
}

std::vector<TriangleVertexNormals> computeTriangleVertexNormals(
    const std::vector<Triangle>& faces) {
    // Every face must be filed before the first corner is averaged, since a later face may touch
    // an earlier one's corner.
    ContributionMap contributions;
    contributions.reserve(2 * faces.size());
    std::vector<Vec3> faceNormals(faces.size());
    for (size_t i = 0; i < faces.size(); ++i) {
        const Triangle& t = faces[i];
        const Vec3 c = cross(sub(t.B, t.A), sub(t.C, t.A));
        // A skipped face keeps its zero vector in faceNormals, so the indices still match faces.
        if (dot(c, c) < kDegenerateCrossSq) continue;
        const Vec3 u = normalize(c);
        faceNormals[i] = u;
        for (Vec3 corner : {t.A, t.B, t.C})
            contributions[keyFor(corner)].push_back({u, c});
    }
    std::vector<TriangleVertexNormals> normals;
    normals.reserve(faces.size());
    for (size_t i = 0; i < faces.size(); ++i) {
        const Triangle& t = faces[i];
        const Vec3 f = faceNormals[i];
        normals.push_back({cornerNormal(contributions, t.A, f), cornerNormal(contributions, t.B, f),
                           cornerNormal(contributions, t.C, f)});
    }
    return normals;
}

}  // namespace

SmoothNormalKey smoothNormalKeyFor(double x, double y, double z) {
    return {std::llround(x * kKeyScale), std::llround(y * kKeyScale), std::llround(z * kKeyScale)};
}

const std::vector<TriangleVertexNormals>& smoothTriangleNormalsForMesh(SmoothNormalCaches& caches,
                                                                       const Mesh* mesh) {
    static const std::vector<TriangleVertexNormals> none;
    if (!mesh || mesh->Faces.empty()) return none;
    auto cached = caches.Corners.find(mesh);
    if (cached != caches.Corners.end() && cached->second.size() == mesh->Faces.size())
        return cached->second;
    // Map nodes do not move, so this reference survives insertions for other meshes; a rebuild for
    // the same mesh replaces the elements behind it.
    std::vector<TriangleVertexNormals>& entry = caches.Corners[mesh];
    entry = computeTriangleVertexNormals(mesh->Faces);
    return entry;
}

Vec3 blendedShadingNormal(const Settings& s, Vec3 face, Vec3 vertex) {
    const double share = clamp(s.SmoothingAmount / 100.0, 0, 1);
    if (s.ShadingStyle != Shading::Smoothed || !(share > 0)) return face;
    // An amount of 25 gives a share of 0.25: one quarter corner normal and three quarters face
    // normal.
    const Vec3 b = normalize(add(mul(vertex, share), mul(face, 1 - share)));
    return dot(b, b) < kZeroNormalSq ? face : b;
}

const std::vector<SmoothedFaceNormals>& smoothedFaceNormalsForMesh(SmoothNormalCaches& caches,
                                                                   const Settings& s,
                                                                   const Mesh* mesh) {
    static const std::vector<SmoothedFaceNormals> none;
    const std::vector<TriangleVertexNormals>& corners = smoothTriangleNormalsForMesh(caches, mesh);
    if (corners.empty()) return none;
    SmoothedFaceNormalsEntry& entry = caches.Blended[mesh];
    const MeshFacesStamp stamp = meshFacesStamp(mesh);
    // A rebuilt corner list is a new allocation, so its address tells it apart from the old one.
    if (sameMeshFaces(entry.Stamp, stamp) && entry.Corners == corners.data() &&
        entry.Count == corners.size() && entry.Style == s.ShadingStyle &&
        entry.Amount == s.SmoothingAmount) {
        return entry.Normals;
    }
    const size_t count = std::min(mesh->Faces.size(), corners.size());
    std::vector<SmoothedFaceNormals> normals;
    normals.reserve(count);
    for (size_t j = 0; j < count; ++j) {
        const Vec3 n = faceNormal(mesh->Faces[j]);
        normals.push_back({n, blendedShadingNormal(s, n, corners[j].A),
                           blendedShadingNormal(s, n, corners[j].B),
                           blendedShadingNormal(s, n, corners[j].C)});
    }
    entry.Normals = std::move(normals);
    entry.Stamp = stamp;
    entry.Corners = corners.data();
    entry.Count = corners.size();
    entry.Style = s.ShadingStyle;
    entry.Amount = s.SmoothingAmount;
    return entry.Normals;
}
