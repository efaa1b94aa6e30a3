// The anatomical hand tables: sizes, one outward-wound surface open at the forearm, the frame's
// extents, and the region layout and landmarks the pose fitting relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "hand/hand_model.h"
#include "hand/hand_regions.h"

namespace {

struct Extent {
    Vec3 Low = {1e9, 1e9, 1e9};
    Vec3 High = {-1e9, -1e9, -1e9};
    int Count = 0;
    double MeanZ = 0;

    void add(Vec3 p) {
        Low = {std::min(Low.X, p.X), std::min(Low.Y, p.Y), std::min(Low.Z, p.Z)};
        High = {std::max(High.X, p.X), std::max(High.Y, p.Y), std::max(High.Z, p.Z)};
        MeanZ = (MeanZ * Count + p.Z) / (Count + 1);
        ++Count;
    }
};

template <typename Select>
Extent extentOf(Select select) {
    Extent e;
    for (Vec3 v : anatomicalHandVertices) {
        if (select(v)) e.add(v);
    }
    return e;
}

TEST(HandModel, EveryIndexIsValidAndEveryVertexUsed) {
    ASSERT_EQ(anatomicalHandVertices.size(), 552u);
    ASSERT_EQ(anatomicalHandTriangles.size(), 1092u);
    std::vector<int> uses(anatomicalHandVertices.size(), 0);
    for (const IndexTriple& t : anatomicalHandTriangles) {
        for (int i : t) {
            ASSERT_GE(i, 0);
            ASSERT_LT(i, 552);
            ++uses[i];
        }
        EXPECT_TRUE(t[0] != t[1] && t[1] != t[2] && t[0] != t[2]);
    }
    EXPECT_EQ(std::count(uses.begin(), uses.end(), 0), 0);
}

TEST(HandModel, IsOneSurfaceOpenOnlyAtTheForearmEndAndWoundOutward) {
    std::map<std::pair<int, int>, int> directed;
    for (const IndexTriple& t : anatomicalHandTriangles) {
        for (int e = 0; e < 3; ++e)
            ++directed[{t[e], t[(e + 1) % 3]}];
    }
    int open = 0;
    std::map<int, int> openStarts;
    Vec3 openCentre = {};
    for (const auto& [edge, count] : directed) {
        EXPECT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second;
        if (directed.count({edge.second, edge.first})) continue;
        ++open;
        ++openStarts[edge.first];
        Vec3 a = anatomicalHandVertices[edge.first];
        EXPECT_LT(a.Y, -0.95);  // only the forearm's end is open
        openCentre = add(openCentre, a);
    }
    EXPECT_EQ(open, 10);
    EXPECT_EQ(openStarts.size(), 10u);  // a single loop through ten vertices
    long edges = (3 * 1092 + open) / 2;
    EXPECT_EQ(552 - edges + 1092, 1);  // a disk: no handles, no separate pieces

    // Signed volume seen from the middle of the opening: positive when wound outward.
    openCentre = mul(openCentre, 1.0 / open);
    double volume = 0;
    for (const IndexTriple& t : anatomicalHandTriangles) {
        Vec3 a = sub(anatomicalHandVertices[t[0]], openCentre);
        Vec3 b = sub(anatomicalHandVertices[t[1]], openCentre);
        Vec3 c = sub(anatomicalHandVertices[t[2]], openCentre);
        volume += dot(a, cross(b, c)) / 6;
    }
    EXPECT_GT(volume, 0.1);
}

TEST(HandModel, SpansTheHandFrame) {
    Extent all = extentOf([](Vec3) { return true; });
    EXPECT_GE(all.Low.X, -0.3775851);
    EXPECT_LE(all.High.X, 0.53907);
    EXPECT_GE(all.Low.Z, -0.1749434);
    EXPECT_LE(all.High.Z, 0.2287123);
    EXPECT_NEAR(all.Low.Y, -0.9993467, 1e-7);  // the forearm stub
    EXPECT_NEAR(all.High.Y, 1.0, 0.001);       // the middle finger's tip
}

TEST(HandModel, FingersStandInTheirColumnsWithBelievableLengths) {
    // Tips of the little, ring, middle and index fingers: short of a flat hand's proportions,
    // so that curled and seated they end on the piece's surface.
    const double tips[4] = {0.867, 0.92, 1.0, 0.92};
    const double columnLow[4] = {-0.36, -0.21, -0.055, 0.11};
    const double columnHigh[4] = {-0.21, -0.055, 0.11, 0.28};
    Extent thumb = extentOf([](Vec3 v) { return isAnatomicalThumb(v.X, v.Y); });
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(testing::Message() << "finger " << f);
        Extent e = extentOf([f](Vec3 v) { return anatomicalFingerIndex(v.X, v.Y) == f; });
        EXPECT_GE(e.Count, 40);
        EXPECT_NEAR(e.High.Y, tips[f], 0.005);
        EXPECT_GE(e.Low.X, columnLow[f]);
        EXPECT_LE(e.High.X, columnHigh[f]);
        EXPECT_GT(e.MeanZ, thumb.MeanZ);  // the thumb lies lower, on the palm side
        // Landmarks the seating measures: both inner joints and the tip pad.
        auto inBand = [f](double lo, double hi) {
            return extentOf([&](Vec3 v) {
                       return anatomicalFingerIndex(v.X, v.Y) == f && v.Y >= lo && v.Y <= hi;
                   })
                .Count;
        };
        EXPECT_GT(inBand(0.38, 0.46), 0);
        EXPECT_GT(inBand(0.67, 0.74), 0);
        EXPECT_GT(inBand(0.78, 2), 0);
    }
}

