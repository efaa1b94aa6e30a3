/*
 * Computes a mesh's flat face normals once and hands back the kept list until the stamp, taken
 * afresh on each call, differs from the one stored beside it.
 */
#include "render/face_normals.h"

namespace {

bool sameVec(Vec3 a, Vec3 b) {
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}

bool sameTriangle(const Triangle& a, const Triangle& b) {
    return sameVec(a.A, b.A) && sameVec(a.B, b.B) && sameVec(a.C, b.C);
}

}  // namespace

MeshFacesStamp meshFacesStamp(const Mesh* mesh) {
    MeshFacesStamp stamp;
    stamp.MeshId = mesh;
    // front() and back() need at least one face, so an empty mesh gets a stamp with just its id
    // and a zero count.
    if (!mesh || mesh->Faces.empty()) return stamp;
    stamp.Faces = mesh->Faces.data();
    stamp.Count = mesh->Faces.size();
    stamp.First = mesh->Faces.front();
    stamp.Last = mesh->Faces.back();
    return stamp;
}

bool sameMeshFaces(const MeshFacesStamp& a, const MeshFacesStamp& b) {
    return a.MeshId == b.MeshId && a.Faces == b.Faces && a.Count == b.Count &&
           sameTriangle(a.First, b.First) && sameTriangle(a.Last, b.Last);
}

const std::vector<Vec3>& faceNormalsForMesh(FaceNormalsCache& cache, const Mesh* mesh) {
    static const std::vector<Vec3> none;
    if (!mesh) return none;
    // A first use inserts an entry whose stamp has a null mesh id, so the comparison fails and the
    // normals are computed. Map entries stay put, so a returned reference survives the adding of
    // other meshes.
    FaceNormalsEntry& entry = cache[mesh];
    const MeshFacesStamp stamp = meshFacesStamp(mesh);
    if (sameMeshFaces(entry.Stamp, stamp) && entry.Normals.size() == stamp.Count)
        return entry.Normals;
    std::vector<Vec3> normals;
    normals.reserve(mesh->Faces.size());
    for (const Triangle& t : mesh->Faces)
        normals.push_back(faceNormal(t));
    entry.Normals = std::move(normals);
    entry.Stamp = stamp;
    return entry.Normals;
}
