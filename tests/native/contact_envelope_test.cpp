// Contact envelopes: radius by height level and sector, the 5 x 5 lookup window and the filling
// of empty levels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/scalar.h"
#include "hand/contact_envelope.h"

namespace {

// A tiny triangle whose seven samples all fall in one cell: radius r, angle a, height z.
Triangle speck(double r, double angleDegrees, double z) {
    double a = angleDegrees * kDegree;
    Vec3 c = {r * std::cos(a), r * std::sin(a), z};
    return {c, add(c, {1e-5, 0, 0}), add(c, {0, 1e-5, 0})};
}

// Height 0 to 1 over 24 levels of 1/24 and 24 sectors of 15 degrees; bounds set by specks on
// the axis, so they add no radius.
Mesh framedMesh(std::initializer_list<Triangle> faces) {
    Mesh m;
    m.Faces = {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}};
    m.Faces.insert(m.Faces.end(), faces);
    return m;
}

double levelMiddle(int level) {
    return (level + 0.5) / 24;
}

TEST(ContactEnvelope, MissingEmptyAndFlatMeshesGiveAnEmptyEnvelope) {
    PieceContactEnvelope none = makePieceContactEnvelope(nullptr, 5, 100);
    EXPECT_EQ(none.HeightBins, 24);  // raised to at least 24
    EXPECT_EQ(none.AngleBins, 100);
    EXPECT_EQ(none.MinZ, std::numeric_limits<double>::infinity());
    EXPECT_EQ(none.MaxZ, -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(none.CellRadii.empty());
    EXPECT_TRUE(none.LevelRadii.empty());
    EXPECT_EQ(none.radiusAt(1, 0, 0.5), 0);

    Mesh empty;
    EXPECT_TRUE(makePieceContactEnvelope(&empty, 72, 48).CellRadii.empty());
    Mesh flat;
    flat.Faces = {speck(0.3, 0, 0.5)};
    flat.Faces[0].B.Z = 0.5;
    PieceContactEnvelope f = makePieceContactEnvelope(&flat, 72, 48);
    EXPECT_TRUE(f.CellRadii.empty());
    EXPECT_EQ(f.radiusAt(1, 0, 0.5), 0);
}

TEST(ContactEnvelope, SamplesCornersMidpointsAndCentroids) {
    // One upright triangle in the +x half-plane: corners at radius 0.3 (z 0), 0.2 (z 1) and
    // 0.1 (z 0); its midpoints and centroid fill levels 12 and 8.
    Mesh m;
    m.Faces = {{{0.3, 0, 0}, {0.2, 0, 1}, {0.1, 0, 0}}};
    PieceContactEnvelope e = makePieceContactEnvelope(&m, 24, 24);
    ASSERT_EQ(e.CellRadii.size(), 24u * 24u);
    EXPECT_EQ(e.MinZ, 0);
    EXPECT_EQ(e.MaxZ, 1);
    EXPECT_DOUBLE_EQ(e.LevelRadii[0], 0.3);
    EXPECT_DOUBLE_EQ(e.LevelRadii[8], 0.2);    // centroid at z 1/3
    EXPECT_DOUBLE_EQ(e.LevelRadii[12], 0.25);  // midpoint of the long edge at z 0.5
    // The top corner lands in the top level, not beyond it.
    EXPECT_DOUBLE_EQ(e.LevelRadii[23], 0.2);
    EXPECT_DOUBLE_EQ(e.CellRadii[23 * 24 + 0], 0.2);
    // Empty levels between two sampled ones are interpolated.
    EXPECT_DOUBLE_EQ(e.LevelRadii[4], 0.25);
    EXPECT_NEAR(e.LevelRadii[17], 0.25 + 5.0 / 11 * (0.2 - 0.25), 1e-15);
    EXPECT_EQ(e.CellRadii[4 * 24 + 0], 0);  // cells are never filled
    EXPECT_DOUBLE_EQ(e.radiusAt(1, 0, 1.0), 0.2);
    EXPECT_EQ(e.radiusAt(1, 0, 1.0000001), 0);
    EXPECT_EQ(e.radiusAt(1, 0, -1e-9), 0);
    EXPECT_EQ(e.radiusAt(1, 0, std::nan("")), 0);
}

TEST(ContactEnvelope, EmptyBottomLevelsCopyTheFirstSampledLevelAbove) {
    // The lowest corner lies on the axis, so level 0 samples nothing but radius 0.
    Mesh m;
    m.Faces = {{{0, 0, 0}, {0.2, 0, 1}, {0.4, 0, 1}}};
    PieceContactEnvelope e = makePieceContactEnvelope(&m, 24, 24);
    EXPECT_DOUBLE_EQ(e.LevelRadii[12], 0.2);
    EXPECT_DOUBLE_EQ(e.LevelRadii[0], 0.2);
    EXPECT_DOUBLE_EQ(e.LevelRadii[5], 0.2);
}

TEST(ContactEnvelope, RadiusLooksTwoCellsAroundAndFallsBackToTheLevel) {
    // Level 12, sector 0 holds 0.1; sector 12 of the same level holds 0.3, the level's radius.
    Mesh m = framedMesh({speck(0.1, 7.5, levelMiddle(12)), speck(0.3, 187.5, levelMiddle(12))});
    PieceContactEnvelope e = makePieceContactEnvelope(&m, 24, 24);
    struct Case {
        double AngleDegrees;
        int Level;
        double Radius;
    };
    const Case cases[] = {
        {7.5, 12, 0.1},   {37.5, 12, 0.1},  // two sectors away: still in the window
        {52.5, 12, 0.3},                    // three sectors away: the level's radius
        {337.5, 12, 0.1},                   // sector 22 wraps round to sector 0
        {322.5, 12, 0.3},                   // sector 21 does not
        {7.5, 14, 0.1},   {7.5, 10, 0.1},   // two levels up or down
        {7.5, 15, 0.3},                     // three levels up: the level radius
        {187.5, 13, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.AngleDegrees << " degrees, level " << c.Level);
        double a = c.AngleDegrees * kDegree;
        // Only the direction counts, not the length of (x, y).
        EXPECT_NEAR(e.radiusAt(std::cos(a), std::sin(a), levelMiddle(c.Level)), c.Radius, 1e-4);
        EXPECT_NEAR(e.radiusAt(5 * std::cos(a), 5 * std::sin(a), levelMiddle(c.Level)), c.Radius,
                    1e-4);
    }
}

}  // namespace
