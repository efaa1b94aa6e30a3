#include "render/smooth_normals.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "geometry/scalar.h"
#include "render/face_normals.h"
#include "settings/settings.h"

std::map<const Mesh*, std::vector<TriangleVertexNormals>> smoothNormalCache;

namespace {

constexpr double kKeyScale = 1e6;
constexpr double kDegenerateCrossSq = 1e-18;
constexpr double kZeroNormalSq = 1e-12;

struct SmoothNormalKeyEqual {
    bool operator()(const SmoothNormalKey& a, const SmoothNormalKey& b) const {
        return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
    }
};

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

// The blended normals of one mesh and what they were computed from.
struct SmoothedFaceNormalsEntry {
    MeshFacesStamp Stamp;
    const TriangleVertexNormals* Corners = nullptr;  // the corner list they blend
    size_t Count = 0;
    int64_t Style = 0;
    int64_t Amount = 0;
    std::vector<SmoothedFaceNormals> Normals;
};

std::map<const Mesh*, SmoothedFaceNormalsEntry> smoothedFaceNormalsCache;

SmoothNormalKey keyFor(Vec3 p) {
    return smoothNormalKeyFor(p.X, p.Y, p.Z);
}

// The area-weighted mean of the contributions at p that lie within the crease angle of f.
Vec3 cornerNormal(const ContributionMap& contributions, Vec3 p, Vec3 f) {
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
    ContributionMap contributions;
    contributions.reserve(2 * faces.size());
    std::vector<Vec3> faceNormals(faces.size());
    for (size_t i = 0; i < faces.size(); ++i) {
        const Triangle& t = faces[i];
        const Vec3 c = cross(sub(t.B, t.A), sub(t.C, t.A));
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

const std::vector<TriangleVertexNormals>& smoothTriangleNormalsForMesh(const Mesh* mesh) {
    static const std::vector<TriangleVertexNormals> none;
    if (!mesh || mesh->Faces.empty()) return none;
    auto cached = smoothNormalCache.find(mesh);
    if (cached != smoothNormalCache.end() && cached->second.size() == mesh->Faces.size())
        return cached->second;
    std::vector<TriangleVertexNormals>& entry = smoothNormalCache[mesh];
    entry = computeTriangleVertexNormals(mesh->Faces);
    return entry;
}

Vec3 blendedShadingNormal(Vec3 face, Vec3 vertex) {
    const double s = clamp(settings.SmoothingAmount / 100.0, 0, 1);
    if (settings.ShadingStyle != ShadingSmoothed || !(s > 0)) return face;
    const Vec3 b = normalize(add(mul(vertex, s), mul(face, 1 - s)));
    return dot(b, b) < kZeroNormalSq ? face : b;
}

const std::vector<SmoothedFaceNormals>& smoothedFaceNormalsForMesh(const Mesh* mesh) {
    static const std::vector<SmoothedFaceNormals> none;
    const std::vector<TriangleVertexNormals>& corners = smoothTriangleNormalsForMesh(mesh);
    if (corners.empty()) return none;
    SmoothedFaceNormalsEntry& entry = smoothedFaceNormalsCache[mesh];
    const MeshFacesStamp stamp = meshFacesStamp(mesh);
    // A rebuilt corner list is a new allocation, so its address tells it apart from the old one.
    if (sameMeshFaces(entry.Stamp, stamp) && entry.Corners == corners.data() &&
        entry.Count == corners.size() && entry.Style == settings.ShadingStyle &&
        entry.Amount == settings.SmoothingAmount) {
        return entry.Normals;
    }
    const size_t count = std::min(mesh->Faces.size(), corners.size());
    std::vector<SmoothedFaceNormals> normals;
    normals.reserve(count);
    for (size_t j = 0; j < count; ++j) {
        const Vec3 n = faceNormal(mesh->Faces[j]);
        normals.push_back({n, blendedShadingNormal(n, corners[j].A),
                           blendedShadingNormal(n, corners[j].B),
                           blendedShadingNormal(n, corners[j].C)});
    }
    entry.Normals = std::move(normals);
    entry.Stamp = stamp;
    entry.Corners = corners.data();
    entry.Count = corners.size();
    entry.Style = settings.ShadingStyle;
    entry.Amount = settings.SmoothingAmount;
    return entry.Normals;
}
