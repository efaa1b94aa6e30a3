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
#include "settings/settings.h"
#include "tests/helpers/print_vocabulary.h"

namespace {

// How far an open hand stands back and up from the closed one, in each of the two directions. It
// is written out here as a literal, and the placement test holds the hand code to it within 1e-12,
// so a change to the slide there has to be matched here digit for digit.
constexpr double kGripSlide = 0.28584791629466183;
// These serve both as piece ids and as indices into the fixture's pieces, which SetUp fills with i
// = 0, 1, 2. Id 3 is therefore the first one past the end.
constexpr int kMover = 1;
constexpr int kVictim = 2;
// Not zero, so that progress comes out right only if PhaseStart is subtracted: at time 10.5 a
// one-second phase stands at 0.5.
constexpr double kStart = 10;

// Holds a running game with three living pawns, the middle one about to move. Poses exist for
// pawns alone, so giving the mover another kind is enough to leave it without a pose.
class MovingHandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        settings.ShowMovingHand = true;
        // Opacity is set in percent; the tests expect it back as the fraction 0.8.
        settings.HandOpacity = 80;
        poses[PieceKind::Pawn] = std::vector<HandPose>(kHandPoseCount);
        for (int i = 0; i < 3; ++i)
            pieces.push_back({i, nullptr, squarePos(i, 1), 0, true, PieceKind::Pawn, i, 1, true});
        gameState.Active = true;
        gameState.Pending.PieceID = kMover;
        gameState.Pending.CaptureID = -1;
        gameState.PhaseStart = kStart;
    }

    // The hand at progress p of the phase (the hold phases last a second here).
    MovingHandState at(Phase phase, double p, bool capture) {
        // Phase and CaptureID are overwritten on each call, while Active, PieceID and the settings
        // stay as the test left them. A test can therefore change one of those and call again.
        gameState.Phase = phase;
        gameState.Pending.CaptureID = capture ? kVictim : -1;
        // The hold phases give the same values at any progress, so their length need not match the
        // game's. The two phases with motion need their real durations, or p would not be the
        // progress the hand code computes.
        double duration = 1;
        if (phase == Phase::CaptureReach) duration = kCaptureReachSec;
        if (phase == Phase::MoveAnimation) duration = kMoveWithHandSec;
        return movingHandState(settings, game, poses, kStart + p * duration);
    }

    Settings settings = defaultSettings();
    ChessGame game;
    // References into game, so game must stay declared above them: members are initialised in the
    // order of declaration.
    ChessGameState& gameState = game.State;
    std::vector<PieceInstance>& pieces = game.Pieces;
    HandPoses poses;
};

// A failure here is reported at these lines and not at the caller's, which is why the table test
// below adds a trace with the case.
void expectValues(HandFrameValues got, HandFrameValues want) {
    EXPECT_NEAR(got.Opacity, want.Opacity, 1e-12);
    EXPECT_NEAR(got.Closure, want.Closure, 1e-12);
    EXPECT_NEAR(got.Lift, want.Lift, 1e-12);
}

TEST(HandBuildingBlocks, ReachFadesInDescendsAndThenCloses) {
    // The second argument is the progress at which the fingers start to close. The descent ends at
    // 0.72, so the two overlap: at 0.68 with a start of 0.36 closure has run (0.68 - 0.36) / 0.64
    // = 0.5 of its way, while the hand is still slightly lifted.
    expectValues(handReachValues(0, 0.36, 0.8), {0, 0, 1});
    expectValues(handReachValues(0.28, 0.36, 0.8), {0.8, 0, 1 - smoother(0.28 / 0.72)});
    expectValues(handReachValues(0.68, 0.36, 0.8), {0.8, smoother(0.5), 1 - smoother(0.68 / 0.72)});
    expectValues(handReachValues(0.72, 0.38, 0.8), {0.8, smoother(0.34 / 0.62), 0});
    expectValues(handReachValues(1, 0.38, 0.8), {0.8, 1, 0});
    expectValues(handReachValues(1.7, 0.38, 0.8), {0.8, 1, 0});  // progress is clamped
}

TEST(HandBuildingBlocks, ReleaseOpensRisesAndFadesOverTheLastSixteenPercent) {
    expectValues(handReleaseValues(0.84, 0.8), {0.8, 1, 0});
    // Halfway through the release, (0.92 - 0.84) / 0.16 = 0.5: half of the opacity 0.8, half
    // closed, and half of the final lift 0.24.
    expectValues(handReleaseValues(0.92, 0.8), {0.4, 0.5, 0.12});
    expectValues(handReleaseValues(1, 0.8), {0, 0, 0.24});
    expectValues(handHoldValues(0.8), {0.8, 1, 0});
}

