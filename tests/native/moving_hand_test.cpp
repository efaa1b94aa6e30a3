// The moving hand's values per game phase, its pose choice, its placement at the piece and its
// material, read from hand-set settings, game state and pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chess/game.h"
#include "geometry/scalar.h"
#include "hand/grip_targets.h"
#include "hand/hand_pose.h"
#include "hand/moving_hand.h"
#include "scene/scene.h"
#include "settings/settings.h"

namespace {

constexpr double kGripSlide = 0.28584791629466183;
constexpr int kMover = 1;
constexpr int kVictim = 2;
constexpr double kStart = 10;

class MovingHandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedSettings_ = settings;
        savedGame_ = gameState;
        savedPieces_ = pieces;
        savedPoses_ = handPoseMeshes;
        savedTargets_ = gripTargets;
        settings = defaultSettings();
        settings.ShowMovingHand = true;
        settings.HandOpacity = 80;
        handPoseMeshes.clear();
        handPoseMeshes["Pawn"] = std::vector<Mesh>(kHandPoseCount);
        pieces.clear();
        for (int i = 0; i < 3; ++i)
            pieces.push_back({i, nullptr, squarePos(i, 1), 0, true, "Pawn", i, 1, true});
        gameState = ChessGameState();
        gameState.Active = true;
        gameState.Pending.PieceID = kMover;
        gameState.Pending.CaptureID = -1;
        gameState.PhaseStart = kStart;
    }
    void TearDown() override {
        settings = savedSettings_;
        gameState = savedGame_;
        pieces = savedPieces_;
        handPoseMeshes = savedPoses_;
        gripTargets = savedTargets_;
    }

    // The hand at progress p of the phase (the hold phases last a second here).
    MovingHandState at(int phase, double p, bool capture) {
        gameState.Phase = phase;
        gameState.Pending.CaptureID = capture ? kVictim : -1;
        double duration = 1;
        if (phase == PhaseCaptureReach) duration = kCaptureReachSec;
        if (phase == PhaseMoveAnimation) duration = kMoveWithHandSec;
        return movingHandState(kStart + p * duration);
    }

    Settings savedSettings_;
    ChessGameState savedGame_;
    std::vector<PieceInstance> savedPieces_;
    std::map<std::string, std::vector<Mesh>> savedPoses_;
    std::map<std::string, PieceGripTarget> savedTargets_;
};

void expectValues(HandFrameValues got, HandFrameValues want) {
    EXPECT_NEAR(got.Opacity, want.Opacity, 1e-12);
    EXPECT_NEAR(got.Closure, want.Closure, 1e-12);
    EXPECT_NEAR(got.Lift, want.Lift, 1e-12);
}

TEST(HandBuildingBlocks, ReachFadesInDescendsAndThenCloses) {
    expectValues(handReachValues(0, 0.36, 0.8), {0, 0, 1});
    expectValues(handReachValues(0.28, 0.36, 0.8), {0.8, 0, 1 - smoother(0.28 / 0.72)});
    expectValues(handReachValues(0.68, 0.36, 0.8), {0.8, smoother(0.5), 1 - smoother(0.68 / 0.72)});
    expectValues(handReachValues(0.72, 0.38, 0.8), {0.8, smoother(0.34 / 0.62), 0});
    expectValues(handReachValues(1, 0.38, 0.8), {0.8, 1, 0});
    expectValues(handReachValues(1.7, 0.38, 0.8), {0.8, 1, 0});  // progress is clamped
}

TEST(HandBuildingBlocks, ReleaseOpensRisesAndFadesOverTheLastSixteenPercent) {
    expectValues(handReleaseValues(0.84, 0.8), {0.8, 1, 0});
    expectValues(handReleaseValues(0.92, 0.8), {0.4, 0.5, 0.12});
    expectValues(handReleaseValues(1, 0.8), {0, 0, 0.24});
    expectValues(handHoldValues(0.8), {0.8, 1, 0});
}

