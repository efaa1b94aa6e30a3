// Divides the hand model into thumb, fingers and palm by a vertex's rest position. Used by the
// pose fitting and the digit seating, and by the generator of the hand tables to check its layout.
// Inline: the fitting asks these for every vertex a few dozen times per pose.
#pragma once

// Returned by anatomicalFingerIndex for a vertex on no finger.
constexpr int kNoFinger = -1;

namespace hand_regions {

constexpr double kThumbMinX = 0.28;
constexpr double kThumbMinY = -0.22;
constexpr double kThumbMaxY = 0.6;
constexpr double kFingerSplitY = 0.18;
constexpr double kKnuckleLineY = -0.02;
// Column boundaries between the four fingers, from the little finger towards the thumb.
constexpr double kFingerColumnEnds[3] = {-0.21, -0.055, 0.11};

}  // namespace hand_regions

// x > 0.28 and -0.22 < y < 0.6.
inline bool isAnatomicalThumb(double x, double y) {
    using namespace hand_regions;
    return x > kThumbMinX && y > kThumbMinY && y < kThumbMaxY;
}

// 0 (farthest from the thumb) to 3 (beside it), or kNoFinger below the finger split at y 0.18
// and in the thumb's column.
inline int anatomicalFingerIndex(double x, double y) {
    using namespace hand_regions;
    if (y < kFingerSplitY) return kNoFinger;
    if (x > kThumbMinX && y < kThumbMaxY) return kNoFinger;
    for (int finger = 0; finger < 3; ++finger) {
        if (x < kFingerColumnEnds[finger]) return finger;
    }
    return 3;
}

// The thumb, the fingers and the upper palm that bends with them (y > -0.02).
inline bool handVertexIsDigit(double x, double y) {
    return isAnatomicalThumb(x, y) || y > hand_regions::kKnuckleLineY;
}