TEST_F(MovingHandTest, ValuesFollowThePhaseAndWhetherTheMoveCaptures) {
    const double base = 0.8;
    // Inside this struct the member named Phase hides the enum, so its type has to be written with
    // a leading ::.
    struct Case {
        ::Phase Phase;
        double Progress;
        bool Capture;
        HandFrameValues Want;
    };
    // A capture reaches for the piece in its own phase, so its MoveAnimation begins with the hand
    // already closed. A quiet move has to fit the reach into the first 0.24 of MoveAnimation:
    // progress 0.12 is reach progress 0.12 / 0.24 = 0.5, with closing from 0.38 instead of 0.36.
    // Both kinds share the release from 0.84 on.
    const Case cases[] = {
        {Phase::CaptureReach, 0.5, true, handReachValues(0.5, 0.36, base)},
        {Phase::CaptureReach, 1, true, {base, 1, 0}},
        {Phase::CaptureGlow, 0.3, true, {base, 1, 0}},
        {Phase::CaptureBurst, 0.9, true, {base, 1, 0}},
        {Phase::MoveAnimation, 0, true, {base, 1, 0}},
        {Phase::MoveAnimation, 0.84, true, {base, 1, 0}},
        {Phase::MoveAnimation, 0.92, true, {base / 2, 0.5, 0.12}},
        {Phase::MoveAnimation, 0.12, false, handReachValues(0.5, 0.38, base)},
        {Phase::MoveAnimation, 0.24, false, {base, 1, 0}},
        {Phase::MoveAnimation, 0.6, false, {base, 1, 0}},
        {Phase::MoveAnimation, 0.92, false, {base / 2, 0.5, 0.12}},
        {Phase::MoveAnimation, 1, false, {0, 0, 0.24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << static_cast<int>(c.Phase) << " progress "
                                        << c.Progress << " capture " << c.Capture);
        MovingHandState hand = at(c.Phase, c.Progress, c.Capture);
        ASSERT_TRUE(hand.Visible);
        EXPECT_EQ(hand.PieceIndex, kMover);
        expectValues(hand.Values, c.Want);
    }
}

TEST_F(MovingHandTest, TheFirstFrameOfAReachIsFullyTransparent) {
    // Compared exactly, since even a faint hand in the first frame would seem to pop up. These are
    // the two phases that can open with a reach.
    EXPECT_EQ(at(Phase::CaptureReach, 0, true).Values.Opacity, 0);
    EXPECT_EQ(at(Phase::MoveAnimation, 0, false).Values.Opacity, 0);
    EXPECT_EQ(at(Phase::MoveAnimation, 0, false).Values.Lift, 1);
}

TEST_F(MovingHandTest, HoldsTheMovingPieceNotTheCapturedOne) {
    for (Phase phase : {Phase::CaptureGlow, Phase::CaptureBurst}) {
        MovingHandState hand = at(phase, 0.5, true);
        ASSERT_TRUE(hand.Visible);
        EXPECT_EQ(hand.PieceIndex, kMover);
    }
}

TEST_F(MovingHandTest, NoHandOutsideTheMovePhasesOrWithoutAGame) {
    for (Phase phase : {Phase::AwaitMove, Phase::MateTopple, Phase::MateGlow, Phase::MateBurst,
                        Phase::FadeOut, Phase::FadeIn}) {
        EXPECT_FALSE(at(phase, 0.5, false).Visible) << static_cast<int>(phase);
    }
    // MoveAnimation at this progress shows a hand in a running game, so the cleared flag alone
    // must hide it.
    gameState.Active = false;
    EXPECT_FALSE(at(Phase::MoveAnimation, 0.5, false).Visible);
}

TEST_F(MovingHandTest, NoHandWhenSwitchedOffTransparentOrWithoutPoses) {
    // Each cause is undone before the next is tried, so that no check passes because of an earlier
    // one.
    settings.ShowMovingHand = false;
    EXPECT_FALSE(at(Phase::MoveAnimation, 0.5, false).Visible);
    settings.ShowMovingHand = true;
    settings.HandOpacity = 0;
    for (Phase phase :
         {Phase::CaptureReach, Phase::CaptureGlow, Phase::CaptureBurst, Phase::MoveAnimation}) {
        // The samples fall into the reach, the hold and the release, since each computes its
        // opacity in its own way.
        for (double p : {0.0, 0.3, 0.5, 0.9, 1.0})
            EXPECT_EQ(at(phase, p, true).Values.Opacity, 0) << static_cast<int>(phase) << " " << p;
    }
    settings.HandOpacity = 100;
    poses.clear();
    EXPECT_FALSE(at(Phase::MoveAnimation, 0.5, false).Visible);
}

TEST_F(MovingHandTest, NoHandForAMoverThatIsNotOnTheBoard) {
    pieces[kMover].Alive = false;
    EXPECT_FALSE(at(Phase::MoveAnimation, 0.5, false).Visible);
    pieces[kMover].Alive = true;
    for (int id : {-1, 3, 99}) {
        gameState.Pending.PieceID = id;
        EXPECT_FALSE(at(Phase::MoveAnimation, 0.5, false).Visible) << id;
    }
}

TEST_F(MovingHandTest, DrawingPicksThePoseOfTheClosureAtTheMoverAndItsPlacement) {
    GripTargets targets;
    targets[PieceKind::Pawn] = {0.7, 0.2, 0.5, 0.9};
    // Gives each pose a different position, so that the poses can be told apart by content as well
    // as by address.
    for (size_t i = 0; i < poses[PieceKind::Pawn].size(); ++i)
        poses[PieceKind::Pawn][i].Positions = {{0, 0, static_cast<double>(i)}};
    gameState.Phase = Phase::CaptureGlow;  // held: closed, unlifted, at the full opacity
    gameState.Pending.CaptureID = kVictim;
    // Away from the centre of any square the fixture uses, so the drawing must take the piece's
    // own position, as it has to while the piece is moving.
    pieces[kMover].Pos = {1.25, -2, 0.4};
    const std::optional<MovingHandDrawing> hand =
        movingHandDrawing(settings, game, poses, targets, kStart + 0.5);
    ASSERT_TRUE(hand.has_value());
    // The drawing points into poses instead of holding a copy, so poses must outlive it and must
    // not be resized while it is in use. Closure 1 selects the last pose.
    EXPECT_EQ(hand->Pose, &poses[PieceKind::Pawn].back());
    EXPECT_EQ(hand->PiecePos.X, 1.25);
    EXPECT_EQ(hand->PiecePos.Z, 0.4);
    const HandPlacement place = handPlacementFor(targets[PieceKind::Pawn], true, 1, 0);
    EXPECT_EQ(hand->Place.Offset.Y, place.Offset.Y);
    EXPECT_EQ(hand->Place.Offset.Z, place.Offset.Z);
    EXPECT_FLOAT_EQ(hand->Material.AmbientDiffuse[3], 0.8f);

    // Nothing to draw: about transparent, no pose for the mover's kind, or no hand at all.
    settings.HandOpacity = 0;
    EXPECT_FALSE(movingHandDrawing(settings, game, poses, targets, kStart + 0.5));
    settings.HandOpacity = 80;
    pieces[kMover].Kind = PieceKind::Queen;
    EXPECT_FALSE(movingHandDrawing(settings, game, poses, targets, kStart + 0.5));
    pieces[kMover].Kind = PieceKind::Pawn;
    gameState.Phase = Phase::FadeIn;
    EXPECT_FALSE(movingHandDrawing(settings, game, poses, targets, kStart + 0.5));
}

TEST(HandPoseIndex, RoundsHalvesAwayFromZeroWithinTheList) {
    struct Case {
        double Closure;
        int Count;
        int Want;
    };
    // The index is closure * (count - 1), rounded and then kept within the list. 16.5 / 32 gives
    // 16.5 and must become 17, where rounding halves to even would give 16. Closures outside 0 to
    // 1 end at the first or last pose, NaN takes the first, and an empty list gives -1, which a
    // caller must not use as an index.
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
    const PieceGripTarget king = {0.89, 0.31, 0.9, 1.45};
    // For this king the anchor comes to Y = 0.45 - 0.36 + 0.2858 = 0.3758 and Z = 0.3 * 1.45 +
    // 0.89 + 0.46 - 0.2858 = 1.4992.
    const Vec3 anchor = handGripAnchorLocal(king);

    HandPlacement white = handPlacementFor(king, true, 1, 0);
    EXPECT_NEAR(white.Offset.Y, anchor.Y, 1e-12);
    EXPECT_NEAR(white.Offset.Z, anchor.Z, 1e-12);
    EXPECT_EQ(white.Offset.X, 0);
    EXPECT_EQ(white.YawDeg, 0);

    // Turned by 180 degrees the black hand's anchor lies at -anchor.y.
    HandPlacement black = handPlacementFor(king, false, 1, 0);
    EXPECT_NEAR(black.Offset.Y, -anchor.Y, 1e-12);
    EXPECT_NEAR(black.Offset.Z, anchor.Z, 1e-12);
    EXPECT_EQ(black.YawDeg, 180);

    // Opening slides the hand back (towards the mover's side) and up by the grip slide.
    HandPlacement open = handPlacementFor(king, true, 0, 0);
    EXPECT_NEAR(open.Offset.Y, anchor.Y - kGripSlide, 1e-12);
    EXPECT_NEAR(open.Offset.Z, anchor.Z + kGripSlide, 1e-12);
    // Closure -2 is clamped to 0, so this is the fully open black hand; its slide has the opposite
    // sign because its side of the board is the other one.
    HandPlacement openBlack = handPlacementFor(king, false, -2, 0);
    EXPECT_NEAR(openBlack.Offset.Y, -anchor.Y + kGripSlide, 1e-12);

    // Lifting draws it back by 1.15 and up by 0.5 per unit.
    HandPlacement lifted = handPlacementFor(king, true, 1, 1);
    EXPECT_NEAR(lifted.Offset.Y, anchor.Y - 1.15, 1e-12);
    EXPECT_NEAR(lifted.Offset.Z, anchor.Z + 0.5, 1e-12);
    // Exactly: 0.3 * height + grip height + 0.46 above, back 0.36 less half the width.
    EXPECT_NEAR(lifted.Offset.Z, 0.3 * 1.45 + 0.89 + 0.46 + 0.5 - kGripSlide, 1e-12);
    EXPECT_NEAR(lifted.Offset.Y, -(0.36 + 1.15 - 0.45) + kGripSlide, 1e-12);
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
