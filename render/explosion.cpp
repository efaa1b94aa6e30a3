#include "render/explosion.h"

#include <cmath>

namespace {

constexpr double kMinRise = 0.35;  // every fragment rises at least this much before normalising
constexpr double kRiseSpread = 0.75;
constexpr double kDegenerateLength = 1e-9;

}  // namespace

Vec3 fragmentDirection(int pieceIndex, int fragmentIndex) {
    // The products are taken in integers, then converted: the pattern depends on them exactly.
    const long long a = pieceIndex;
    const long long b = fragmentIndex;
    const double x = std::sin(static_cast<double>(131 * a + 47 * b + 272) * 1.731);
    const double y = std::sin(2.113 * static_cast<double>(83 * a + 61 * b + 1252));
    const double z =
        kMinRise +
        kRiseSpread * std::fabs(std::sin(0.913 * static_cast<double>(59 * a + 97 * b + 392)));
    const Vec3 v{x, y, z};
    const double len = length(v);
    if (len < kDegenerateLength) return {0, 0, 0};
    return {x / len, y / len, z / len};
}
