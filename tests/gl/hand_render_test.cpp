// The moving hand rendered offscreen through the frame's own passes: while a piece is held it
// is drawn at that piece, blended over what lies behind it, in every render mode; outside the
// move phases nothing of it shows, and it leaves blending and lighting off.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "chess/game.h"
#include "geometry/scalar.h"
#include "hand/grip_targets.h"
#include "hand/hand_pose.h"
#include "hand/moving_hand.h"
#include "toolbox/offscreen_gl.h"
#include "projection_helpers.h"
#include "render/frame_gl.h"
#include "scene/camera.h"
#include "scene/scene.h"
#include "render/lighting.h"
#include "settings/settings.h"
#include "tests/helpers/test_run.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Each number is a PieceID and also an index into pieces, so both hold only for the order in which
// resetStandardPieces fills the list.
constexpr int kWhiteKingPawn = 12;  // e2
constexpr int kBlackQueen = 27;     // d8
// A fraction of the whole move, not seconds; heldTime multiplies it by the move's duration.
constexpr double kHeldProgress = 0.6;

using Frame = std::vector<Rgba>;

// The channels are promoted to int before the subtraction, so a darker second pixel gives a
// negative number for abs and no wrapped byte. Alpha is left out. For (10, 200, 30) against (14,
// 190, 30) the result is 10.
int channelDifference(Rgba a, Rgba b) {
    return std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)});
}

// The scene with its hand poses takes a while to fit, so the suite builds its run once; each test
// sets the settings and the game it needs.
RunState& suiteRun() {
    // The static is built on the first call and then shared, so a change one test makes is still
    // there for the next. The lambda turns the hand on before makeTestRun sees the settings.
    static RunState run = makeTestRun([] {
        Settings s = defaultSettings();
        s.ShowMovingHand = true;
        return s;
    }());
    return run;
}

// Settings, game state and pieces are references into the one shared run, while gl_ is a new
// context for each test. SetUp therefore has to put back every setting and piece that a test may
// have altered.
class HandRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        settings = defaultSettings();
        settings.OrbitSpeed = 0;  // the fixed camera: eye (9.5, 0, 5.325)
        settings.ShowMovingHand = true;
        settings.HandOpacity = 100;
        resetStandardPieces(pieces, run.Game.Meshes);
        // The camera is worked out from the settings, so this has to follow the changes above.
        // With the orbit stopped, the pose taken at time 0 also serves frames drawn at heldTime().
        camera_ = cameraForTime(settings, 0);
        holdPiece(kWhiteKingPawn);
    }

    // A quiet move of the piece in PhaseMoveAnimation, begun at scene time 0.
    void holdPiece(int id) {
        // Starting from a fresh state drops the phase and pending move left by an earlier call, so
        // a test may switch pieces halfway through. A CaptureID of -1 keeps any piece from being
        // taken as captured.
        gameState = ChessGameState();
        gameState.Active = true;
        gameState.Phase = Phase::MoveAnimation;
        gameState.PhaseStart = 0;
        gameState.Pending.PieceID = id;
        gameState.Pending.CaptureID = -1;
    }
    // PhaseStart is 0, so scene time equals the time spent in the move: a move of 2 seconds would
    // give 1.2. Reading the duration from the settings keeps the moment at the same stage of the
    // move if the default changes.
    double heldTime() const { return kHeldProgress * effectivePieceMoveDuration(settings); }

    Frame render(double sceneTime) {
        drawFrameGL(run, gl_.width(), gl_.height(), sceneTime);
        Frame f;
        // Rows are stored bottom first, each of kWidth pixels, which is the layout at() relies on.
        f.reserve(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                f.push_back(gl_.pixel(x, y));
        }
        return f;
    }
    Frame renderWithoutHand(double sceneTime) {
        // The hand is switched on again before returning, whatever the setting was before the
        // call, so a following render() shows it. Everything else stays the same, which leaves the
        // hand as the only difference between the two frames.
        settings.ShowMovingHand = false;
        Frame f = render(sceneTime);
        settings.ShowMovingHand = true;
        return f;
    }
    // There is no range check, so x and y must lie inside the window. Column 3 of row 2 is entry 2
    // * 320 + 3 = 643.
    static Rgba at(const Frame& f, int x, int y) { return f[static_cast<size_t>(y) * kWidth + x]; }

    // The closed pose's vertices where the frame draws them, projected to pixels.
    std::vector<PixelPoint> projectedHand(int id) {
        const PieceInstance& p = pieces[id];
        // The last pose in the list for this kind of piece is the closed one.
        const Mesh pose = handPoseMesh(run.Scene.HandPoseMeshes.at(p.Kind).back());
        HandPlacement place =
            handPlacementFor(gripPieceFor(run.Scene.GripTargets, p.Kind).Target, p.White, 1, 0);
        const double yaw = place.YawDeg * kPi / 180;
        std::vector<PixelPoint> out;
        for (const Triangle& t : pose.Faces) {
            // The order matters: the tilt is about the hand's own x axis, so it comes before the
            // yaw, and both come before the shift to the piece, since they turn about the origin.
            // Corner A stands for each face.
            Vec3 v = rotatePointAroundX(t.A, {}, -kHandTilt);
            v = rotatePointAroundZ(v, {}, yaw);
            v = add(v, add(p.Pos, {0, place.Offset.Y, place.Offset.Z}));
            out.push_back(projectToPixel(v, camera_, kWidth, kHeight));
        }
        return out;
    }

    // Members are initialised in the order they are declared. The context comes first, so it is
    // current when suiteRun() first builds the run, and run has to precede the three references
    // bound to its fields.
    OffscreenGL gl_{kWidth, kHeight};
    CameraPose camera_;
    RunState& run = suiteRun();
    Settings& settings = run.Settings;
    ChessGameState& gameState = run.Game.State;
    std::vector<PieceInstance>& pieces = run.Game.Pieces;
};

