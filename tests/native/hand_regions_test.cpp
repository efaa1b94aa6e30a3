// Hand regions: the exact comparisons that split the rest hand into thumb, fingers and palm.
#include <gtest/gtest.h>

#include "hand/hand_regions.h"

namespace {

struct RegionCase {
    double X;
    double Y;
    bool Thumb;
    int Finger;
    bool Digit;
};

TEST(HandRegions, BoundariesAreExact) {
    const RegionCase cases[] = {
        // Thumb: x > 0.28 strictly, -0.22 < y < 0.6 strictly.
        {0.28, 0.3, false, 3, true},
        {0.2800001, 0.3, true, kNoFinger, true},
        {0.3, -0.22, false, kNoFinger, false},
        {0.3, -0.2199, true, kNoFinger, true},
        {0.3, 0.59, true, kNoFinger, true},
        {0.3, 0.6, false, 3, true},
        // Fingers start at y 0.18, columns end at -0.21, -0.055 and 0.11.
        {0.0, 0.1799, false, kNoFinger, true},
        {0.0, 0.18, false, 2, true},
        {-0.2101, 0.5, false, 0, true},
        {-0.21, 0.5, false, 1, true},
        {-0.0551, 0.5, false, 1, true},
        {-0.055, 0.5, false, 2, true},
        {0.1099, 0.5, false, 2, true},
        {0.11, 0.5, false, 3, true},
        {-0.36, 1.0, false, 0, true},
        // The knuckle line: y -0.02 itself belongs to the palm.
        {0.0, -0.02, false, kNoFinger, false},
        {0.0, -0.0199, false, kNoFinger, true},
        {0.1, -0.6, false, kNoFinger, false},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.X << " y " << c.Y);
        EXPECT_EQ(isAnatomicalThumb(c.X, c.Y), c.Thumb);
        EXPECT_EQ(anatomicalFingerIndex(c.X, c.Y), c.Finger);
        EXPECT_EQ(handVertexIsDigit(c.X, c.Y), c.Digit);
    }
}

}  // namespace
