// The per-mesh face normals the faceted pass keeps between frames: they are the face normals of
// the mesh as it is now, also after it was rebuilt or replaced at the same address.
#include <gtest/gtest.h>

#include "geometry/piece_meshes.h"
#include "geometry/primitives.h"
#include "geometry/revolved.h"
#include "render/face_normals.h"

namespace {

// Bit for bit: the kept normals must send exactly what computing them afresh sends.
void expectFreshNormals(FaceNormalsCache& cache, const Mesh& mesh, const char* what) {
    const std::vector<Vec3>& kept = faceNormalsForMesh(cache, &mesh);
    ASSERT_EQ(kept.size(), mesh.Faces.size()) << what;
    for (size_t i = 0; i < kept.size(); ++i) {
        const Vec3 fresh = faceNormal(mesh.Faces[i]);
        EXPECT_EQ(kept[i].X, fresh.X) << what << " face " << i;
        EXPECT_EQ(kept[i].Y, fresh.Y) << what << " face " << i;
        EXPECT_EQ(kept[i].Z, fresh.Z) << what << " face " << i;
    }
}

TEST(FaceNormals, AreEveryFacesNormalIncludingZeroForADegenerateFace) {
    FaceNormalsCache cache;
    Mesh box = makeBoxMesh(-1, -2, -3, 1, 2, 3);
    box.Faces.push_back({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});  // no area: a zero normal
    expectFreshNormals(cache, box, "box");
    const Vec3 sliver = faceNormalsForMesh(cache, &box).back();
    EXPECT_EQ(dot(sliver, sliver), 0);
    EXPECT_EQ(&faceNormalsForMesh(cache, &box),
              &faceNormalsForMesh(cache, &box));  // kept, not rebuilt
    EXPECT_TRUE(faceNormalsForMesh(cache, nullptr).empty());
}

TEST(FaceNormals, FollowAMeshRebuiltOrReplacedAtTheSameAddress) {
    FaceNormalsCache cache;
    Mesh mesh;
    const Mesh pawn10 = makeRevolvedMesh(pawnProfile(), 10);
    Mesh lifted = pawn10;  // the same faces a little higher and turned over: other normals
    for (Triangle& t : lifted.Faces)
        t = {{t.A.X, t.A.Y, t.A.Z + 1}, t.C, t.B};
    struct Step {
        const char* What;
        void (*Change)(Mesh& m, const Mesh& pawn10, const Mesh& lifted);
    };
    const Step steps[] = {
        {"first build", [](Mesh& m, const Mesh& p, const Mesh&) { m = p; }},
        {"rebuilt at another detail (more faces)",
         [](Mesh& m, const Mesh&, const Mesh&) { m = makeRevolvedMesh(pawnProfile(), 15); }},
        {"rebuilt at the first detail again",
         [](Mesh& m, const Mesh&, const Mesh&) { m = makeRevolvedMesh(pawnProfile(), 10); }},
        {"faces copied over in place, same count",
         [](Mesh& m, const Mesh&, const Mesh& l) { m.Faces = l.Faces; }},
        {"replaced by a moved-in mesh, same count",
         [](Mesh& m, const Mesh& p, const Mesh&) { m = Mesh(p); }},
        {"emptied", [](Mesh& m, const Mesh&, const Mesh&) { m.Faces.clear(); }},
    };
    for (const Step& step : steps) {
        step.Change(mesh, pawn10, lifted);
        expectFreshNormals(cache, mesh, step.What);
    }
}

}  // namespace
