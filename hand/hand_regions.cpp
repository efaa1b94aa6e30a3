/*
 * Sorts a vertex into thumb, finger or palm by comparing its x and y alone with fixed limits,
 * never its z.
 */
#include "hand/hand_regions.h"

namespace {

constexpr double kThumbMinX = 0.28;
constexpr double kThumbMinY = -0.22;
constexpr double kThumbMaxY = 0.6;
constexpr double kFingerSplitY = 0.18;
constexpr double kKnuckleLineY = -0.02;
// Column boundaries between the four fingers, from the little finger towards the thumb.
constexpr double kFingerColumnEnds[3] = {-0.21, -0.055, 0.11};

}  // namespace

bool isAnatomicalThumb(double x, double y) {
    return x > kThumbMinX && y > kThumbMinY && y < kThumbMaxY;
}

int anatomicalFingerIndex(double x, double y) {
    if (y < kFingerSplitY) return kNoFinger;
    // This test must precede the loop, which would count the thumb as finger 3: x 0.3 gives none
    // at y 0.5, but 3 at y 0.7.
    if (x > kThumbMinX && y < kThumbMaxY) return kNoFinger;
    for (int finger = 0; finger < 3; ++finger) {
        if (x < kFingerColumnEnds[finger]) return finger;
    }
    return 3;
}

bool handVertexIsDigit(double x, double y) {
    return isAnatomicalThumb(x, y) || y > kKnuckleLineY;
}
