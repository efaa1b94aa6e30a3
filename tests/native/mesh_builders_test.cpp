// The turned bodies and the primitive solids: counts, the order of segments and faces, and
// outward winding.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/piece_meshes.h"
#include "geometry/primitives.h"
#include "geometry/revolved.h"
#include "geometry/scalar.h"

namespace {

void expectVec(Vec3 actual, Vec3 expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

Vec3 centroid(const Triangle& t) {
    return mul(add(add(t.A, t.B), t.C), 1.0 / 3);
}

// Six times the enclosed volume for a closed outward surface: positive when wound outward.
double signedVolume6(const std::vector<Triangle>& faces) {
    double v = 0;
    for (const Triangle& t : faces)
        v += dot(t.A, cross(t.B, t.C));
    return v;
}

TEST(RevolvedMesh, PawnAtLowDetailCountsAndOrder) {
    Mesh m = makeRevolvedMesh(pawnProfile(), 8);
    ASSERT_EQ(m.Segments.size(), 144u);  // 9 full rings of 8, then 9 bands of 8 meridians
    ASSERT_EQ(m.Faces.size(), 144u);     // 8 full bands of 16, the tip band of 8, bottom cap 8
    EXPECT_TRUE(m.WireSegments.empty());
    EXPECT_TRUE(m.FragFaces.empty());

    // Rings first: ring 0 starts on +x and runs counter-clockwise seen from above.
    const double c = std::cos(kPi / 4) * 0.2, s = std::sin(kPi / 4) * 0.2;
    expectVec(m.Segments[0].A, {0.2, 0, 0});
    expectVec(m.Segments[0].B, {c, s, 0});
    expectVec(m.Segments[7].B, {0.2, 0, 0});
    // Then the meridians, the first from ring 0 to ring 1 at j = 0.
    expectVec(m.Segments[72].A, {0.2, 0, 0});
    expectVec(m.Segments[72].B, {0.265, 0, 0.05});
    // The band to the tip ends on the axis point.
    expectVec(m.Segments[143].B, {0, 0, 0.92});

    // Faces: the lowest band's first quad, the tip band, then the bottom cap facing down.
    expectVec(m.Faces[0].A, {0.2, 0, 0});
    expectVec(m.Faces[0].B, {c, s, 0});
    expectVec(m.Faces[0].C, {0.265 * std::cos(kPi / 4), 0.265 * std::sin(kPi / 4), 0.05});
    expectVec(m.Faces[128].C, {0, 0, 0.92});
    for (size_t i = 136; i < 144; ++i) {
        expectVec(m.Faces[i].A, {0, 0, 0});
        expectVec(faceNormal(m.Faces[i]), {0, 0, -1});
    }
}

TEST(RevolvedMesh, BandsFaceAwayFromTheAxisAndTheBodyIsClosedOutward) {
    for (int n : {8, 10, 15}) {
        for (const Profile& profile : {pawnProfile(), rookProfile(), queenProfile()}) {
            Mesh m = makeRevolvedMesh(profile, n);
            for (const Triangle& t : m.Faces) {
                const Vec3 nrm = faceNormal(t), c = centroid(t);
                if (std::fabs(nrm.Z) > 0.999) continue;  // a cap
                EXPECT_GT(nrm.X * c.X + nrm.Y * c.Y, 0) << "n=" << n;
            }
            EXPECT_GT(signedVolume6(m.Faces), 0);
        }
    }
}

TEST(RevolvedMesh, TopCapFacesUpAndCountsFollowTheRule) {
    Mesh m = makeRevolvedMesh(rookProfile(), 10);  // 9 full rings
    EXPECT_EQ(m.Segments.size(), 10u * 9 + 10u * 8);
    ASSERT_EQ(m.Faces.size(), 2u * 10 * 8 + 2u * 10);
    expectVec(faceNormal(m.Faces.back()), {0, 0, 1});
    expectVec(m.Faces.back().A, {0, 0, 0.94});
}

TEST(RevolvedMesh, SinglePointEmptyProfileAndTheAxisThreshold) {
    Mesh one = makeRevolvedMesh({{0.5, 1}}, 6);
    EXPECT_EQ(one.Segments.size(), 6u);
    ASSERT_EQ(one.Faces.size(), 12u);
    expectVec(faceNormal(one.Faces[0]), {0, 0, -1});
    expectVec(faceNormal(one.Faces[6]), {0, 0, 1});
    for (const Triangle& t : one.Faces)
        EXPECT_EQ(t.A.Z, 1);

    Mesh empty = makeRevolvedMesh({}, 8);
    EXPECT_TRUE(empty.Segments.empty());
    EXPECT_TRUE(empty.Faces.empty());

    // 1e-4 lies on the axis: one point, no ring segments, no bottom cap.
    Mesh onAxis = makeRevolvedMesh({{1e-4, 0}, {0.3, 1}}, 8);
    EXPECT_EQ(onAxis.Segments.size(), 8u + 8u);
    EXPECT_EQ(onAxis.Faces.size(), 8u + 8u);
    expectVec(onAxis.Faces[0].A, {0, 0, 0});
    Mesh offAxis = makeRevolvedMesh({{1.01e-4, 0}, {0.3, 1}}, 8);
    EXPECT_EQ(offAxis.Segments.size(), 8u + 8u + 8u);
    EXPECT_EQ(offAxis.Faces.size(), 16u + 8u + 8u);
}

TEST(Ellipsoid, CountsRaisedMinimumsAndTheSouthPoleFirst) {
    struct Case {
        int stacks, slices;
        size_t faces, segments;
    } cases[] = {{4, 10, 60, 80}, {2, 10, 40, 60}, {4, 5, 36, 48}, {5, 10, 80, 100}};
    for (const Case& c : cases) {
        Mesh m = makeEllipsoidMesh(c.stacks, c.slices, 0, 0, 0, 1, 1, 1);
        EXPECT_EQ(m.Faces.size(), c.faces) << c.stacks << "x" << c.slices;
        EXPECT_EQ(m.Segments.size(), c.segments) << c.stacks << "x" << c.slices;
    }
    Mesh m = makeEllipsoidMesh(4, 10, 1, 2, 3, 0.5, 0.4, 0.2);
    // Band 0 has only its upper triangle (b, c, d), whose corner b sits on the south pole.
    expectVec(m.Faces[0].A, {1, 2, 3 - 0.2});
    for (const Triangle& t : m.Faces) {
        const Vec3 c = cross(sub(t.B, t.A), sub(t.C, t.A));
        EXPECT_GT(length(c), 1e-6);  // no triangle collapses onto a pole
        const Vec3 out = sub(centroid(t), Vec3{1, 2, 3});
        EXPECT_GT(dot(c, out), 0);
    }
    // The first ring segment is of practically zero length at the pole.
    EXPECT_LT(length(sub(m.Segments[0].B, m.Segments[0].A)), 1e-12);
}

TEST(AnnularTurret, CountsAndTheMinimumOfTwoSegments) {
    Mesh three = makeAnnularTurret(3, 1, 2, 0, 1, 0, 0.6);
    EXPECT_EQ(three.Faces.size(), 22u);
    EXPECT_EQ(three.Segments.size(), 44u);
    Mesh one = makeAnnularTurret(1, 1, 2, 0, 1, 0, 0.6);
    Mesh two = makeAnnularTurret(2, 1, 2, 0, 1, 0, 0.6);
    ASSERT_EQ(one.Faces.size(), 16u);
    ASSERT_EQ(one.Segments.size(), 32u);
    for (size_t i = 0; i < one.Faces.size(); ++i)
        expectVec(one.Faces[i].B, two.Faces[i].B);
    // The quad outline follows its corners: oB[0] -> oB[1] -> oT[1] -> oT[0] -> oB[0].
    expectVec(three.Segments[0].A, {std::cos(-0.3) * 2, std::sin(-0.3) * 2, 0});
    expectVec(three.Segments[3].B, three.Segments[0].A);
}

TEST(AnnularTurret, EveryFaceTurnsAwayFromTheBlock) {
    const double centre = 0.7, width = 0.5;
    Mesh m = makeAnnularTurret(3, 1, 2, 0, 1, centre, width);
    const double first = centre - width / 2, last = centre + width / 2;
    for (size_t q = 0; q < m.Faces.size(); q += 2) {
        const Vec3 n = faceNormal(m.Faces[q]);
        expectVec(faceNormal(m.Faces[q + 1]), n);  // both halves of a quad agree
        const Vec3 c =
            mul(add(add(m.Faces[q].A, m.Faces[q].B), add(m.Faces[q].C, m.Faces[q + 1].C)),
                0.25);  // the quad's centre
        const size_t quad = q / 2;
        const double a = std::atan2(c.Y, c.X);
        Vec3 expected;
        if (quad < 9 && quad % 3 == 0) expected = {std::cos(a), std::sin(a), 0};    // outer
        if (quad < 9 && quad % 3 == 1) expected = {-std::cos(a), -std::sin(a), 0};  // inner
        if (quad < 9 && quad % 3 == 2) expected = {0, 0, 1};                        // top
        if (quad == 9) expected = {std::sin(first), -std::cos(first), 0};
        if (quad == 10) expected = {-std::sin(last), std::cos(last), 0};
        expectVec(n, expected, 1e-9);
    }
}

TEST(Box, FaceOrderNormalsAndEdges) {
    Mesh m = makeBoxMesh(-1, -1, -1, 1, 1, 1);
    ASSERT_EQ(m.Faces.size(), 12u);
    ASSERT_EQ(m.Segments.size(), 12u);
    expectVec(m.Faces[0].A, {-1, -1, -1});
    expectVec(m.Faces[0].B, {-1, 1, -1});
    expectVec(m.Faces[0].C, {1, 1, -1});
    const Vec3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
    for (int f = 0; f < 6; ++f) {
        expectVec(faceNormal(m.Faces[2 * f]), normals[f]);
        expectVec(faceNormal(m.Faces[2 * f + 1]), normals[f]);
    }
    // Bottom ring, top ring, then the verticals from V0.
    expectVec(m.Segments[0].B, {1, -1, -1});
    expectVec(m.Segments[7].A, {-1, 1, 1});
    expectVec(m.Segments[8].A, {-1, -1, -1});
    expectVec(m.Segments[8].B, {-1, -1, 1});
    expectVec(m.Segments[11].A, {-1, 1, -1});
}

TEST(SquarePyramid, CornersCountsAndWinding) {
    const double h = 0.5;
    Mesh m = makeSquarePyramid(1, 2, 3, h, 4, 0);
    ASSERT_EQ(m.Faces.size(), 6u);
    ASSERT_EQ(m.Segments.size(), 8u);
    expectVec(m.Segments[0].A, {1 + h, 2 + h, 3});
    expectVec(m.Segments[1].B, {1, 2, 4});
    for (int k = 0; k < 4; ++k) {
        const Vec3 out = sub(centroid(m.Faces[k]), Vec3{1, 2, 3.5});
        EXPECT_GT(dot(faceNormal(m.Faces[k]), out), 0);
    }
    expectVec(faceNormal(m.Faces[4]), {0, 0, -1});
    expectVec(faceNormal(m.Faces[5]), {0, 0, -1});
    EXPECT_GT(signedVolume6(makeSquarePyramid(0, 0, 0, h, 1, 0.3).Faces), 0);
}

}  // namespace