// Counts even a difference of one step in one channel. Both frames must have the same length,
// because the loop is bounded by the first alone.
int changedPixels(const Frame& a, const Frame& b) {
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += channelDifference(a[i], b[i]) > 0;
    return count;
}

struct Box {
    // An empty box is inside out, from 320 down to -1, so it contains no pixel of the window and
    // the first point added sets all four sides.
    int X0 = kWidth, Y0 = kHeight, X1 = -1, Y1 = -1;
    bool contains(int x, int y, int margin) const {
        return x >= X0 - margin && x <= X1 + margin && y >= Y0 - margin && y <= Y1 + margin;
    }
};

// Points (10, 20) and (14, 5) give columns 10 to 14 and rows 5 to 20. Points are not tested for
// visibility, so one beyond the window widens the box past its edge.
Box boxAround(const std::vector<PixelPoint>& points) {
    Box b;
    for (const PixelPoint& p : points) {
        b.X0 = std::min(b.X0, p.X);
        b.Y0 = std::min(b.Y0, p.Y);
        b.X1 = std::max(b.X1, p.X);
        b.Y1 = std::max(b.Y1, p.Y);
    }
    return b;
}

TEST_F(HandRenderTest, HeldPieceHasItsHandDrawnAroundItInEveryRenderMode) {
    ASSERT_TRUE(gl_.ok());
    for (int id : {kWhiteKingPawn, kBlackQueen}) {
        holdPiece(id);
        const Box hand = boxAround(projectedHand(id));
        const PixelPoint grip = projectToPixel(
            add(pieces[id].Pos, {0, 0, pieceGripHeight(run.Scene.GripTargets, pieces[id].Kind)}),
            camera_, kWidth, kHeight);
        // Checks the projection by itself before any frame is compared: were the box in the wrong
        // place, the count of outside pixels below would mean nothing.
        ASSERT_TRUE(hand.contains(grip.X, grip.Y, 0)) << "the closed hand covers its grip point";
        for (RenderMode mode :
             {RenderMode::Solid, RenderMode::SolidWireframe, RenderMode::Wireframe}) {
            SCOPED_TRACE(testing::Message()
                         << "piece " << id << " mode " << static_cast<int64_t>(mode));
            settings.RenderMode = mode;
            const Frame without = renderWithoutHand(heldTime());
            const Frame with = render(heldTime());
            int changed = 0, outside = 0;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    // Differences of up to 8 steps count neither as hand nor as stray pixels.
                    if (channelDifference(at(with, x, y), at(without, x, y)) <= 8) continue;
                    ++changed;
                    outside += !hand.contains(x, y, 1);
                }
            }
            // Without this lower bound, a hand that was never drawn would pass the check for stray
            // pixels.
            EXPECT_GT(changed, 150);
            EXPECT_EQ(outside, 0) << "changes beyond the hand's outline";
        }
    }
}

