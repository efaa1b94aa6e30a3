// Per-mesh data the drawing passes keep from frame to frame, and the fingerprint that tells
// whether a mesh is still the one it was computed from. A piece's faces never change once the
// scene is built, so its face normals are computed once rather than every frame.
#pragma once

#include <map>
#include <vector>

#include "geometry/vec.h"

// Where a mesh's face list lives, its length and its first and last faces. A mesh rebuilt or
// replaced at the same address (a new detail level, another test mesh) holds a new list or other
// end faces; a list changed in place in its middle is not noticed.
struct MeshFacesStamp {
    const Mesh* MeshId = nullptr;
    const Triangle* Faces = nullptr;
    size_t Count = 0;
    Triangle First;
    Triangle Last;
};

MeshFacesStamp meshFacesStamp(const Mesh* mesh);
bool sameMeshFaces(const MeshFacesStamp& a, const MeshFacesStamp& b);

struct FaceNormalsEntry {
    MeshFacesStamp Stamp;
    std::vector<Vec3> Normals;
};

// Face normals by mesh; the drawing side of a run keeps one.
using FaceNormalsCache = std::map<const Mesh*, FaceNormalsEntry>;

// faceNormal of every face in face order; empty for a missing mesh. Computed on first use and
// kept while the mesh's stamp stays the same.
const std::vector<Vec3>& faceNormalsForMesh(FaceNormalsCache& cache, const Mesh* mesh);
