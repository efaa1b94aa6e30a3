// The anatomical hand tables: sizes, one outward-wound surface open at the forearm, the frame's
// extents, and the region layout and landmarks the pose fitting relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    // Tips of the little, ring, middle and index fingers: the middle finger longest, the ring
    // finger a little longer than the index finger, the little finger well short.
    const double tips[4] = {0.865, 0.965, 1.0, 0.955};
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
    // Its knuckle and tip joint, where the seating bends it.
    for (double joint : {0.126, 0.288}) {
        EXPECT_GT(count([joint](Vec3 v) {
                      return isAnatomicalThumb(v.X, v.Y) && std::fabs(v.Y - joint) <= 0.035;
                  }),
                  0)
            << joint;
    }
    // The palm reaches the thumb's column only below the thumb.
    EXPECT_EQ(count([](Vec3 v) {
                  return v.X > 0.28 && v.Y > -0.22 && v.Y < 0.6 && !isAnatomicalThumb(v.X, v.Y);
              }),
              0);
}

TEST(HandModel, RegionsHoldTheModelsVertexCounts) {
    struct Row {
        const char* Region;
        bool (*Holds)(Vec3);
        int Count;
    };
    const Row rows[] = {
        {"finger 0", [](Vec3 v) { return anatomicalFingerIndex(v.X, v.Y) == 0; }, 46},
        {"finger 1", [](Vec3 v) { return anatomicalFingerIndex(v.X, v.Y) == 1; }, 59},
        {"finger 2", [](Vec3 v) { return anatomicalFingerIndex(v.X, v.Y) == 2; }, 57},
        {"finger 3", [](Vec3 v) { return anatomicalFingerIndex(v.X, v.Y) == 3; }, 68},
        {"thumb", [](Vec3 v) { return isAnatomicalThumb(v.X, v.Y); }, 59},
        {"palm above the knuckle line",
         [](Vec3 v) {
             return !isAnatomicalThumb(v.X, v.Y) && anatomicalFingerIndex(v.X, v.Y) == kNoFinger &&
                    v.Y > -0.02;
         },
         35},
        {"palm below it",
         [](Vec3 v) { return !isAnatomicalThumb(v.X, v.Y) && v.Y >= -0.25 && v.Y <= -0.02; }, 58},
        {"forearm", [](Vec3 v) { return v.Y < -0.25; }, 170},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Region);
        EXPECT_EQ(extentOf(r.Holds).Count, r.Count);
    }
}

TEST(HandModel, FingerTipsAreRoundedPadsUnderAFlatNail) {
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(testing::Message() << "finger " << f);
        auto onFinger = [f](Vec3 v) { return anatomicalFingerIndex(v.X, v.Y) == f; };
        Extent finger = extentOf(onFinger);
        // The end is blunt: several vertices share the last 0.035 of the finger's length, and
        // the end is narrower than the pad below it but no point.
        Extent end = extentOf([&](Vec3 v) { return onFinger(v) && v.Y > finger.High.Y - 0.035; });
        Extent pad = extentOf([&](Vec3 v) {
            return onFinger(v) && v.Y > finger.High.Y - 0.1 && v.Y <= finger.High.Y - 0.035;
        });
        EXPECT_GE(end.Count, 4);
        EXPECT_LT(end.High.X - end.Low.X, pad.High.X - pad.Low.X);
        EXPECT_GT(end.High.X - end.Low.X, 0.4 * (pad.High.X - pad.Low.X));
        // The pad hangs lower below the finger's axis than the nail rises above it.
        double axisZ = 0.5 * (pad.High.Z + pad.Low.Z);
        Extent nail = extentOf(
            [&](Vec3 v) { return onFinger(v) && v.Y > finger.High.Y - 0.1 && v.Z > axisZ; });
        EXPECT_LT(nail.High.Z - nail.Low.Z, axisZ - pad.Low.Z);
    }
}

TEST(HandModel, FingersTaperFromTheKnucklesAndTheIndexFingerSwellsAtItsJoints) {
    // Width of a finger's vertices in a band of rest heights.
    auto width = [](int f, double lo, double hi) {
        Extent e = extentOf(
            [&](Vec3 v) { return anatomicalFingerIndex(v.X, v.Y) == f && v.Y >= lo && v.Y <= hi; });
        return e.High.X - e.Low.X;
    };
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(testing::Message() << "finger " << f);
        EXPECT_GT(width(f, 0.38, 0.43), width(f, 0.68, 0.74));
    }
    // The index finger's middle phalanx is waisted between its joints.
    EXPECT_LT(width(3, 0.5, 0.6), width(3, 0.38, 0.43));
    EXPECT_LT(width(3, 0.5, 0.6), width(3, 0.68, 0.74));
    // The little finger is the slenderest, the middle finger the broadest.
    EXPECT_LT(width(0, 0.38, 0.43), width(1, 0.38, 0.43));
    EXPECT_LT(width(1, 0.38, 0.43), width(2, 0.38, 0.43));
}

TEST(HandModel, KnucklesAndTheBallOfTheThumbStandOut) {
    // Along the back of the knuckle ring each finger's knuckle is a crest between two valleys:
    // four vertices stand higher than both their neighbours.
    std::vector<Vec3> back;
    for (Vec3 v : anatomicalHandVertices) {
        if (std::fabs(v.Y - 0.02) < 1e-9 && v.Z > 0) back.push_back(v);
    }
    std::sort(back.begin(), back.end(), [](Vec3 a, Vec3 b) { return a.X < b.X; });
    ASSERT_GE(back.size(), 12u);
    int crests = 0;
    for (size_t i = 1; i + 1 < back.size(); ++i)
        crests += back[i].Z > back[i - 1].Z && back[i].Z > back[i + 1].Z;
    EXPECT_EQ(crests, 4);
    // The palm's front under the thumb lies deeper than its hollow middle.
    Extent thenar = extentOf(
        [](Vec3 v) { return v.X > 0.12 && v.X <= 0.28 && v.Y > -0.2 && v.Y < -0.05 && v.Z < 0; });
    Extent hollow = extentOf(
        [](Vec3 v) { return v.X > -0.12 && v.X < 0.02 && v.Y > -0.2 && v.Y < -0.05 && v.Z < 0; });
    EXPECT_LT(thenar.Low.Z, hollow.Low.Z - 0.04);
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