TEST_F(HandRenderTest, HandIsBlendedOverWhatLiesBehindIt) {
    ASSERT_TRUE(gl_.ok());
    for (RenderMode mode : {RenderMode::Solid, RenderMode::Wireframe}) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int64_t>(mode));
        settings.RenderMode = mode;
        const Frame without = renderWithoutHand(heldTime());
        const Frame full = render(heldTime());
        settings.HandOpacity = 50;
        const Frame half = render(heldTime());
        settings.HandOpacity = 100;
        int covered = 0, between = 0;
        for (size_t i = 0; i < full.size(); ++i) {
            const int b = grey(without[i]), f = grey(full[i]), h = grey(half[i]);
            // Only pixels where the opaque hand clearly differs from its background can tell
            // blending from replacing. At a difference of 60 or more, the margins of 10 on both
            // sides still leave room between. With 200 behind and 100 for the hand, the
            // half-opaque grey has to lie from 111 to 189.
            if (std::abs(b - f) < 60) continue;
            ++covered;
            // Half the opacity lets what lies behind show through: neither the one nor the other
            // (where the hand overlaps itself its inner layers may show instead).
            between += h > std::min(b, f) + 10 && h < std::max(b, f) - 10;
        }
        ASSERT_GT(covered, 100);
        EXPECT_GT(between, covered * 4 / 5);
    }
}

TEST_F(HandRenderTest, NothingOfTheHandWhileTheGameAwaitsAMoveOrBeforeTheReachBegins) {
    ASSERT_TRUE(gl_.ok());
    for (RenderMode mode : {RenderMode::Solid, RenderMode::SolidWireframe, RenderMode::Wireframe}) {
        settings.RenderMode = mode;
        gameState.Phase = Phase::AwaitMove;
        const Frame waiting = render(heldTime());
        EXPECT_EQ(changedPixels(waiting, renderWithoutHand(heldTime())), 0)
            << "mode " << static_cast<int64_t>(mode);
        gameState.Phase = Phase::MoveAnimation;
        // At scene time 0 the move phase is active but no time has passed in it, so the hand must
        // not show yet.
        const Frame firstFrame = render(0);
        EXPECT_EQ(changedPixels(firstFrame, renderWithoutHand(0)), 0)
            << "mode " << static_cast<int64_t>(mode);
        settings.HandOpacity = 0;
        const Frame clear = render(heldTime());
        EXPECT_EQ(changedPixels(clear, renderWithoutHand(heldTime())), 0)
            << "mode " << static_cast<int64_t>(mode);
        // Put back for the next mode, whose checks would otherwise run with a hand that is clear
        // throughout.
        settings.HandOpacity = 100;
    }
}

TEST_F(HandRenderTest, LeavesBlendingAndLightingOffAndTheModelviewAsFound) {
    ASSERT_TRUE(gl_.ok());
    // A whole frame first, so that the matrix read next is the one a real frame leaves behind.
    render(heldTime());
    GLdouble before[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, before);
    // The result is empty when there is no hand to draw, hence the assertion before it is
    // dereferenced.
    const std::optional<MovingHandDrawing> hand = movingHandDrawing(
        settings, run.Game, run.Scene.HandPoseMeshes, run.Scene.GripTargets, heldTime());
    ASSERT_TRUE(hand.has_value());
    setupLightingGL(settings, heldTime());
    drawMovingHandGL(*hand, 0);
    GLdouble after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, after);
    // The comparison is exact on purpose: a matrix saved and restored comes back bit for bit,
    // while one undone by opposite rotations would usually carry rounding errors.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(before[i], after[i]) << i;
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_NORMALIZE));
}

}  // namespace
