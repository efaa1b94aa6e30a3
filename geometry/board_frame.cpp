/*
 * Builds the board's outline as loose line segments from three squares centred on the z axis: the
 * slab's top at height 0, its bottom below, and a slightly larger outline raised 0.035 above the
 * top.
 */
#include "geometry/board_frame.h"

#include <array>

namespace {

constexpr double kBoardHalf = 4.0;
constexpr double kSlabDepth = -0.22;
constexpr double kOuterHalf = 4.12;
constexpr double kOuterHeight = 0.035;

// Corners (-s,-s), (s,-s), (s,s), (-s,s) at height z.
std::array<Vec3, 4> squareCorners(double s, double z) {
    return {{{-s, -s, z}, {s, -s, z}, {s, s, z}, {-s, s, z}}};
}

}  // namespace

std::vector<Segment> makeBoardFrame() {
    const auto top = squareCorners(kBoardHalf, 0);
    const auto bottom = squareCorners(kBoardHalf, kSlabDepth);
    const auto outer = squareCorners(kOuterHalf, kOuterHeight);
    std::vector<Segment> segments;
    segments.reserve(16);
    for (int k = 0; k < 4; ++k) {
        // Corners follow one another around the square, so wrapping 3 to 0 closes it.
        int next = (k + 1) % 4;
        segments.push_back({top[k], top[next]});
        segments.push_back({bottom[k], bottom[next]});
        segments.push_back({top[k], bottom[k]});
    }
    for (int k = 0; k < 4; ++k)
        segments.push_back({outer[k], outer[(k + 1) % 4]});
    return segments;
}
