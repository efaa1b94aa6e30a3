// Fragment directions of the capture burst: fixed per piece and fragment, unit, always rising.
#include <gtest/gtest.h>

#include <cmath>

#include "render/explosion.h"

namespace {

TEST(FragmentDirection, KnownValues) {
    struct Case {
        int Piece;
        int Fragment;
        Vec3 Dir;
    };
    const Case cases[] = {
        {0, 0, {-0.5576774661260802, 0.3554248735776605, 0.7501126602167828}},
        {28, 17, {-0.3645082795650448, 0.6623654413814067, 0.6545271088290733}},
    };
    for (const Case& c : cases) {
        const Vec3 d = fragmentDirection(c.Piece, c.Fragment);
        EXPECT_NEAR(d.X, c.Dir.X, 1e-12);
        EXPECT_NEAR(d.Y, c.Dir.Y, 1e-12);
        EXPECT_NEAR(d.Z, c.Dir.Z, 1e-12);
    }
}

TEST(FragmentDirection, UnitAndRisingForEveryPieceAndFragment) {
    // Before normalising z >= 0.35 while |x|, |y| <= 1 and z <= 1.1, so the unit z stays
    // above 0.35 / sqrt(1 + 1 + 1.21).
    const double minZ = 0.35 / std::sqrt(3.21);
    for (int piece = 0; piece < 32; ++piece) {
        for (int fragment = 0; fragment < 2000; ++fragment) {
            const Vec3 d = fragmentDirection(piece, fragment);
            ASSERT_NEAR(length(d), 1, 1e-12) << piece << " " << fragment;
            ASSERT_GE(d.Z, minZ) << piece << " " << fragment;
        }
    }
    const Vec3 a = fragmentDirection(3, 10), b = fragmentDirection(3, 10);
    EXPECT_EQ(a.X, b.X);
    const Vec3 other = fragmentDirection(4, 10);
    EXPECT_NE(a.X, other.X);
}

}  // namespace