TEST_F(MovingHandTest, ValuesFollowThePhaseAndWhetherTheMoveCaptures) {
    const double base = 0.8;
    struct Case {
        int Phase;
        double Progress;
        bool Capture;
        HandFrameValues Want;
    };
    const Case cases[] = {
        {PhaseCaptureReach, 0.5, true, handReachValues(0.5, 0.36, base)},
        {PhaseCaptureReach, 1, true, {base, 1, 0}},
        {PhaseCaptureGlow, 0.3, true, {base, 1, 0}},
        {PhaseCaptureBurst, 0.9, true, {base, 1, 0}},
        {PhaseMoveAnimation, 0, true, {base, 1, 0}},
        {PhaseMoveAnimation, 0.84, true, {base, 1, 0}},
        {PhaseMoveAnimation, 0.92, true, {base / 2, 0.5, 0.12}},
        {PhaseMoveAnimation, 0.12, false, handReachValues(0.5, 0.38, base)},
        {PhaseMoveAnimation, 0.24, false, {base, 1, 0}},
        {PhaseMoveAnimation, 0.6, false, {base, 1, 0}},
        {PhaseMoveAnimation, 0.92, false, {base / 2, 0.5, 0.12}},
        {PhaseMoveAnimation, 1, false, {0, 0, 0.24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.Phase << " progress " << c.Progress
                                        << " capture " << c.Capture);
        MovingHandState hand = at(c.Phase, c.Progress, c.Capture);
        ASSERT_TRUE(hand.Visible);
        EXPECT_EQ(hand.PieceIndex, kMover);
        expectValues(hand.Values, c.Want);
    }
}

TEST_F(MovingHandTest, TheFirstFrameOfAReachIsFullyTransparent) {
    EXPECT_EQ(at(PhaseCaptureReach, 0, true).Values.Opacity, 0);
    EXPECT_EQ(at(PhaseMoveAnimation, 0, false).Values.Opacity, 0);
    EXPECT_EQ(at(PhaseMoveAnimation, 0, false).Values.Lift, 1);
}

TEST_F(MovingHandTest, HoldsTheMovingPieceNotTheCapturedOne) {
    for (int phase : {PhaseCaptureGlow, PhaseCaptureBurst}) {
        MovingHandState hand = at(phase, 0.5, true);
        ASSERT_TRUE(hand.Visible);
        EXPECT_EQ(hand.PieceIndex, kMover);
    }
}

TEST_F(MovingHandTest, NoHandOutsideTheMovePhasesOrWithoutAGame) {
    for (int phase : {PhaseAwaitMove, PhaseMateTopple, PhaseMateGlow, PhaseMateBurst, PhaseFadeOut,
                      PhaseFadeIn, 10, -1}) {
        EXPECT_FALSE(at(phase, 0.5, false).Visible) << phase;
    }
    gameState.Active = false;
    EXPECT_FALSE(at(PhaseMoveAnimation, 0.5, false).Visible);
}

TEST_F(MovingHandTest, NoHandWhenSwitchedOffTransparentOrWithoutPoses) {
    settings.ShowMovingHand = false;
    EXPECT_FALSE(at(PhaseMoveAnimation, 0.5, false).Visible);
    settings.ShowMovingHand = true;
    settings.HandOpacity = 0;
    for (int phase = PhaseCaptureReach; phase <= PhaseMoveAnimation; ++phase) {
        for (double p : {0.0, 0.3, 0.5, 0.9, 1.0})
            EXPECT_EQ(at(phase, p, true).Values.Opacity, 0) << phase << " " << p;
    }
    settings.HandOpacity = 100;
    handPoseMeshes.clear();
    EXPECT_FALSE(at(PhaseMoveAnimation, 0.5, false).Visible);
}

TEST_F(MovingHandTest, NoHandForAMoverThatIsNotOnTheBoard) {
    pieces[kMover].Alive = false;
    EXPECT_FALSE(at(PhaseMoveAnimation, 0.5, false).Visible);
    pieces[kMover].Alive = true;
    for (int id : {-1, 3, 99}) {
        gameState.Pending.PieceID = id;
        EXPECT_FALSE(at(PhaseMoveAnimation, 0.5, false).Visible) << id;
    }
}

TEST(HandPoseIndex, RoundsHalvesAwayFromZeroWithinTheList) {
    struct Case {
        double Closure;
        int Count;
        int Want;
    };
    const Case cases[] = {
        {0, 33, 0},
        {0.5, 33, 16},
        {16.5 / 32, 33, 17},
        {15.5 / 32, 33, 16},
        {16.49 / 32, 33, 16},
        {1, 33, 32},
        {1.4, 33, 32},
        {-0.3, 33, 0},
        {0.5, 3, 1},
        {0.25, 3, 1},
        {0.2, 3, 0},
        {0.7, 1, 0},
        {std::numeric_limits<double>::quiet_NaN(), 33, 0},
        {0.5, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handPoseIndex(c.Closure, c.Count), c.Want) << c.Closure << " of " << c.Count;
}

TEST(HandPlacement, ClosedHandStandsOnTheFittingAnchorFromTheMoversSide) {
    std::map<std::string, PieceGripTarget> saved = gripTargets;
    gripTargets["King"] = {0.89, 0.31, 0.9, 1.45};
    const Vec3 anchor = handGripAnchorLocal("King");

    HandPlacement white = handPlacementFor("King", true, 1, 0);
    EXPECT_NEAR(white.Offset.Y, anchor.Y, 1e-12);
    EXPECT_NEAR(white.Offset.Z, anchor.Z, 1e-12);
    EXPECT_EQ(white.Offset.X, 0);
    EXPECT_EQ(white.YawDeg, 0);

    // Turned by 180 degrees the black hand's anchor lies at -anchor.y.
    HandPlacement black = handPlacementFor("King", false, 1, 0);
    EXPECT_NEAR(black.Offset.Y, -anchor.Y, 1e-12);
    EXPECT_NEAR(black.Offset.Z, anchor.Z, 1e-12);
    EXPECT_EQ(black.YawDeg, 180);

    // Opening slides the hand back (towards the mover's side) and up by the grip slide.
    HandPlacement open = handPlacementFor("King", true, 0, 0);
    EXPECT_NEAR(open.Offset.Y, anchor.Y - kGripSlide, 1e-12);
    EXPECT_NEAR(open.Offset.Z, anchor.Z + kGripSlide, 1e-12);
    HandPlacement openBlack = handPlacementFor("King", false, -2, 0);
    EXPECT_NEAR(openBlack.Offset.Y, -anchor.Y + kGripSlide, 1e-12);

    // Lifting draws it back by 1.15 and up by 0.5 per unit.
    HandPlacement lifted = handPlacementFor("King", true, 1, 1);
    EXPECT_NEAR(lifted.Offset.Y, anchor.Y - 1.15, 1e-12);
    EXPECT_NEAR(lifted.Offset.Z, anchor.Z + 0.5, 1e-12);
    // Exactly: 0.3 * height + grip height + 0.46 above, back 0.36 less half the width.
    EXPECT_NEAR(lifted.Offset.Z, 0.3 * 1.45 + 0.89 + 0.46 + 0.5 - kGripSlide, 1e-12);
    EXPECT_NEAR(lifted.Offset.Y, -(0.36 + 1.15 - 0.45) + kGripSlide, 1e-12);
    gripTargets = saved;
}

TEST(HandMaterial, ColourBySideWithTheOpacityInEveryAlpha) {
    HandMaterial white = handMaterialFor(true, 0.4);
    HandMaterial black = handMaterialFor(false, 0.4);
    EXPECT_FLOAT_EQ(white.AmbientDiffuse[0], 0.80f);
    EXPECT_FLOAT_EQ(white.AmbientDiffuse[1], 0.82f);
    EXPECT_FLOAT_EQ(white.AmbientDiffuse[2], 0.86f);
    EXPECT_FLOAT_EQ(black.AmbientDiffuse[0], 0.52f);
    EXPECT_FLOAT_EQ(black.AmbientDiffuse[1], 0.54f);
    EXPECT_FLOAT_EQ(black.AmbientDiffuse[2], 0.59f);
    for (const HandMaterial& m : {white, black}) {
        EXPECT_FLOAT_EQ(m.AmbientDiffuse[3], 0.4f);
        EXPECT_FLOAT_EQ(m.Specular[0], 0.3f);
        EXPECT_FLOAT_EQ(m.Specular[3], 0.4f);
        EXPECT_FLOAT_EQ(m.Emission[0], 0);
        EXPECT_FLOAT_EQ(m.Emission[3], 0.4f);
        EXPECT_FLOAT_EQ(m.Shininess, 34);
    }
}

}  // namespace