TEST(HandModel, ThumbIsOnePieceBesideThePalm) {
    Extent thumb = extentOf([](Vec3 v) { return isAnatomicalThumb(v.X, v.Y); });
    EXPECT_GE(thumb.Count, 40);
    // Nothing from an index finger or the palm strays into the thumb's column: its region
    // holds only the thumb, from its base beside the palm to its tip.
    EXPECT_GE(thumb.Low.Y, -0.1);
    EXPECT_LE(thumb.High.Y, 0.51);
    EXPECT_LE(thumb.High.X, 0.53907);
    EXPECT_LE(thumb.High.Z, 0.09);
    auto count = [](auto select) { return extentOf(select).Count; };
    EXPECT_GT(
        count([](Vec3 v) { return isAnatomicalThumb(v.X, v.Y) && v.X >= 0.3 && v.X <= 0.39; }), 0);
    EXPECT_GT(count([](Vec3 v) { return isAnatomicalThumb(v.X, v.Y) && v.X >= 0.48; }), 0);
    // The palm reaches the thumb's column only below the thumb.
    EXPECT_EQ(count([](Vec3 v) {
                  return v.X > 0.28 && v.Y > -0.22 && v.Y < 0.6 && !isAnatomicalThumb(v.X, v.Y);
              }),
              0);
}

TEST(HandModel, HasPalmWristAndForearm) {
    Extent upperPalm =
        extentOf([](Vec3 v) { return !isAnatomicalThumb(v.X, v.Y) && v.Y > -0.02 && v.Y < 0.18; });
    Extent lowerPalm = extentOf(
        [](Vec3 v) { return !isAnatomicalThumb(v.X, v.Y) && v.Y >= -0.25 && v.Y <= -0.02; });
    Extent forearm = extentOf([](Vec3 v) { return v.Y < -0.25; });
    EXPECT_GT(upperPalm.Count, 20);
    EXPECT_GT(lowerPalm.Count, 40);
    EXPECT_GT(forearm.Count, 100);
    // The palm has thickness and is wider than the wrist and forearm.
    EXPECT_GT(lowerPalm.High.Z - lowerPalm.Low.Z, 0.18);
    EXPECT_GT(lowerPalm.High.X - lowerPalm.Low.X, forearm.High.X - forearm.Low.X);
}

}  // namespace
