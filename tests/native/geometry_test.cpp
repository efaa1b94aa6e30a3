// Vectors, indexed tables, mesh accessors and the board frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/board_frame.h"
#include "geometry/scalar.h"
#include "geometry/vec.h"

namespace {

// Checks the geometry helpers on inputs small enough to work out by hand. Vectors are compared one
// coordinate at a time within an absolute tolerance, while list sizes and the choice of list are
// compared exactly. The index tests share the corners of a unit square, whose two triangles meet
// along the diagonal 1-2. Several checks pin the order of a result as well as its content, so
// reordering the output breaks them.
void expectVec(Vec3 actual, Vec3 expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

TEST(Vectors, NormalizeGivesZeroBelowTheThreshold) {
    expectVec(normalize({0, 0, 0}), {0, 0, 0});
    // A length of 5e-10 counts as zero, so tiny vectors are not blown up into arbitrary
    // directions.
    expectVec(normalize({5e-10, 0, 0}), {0, 0, 0});
    expectVec(normalize({0, 0, 2}), {0, 0, 1});
    expectVec(cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1});
    // The factor is not limited to 0..1: at 1.5 the result runs past the end point, 2 * 1.5 = 3.
    expectVec(lerp3({0, 0, 0}, {2, 4, 6}, 1.5), {3, 6, 9});
}

TEST(Scalars, ClampPassesNanAndSmootherIsQuintic) {
    EXPECT_TRUE(std::isnan(clamp(std::nan(""), 0, 1)));
    EXPECT_EQ(clamp(-1, 0, 1), 0);
    EXPECT_EQ(clamp(2, 0, 1), 1);
    EXPECT_EQ(smoother(-0.5), 0);
    EXPECT_EQ(smoother(1.5), 1);
    EXPECT_DOUBLE_EQ(smoother(0.5), 0.5);
    // 6t^5 - 15t^4 + 10t^3 at 0.25 is 0.015625 * 6.625. The cubic 3t^2 - 2t^3 would give 0.15625,
    // so this value tells the two apart.
    EXPECT_NEAR(smoother(0.25), 0.103515625, 1e-15);
}

std::vector<Vec3> fourPoints() {
    return {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
}

TEST(IndexedTables, SegmentsAreUniqueInFirstAppearanceOrder) {
    auto v = fourPoints();
    auto one = buildIndexedSegments(v, {{0, 1, 2}});
    ASSERT_EQ(one.size(), 3u);
    // The closing edge 2-0 comes out as 0-2.
    expectVec(one[2].A, v[0]);
    expectVec(one[2].B, v[2]);

    auto two = buildIndexedSegments(v, {{0, 1, 2}, {2, 1, 3}});
    ASSERT_EQ(two.size(), 5u);
    // The shared edge 1-2 appears once; later edges run from the lower index to the higher.
    expectVec(two[3].A, v[1]);
    expectVec(two[3].B, v[3]);
    expectVec(two[4].A, v[2]);
    expectVec(two[4].B, v[3]);
}

TEST(IndexedTables, RepeatedAndOutOfRangeIndices) {
    auto v = fourPoints();
    // Edge 0-0 is dropped and 1-0 repeats 0-1, which leaves one segment.
    EXPECT_EQ(buildIndexedSegments(v, {{0, 0, 1}}).size(), 1u);
    EXPECT_EQ(buildIndexedFaces(v, {{0, 0, 1}}).size(), 1u);  // zero area, still a face
    EXPECT_EQ(buildIndexedFaces(v, {{0, 1, 4}}).size(), 0u);
    // Each edge is judged by its own two indices, whereas a face needs all three in range.
    auto segs = buildIndexedSegments(v, {{0, 1, 4}, {-1, 2, 3}});
    ASSERT_EQ(segs.size(), 2u);  // only 0-1 and 2-3 are in range
    expectVec(segs[1].A, v[2]);
}

TEST(Meshes, AccessorsFallBackAndMergeKeepsOptionalLists) {
    Mesh a;
    a.Segments = {{{0, 0, 0}, {1, 0, 0}}};
    a.Faces = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
    // Comparing addresses shows that the accessor returns the mesh's own list and not a copy.
    EXPECT_EQ(&meshWireSegments(&a), &a.Segments);
    EXPECT_EQ(&meshFragFaces(&a), &a.Faces);
    EXPECT_TRUE(meshWireSegments(nullptr).empty());
    EXPECT_TRUE(meshFragFaces(nullptr).empty());
    a.WireSegments = {{{0, 0, 0}, {0, 0, 1}}};
    EXPECT_EQ(&meshWireSegments(&a), &a.WireSegments);

    Mesh b = a;
    mergeMesh(b, a);
    EXPECT_EQ(b.Segments.size(), 2u);
    EXPECT_EQ(b.Faces.size(), 2u);
    // Still the one segment copied from a: merging extends Segments and Faces but leaves this list
    // alone.
    EXPECT_EQ(b.WireSegments.size(), 1u);
    EXPECT_TRUE(b.FragFaces.empty());
}

TEST(BoardFrame, SixteenSegmentsInOrder) {
    auto f = makeBoardFrame();
    ASSERT_EQ(f.size(), 16u);
    expectVec(f[0].A, {-4, -4, 0});
    expectVec(f[0].B, {4, -4, 0});
    // Starts at the same corner as segment 0 and drops 0.22 straight down.
    expectVec(f[2].A, {-4, -4, 0});
    expectVec(f[2].B, {-4, -4, -0.22});
    expectVec(f[15].A, {-4.12, 4.12, 0.035});
    expectVec(f[15].B, {-4.12, -4.12, 0.035});
    // The outer outline does not touch the slab.
    for (int i = 12; i < 16; ++i) {
        // The larger coordinate being 4.12 puts each start on a square 0.12 outside the slab's
        // edge at 4.
        EXPECT_NEAR(std::max(std::fabs(f[i].A.X), std::fabs(f[i].A.Y)), 4.12, 1e-12);
        EXPECT_NEAR(f[i].A.Z, 0.035, 1e-12);
    }
}

}  // namespace
