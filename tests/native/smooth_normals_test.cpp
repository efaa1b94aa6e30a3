// Smoothed corner normals: creases stay sharp, turned bodies blend from Medium detail up, the
// cache returns a mesh's normals without recomputing, and the blend follows SmoothingAmount.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "geometry/primitives.h"
#include "geometry/revolved.h"
#include "render/smooth_normals.h"
#include "settings/settings.h"

namespace {

void expectVec(Vec3 actual, Vec3 expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

class SmoothNormalsTest : public ::testing::Test {
  protected:
    Settings settings = defaultSettings();
    SmoothNormalCaches caches;
};

TEST_F(SmoothNormalsTest, KeysRoundHalfAwayFromZero) {
    SmoothNormalKey k = smoothNormalKeyFor(1.2e-6, -2.6e-6, 2);
    EXPECT_EQ(k.X, 1);
    EXPECT_EQ(k.Y, -3);
    EXPECT_EQ(k.Z, 2000000);
    SmoothNormalKey h = smoothNormalKeyFor(0.25e-5, -0.25e-5, -0.4e-6);  // 2.5 and -2.5 (inexact)
    EXPECT_EQ(std::llabs(h.X), std::llabs(h.Y));
    EXPECT_EQ(h.Z, 0);
}

TEST_F(SmoothNormalsTest, BoxCornersKeepTheirFaceNormals) {
    static const Mesh box = makeBoxMesh(-1, -2, -3, 1, 2, 3);
    const auto& normals = smoothTriangleNormalsForMesh(caches, &box);
    ASSERT_EQ(normals.size(), box.Faces.size());
    for (size_t i = 0; i < normals.size(); ++i) {
        const Vec3 f = faceNormal(box.Faces[i]);
        expectVec(normals[i].A, f);
        expectVec(normals[i].B, f);
        expectVec(normals[i].C, f);
    }
}

TEST_F(SmoothNormalsTest, DegenerateTriangleGetsZeroNormalsAndBlendsToZero) {
    static Mesh m;
    m.Faces = {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},   // a sliver of zero area
               {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};  // shares two corners with it
    const auto& normals = smoothTriangleNormalsForMesh(caches, &m);
    ASSERT_EQ(normals.size(), 2u);
    expectVec(normals[0].A, {0, 0, 0});
    expectVec(normals[0].B, {0, 0, 0});
    expectVec(normals[0].C, {0, 0, 0});
    expectVec(normals[1].A, {0, 0, 1});
    settings.ShadingStyle = Shading::Smoothed;
    settings.SmoothingAmount = 100;
    expectVec(blendedShadingNormal(settings, {0, 0, 0}, normals[0].A), {0, 0, 0});
}

TEST_F(SmoothNormalsTest, CacheReturnsTheStoredListAndSkipsFacelessMeshes) {
    static const Mesh pyramid = makeSquarePyramid(0, 0, 0, 1, 1, 0);
    const auto& first = smoothTriangleNormalsForMesh(caches, &pyramid);
    ASSERT_EQ(caches.Corners.count(&pyramid), 1u);
    // Mark the cached list: a second call must hand it back rather than recompute it.
    caches.Corners[&pyramid][0].A = {7, 7, 7};
    const auto& second = smoothTriangleNormalsForMesh(caches, &pyramid);
    EXPECT_EQ(&first, &second);
    expectVec(second[0].A, {7, 7, 7});

    // An entry of the wrong length is rebuilt.
    caches.Corners[&pyramid].pop_back();
    const auto& rebuilt = smoothTriangleNormalsForMesh(caches, &pyramid);
    ASSERT_EQ(rebuilt.size(), pyramid.Faces.size());
    EXPECT_LT(std::fabs(rebuilt[0].A.X), 1.0);

    static const Mesh faceless;
    const size_t entries = caches.Corners.size();
    EXPECT_TRUE(smoothTriangleNormalsForMesh(caches, &faceless).empty());
    EXPECT_TRUE(smoothTriangleNormalsForMesh(caches, &faceless).empty());
    EXPECT_TRUE(smoothTriangleNormalsForMesh(caches, nullptr).empty());
    EXPECT_EQ(caches.Corners.size(), entries);
}

// A straight cylinder: the faces around it are 360/n degrees apart, the caps 90 degrees away.
const Mesh& cylinder(int n) {
    static std::map<int, Mesh> meshes;
    auto it = meshes.find(n);
    if (it == meshes.end())
        it = meshes.emplace(n, makeRevolvedMesh({{0.35, 0.84}, {0.35, 0.94}}, n)).first;
    return it->second;
}

TEST_F(SmoothNormalsTest, LowDetailStaysFacetedExactlyAtTheCrease) {
    const Mesh& m = cylinder(8);
    // Neighbouring side faces at n = 8 meet at 45 degrees: their dot falls just short.
    const double d = dot(faceNormal(m.Faces[0]), faceNormal(m.Faces[2]));
    EXPECT_LT(d, kSmoothCreaseCos);
    EXPECT_NEAR(d, kSmoothCreaseCos, 1e-15);
    const auto& normals = smoothTriangleNormalsForMesh(caches, &m);
    for (size_t i = 0; i < m.Faces.size(); ++i) {
        const Vec3 f = faceNormal(m.Faces[i]);
        expectVec(normals[i].A, f);
        expectVec(normals[i].B, f);
        expectVec(normals[i].C, f);
    }
}

TEST_F(SmoothNormalsTest, MediumAndHighDetailBlendAroundTheAxisButNotIntoTheCaps) {
    for (int n : {10, 15}) {
        const Mesh& m = cylinder(n);
        const auto& normals = smoothTriangleNormalsForMesh(caches, &m);
        ASSERT_EQ(normals.size(), m.Faces.size());
        // Ring 0's point on +x touches both triangles of the first quad and the first triangle
        // of the last quad, all of equal area: the corner normal is their weighted mean.
        const Vec3 f0 = faceNormal(m.Faces[0]), fLast = faceNormal(m.Faces[2 * n - 2]);
        expectVec(normals[0].A, normalize(add(mul(f0, 2), fLast)));
        // Every side corner blends: horizontal, outward, and no longer its face's normal.
        for (int i = 0; i < 2 * n; ++i) {
            const Triangle& t = m.Faces[i];
            const Vec3 f = faceNormal(t);
            const Vec3 corners[3] = {normals[i].A, normals[i].B, normals[i].C};
            const Vec3 points[3] = {t.A, t.B, t.C};
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(corners[k].Z, 0, 1e-12);
                EXPECT_GT(dot(corners[k], normalize({points[k].X, points[k].Y, 0})), 0.99);
                EXPECT_GT(length(sub(corners[k], f)), 0.01) << "n=" << n << " face " << i;
            }
        }
        // The caps stay flat.
        for (size_t i = 2 * n; i < m.Faces.size(); ++i)
            expectVec(normals[i].B, faceNormal(m.Faces[i]));
    }
}

TEST_F(SmoothNormalsTest, BlendFollowsStyleAndAmount) {
    const Vec3 face{1, 0, 0}, vertex{0, 1, 0};
    const double h = std::sqrt(0.5);
    struct Case {
        Shading style;
        int64_t amount;
        Vec3 expected;
    } cases[] = {{Shading::Smoothed, 0, face},       {Shading::Smoothed, 100, vertex},
                 {Shading::Smoothed, 50, {h, h, 0}}, {Shading::Faceted, 100, face},
                 {Shading::Faceted, 50, face},       {static_cast<Shading>(7), 100, face},
                 {Shading::Smoothed, 250, vertex},   {Shading::Smoothed, -5, face}};
    for (const Case& c : cases) {
        settings.ShadingStyle = c.style;
        settings.SmoothingAmount = c.amount;
        expectVec(blendedShadingNormal(settings, face, vertex), c.expected);
    }
    // Opposite normals cancel halfway: the face normal is kept.
    settings.ShadingStyle = Shading::Smoothed;
    settings.SmoothingAmount = 50;
    expectVec(blendedShadingNormal(settings, face, {-1, 0, 0}), face);
}

// What the smoothed passes sent before they kept the blend: for every face, its face normal and
// blendedShadingNormal of it with each corner normal of smoothTriangleNormalsForMesh.
void expectBlendOfTheMomentFor(SmoothNormalCaches& caches, const Settings& settings, const Mesh& m,
                               const std::string& what) {
    const auto& kept = smoothedFaceNormalsForMesh(caches, settings, &m);
    const auto& corners = smoothTriangleNormalsForMesh(caches, &m);
    ASSERT_EQ(kept.size(), corners.size()) << what;
    auto same = [&](Vec3 a, Vec3 b, size_t face) {
        EXPECT_TRUE(a.X == b.X && a.Y == b.Y && a.Z == b.Z) << what << " face " << face;
    };
    for (size_t j = 0; j < kept.size(); ++j) {
        const Vec3 n = faceNormal(m.Faces[j]);
        same(kept[j].Face, n, j);
        same(kept[j].A, blendedShadingNormal(settings, n, corners[j].A), j);
        same(kept[j].B, blendedShadingNormal(settings, n, corners[j].B), j);
        same(kept[j].C, blendedShadingNormal(settings, n, corners[j].C), j);
    }
}

TEST_F(SmoothNormalsTest, KeptBlendFollowsTheSettingsAndARebuiltMesh) {
    static Mesh m;
    m = makeRevolvedMesh({{0.3, 0}, {0.35, 0.4}, {0.2, 0.9}}, 10);
    settings.ShadingStyle = Shading::Smoothed;
    struct Step {
        const char* What;
        Shading Style;
        int64_t Amount;
        int Segments;  // rebuilds the mesh in place when it differs from the last step's
    };
    const Step steps[] = {
        {"full smoothing", Shading::Smoothed, 100, 10},
        {"half smoothing", Shading::Smoothed, 50, 10},
        {"no smoothing", Shading::Smoothed, 0, 10},
        {"faceted style", Shading::Faceted, 60, 10},
        {"smoothed again", Shading::Smoothed, 60, 10},
        {"rebuilt at more segments", Shading::Smoothed, 60, 15},
        {"rebuilt back", Shading::Smoothed, 60, 10},
    };
    int segments = 10;
    for (const Step& step : steps) {
        settings.ShadingStyle = step.Style;
        settings.SmoothingAmount = step.Amount;
        if (step.Segments != segments) {
            m = makeRevolvedMesh({{0.3, 0}, {0.35, 0.4}, {0.2, 0.9}}, step.Segments);
            segments = step.Segments;
        }
        expectBlendOfTheMomentFor(caches, settings, m, step.What);
    }
    // Unchanged, the blend is kept rather than made again.
    EXPECT_EQ(smoothedFaceNormalsForMesh(caches, settings, &m).data(),
              smoothedFaceNormalsForMesh(caches, settings, &m).data());
    static const Mesh faceless;
    EXPECT_TRUE(smoothedFaceNormalsForMesh(caches, settings, &faceless).empty());
    EXPECT_TRUE(smoothedFaceNormalsForMesh(caches, settings, nullptr).empty());
}

}  // namespace
