// Per-corner shading normals for the smoothed style: the area-weighted mean of the face normals
// meeting at a corner position, leaving out faces turned more than 45 degrees away so creases
// stay sharp; built once per mesh and cached. The solid passes call it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "geometry/vec.h"
#include "render/face_normals.h"
#include "settings/settings.h"

// A corner position quantised to steps of 1e-6.
struct SmoothNormalKey {
    int64_t X;
    int64_t Y;
    int64_t Z;
};

// One face's share of a corner normal.
struct NormalContribution {
    Vec3 Unit;  // the face normal
    Vec3 Area;  // the un-normalised cross product, twice the face's area long
};

// The normals at a triangle's corners, in its corner order.
struct TriangleVertexNormals {
    Vec3 A;
    Vec3 B;
    Vec3 C;
};

// Cosine of the crease angle: faces further apart than 45 degrees do not blend.
constexpr double kSmoothCreaseCos = 0.7071067811865476;

// What the smoothed passes send for one face: its face normal and blendedShadingNormal of it
// with each corner's normal.
struct SmoothedFaceNormals {
    Vec3 Face;
    Vec3 A;
    Vec3 B;
    Vec3 C;
};

// The blended normals of one mesh and what they were computed from.
struct SmoothedFaceNormalsEntry {
    MeshFacesStamp Stamp;
    const TriangleVertexNormals* Corners = nullptr;  // the corner list they blend
    size_t Count = 0;
    Shading Style = Shading::Faceted;
    int64_t Amount = 0;
    std::vector<SmoothedFaceNormals> Normals;
};

// The smoothed style's per-mesh data, by mesh identity, kept by the drawing side of a run: the
// corner normals (filled on first use, kept while the mesh's face count holds) and the normals
// blended from them under the current settings.
struct SmoothNormalCaches {
    std::map<const Mesh*, std::vector<TriangleVertexNormals>> Corners;
    std::map<const Mesh*, SmoothedFaceNormalsEntry> Blended;
};

// Each coordinate times 1e6, rounded half away from zero.
SmoothNormalKey smoothNormalKeyFor(double x, double y, double z);
// One record per face in face order; empty (and not cached) for a missing or faceless mesh.
const std::vector<TriangleVertexNormals>& smoothTriangleNormalsForMesh(SmoothNormalCaches& caches,
                                                                       const Mesh* mesh);
// The normal sent for one corner: the face normal blended toward the corner normal by
// SmoothingAmount in the smoothed style, the face normal otherwise.
Vec3 blendedShadingNormal(const Settings& s, Vec3 face, Vec3 vertex);

// One record per record of smoothTriangleNormalsForMesh, under the current ShadingStyle and
// SmoothingAmount. Computed on first use and kept while the mesh (by its meshFacesStamp), its
// corner normals and those two settings stay as they were, so a smoothed frame blends nothing.
// Empty for a missing or faceless mesh.
const std::vector<SmoothedFaceNormals>& smoothedFaceNormalsForMesh(SmoothNormalCaches& caches,
                                                                   const Settings& s,
                                                                   const Mesh* mesh);
