// The board's piece passes rendered offscreen from the fixed starting camera: every render mode
// draws the pieces where they stand, the wireframe inverts what lies behind its lines, a fading
// piece blends, a hidden piece draws nothing, and every pass leaves the GL state it promises.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "chess/game.h"
#include "toolbox/offscreen_gl.h"
#include "projection_helpers.h"
#include "render/frame_gl.h"
#include "render/piece_draw.h"
#include "scene/camera.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "tests/helpers/test_run.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// An index into pieces as makeTestRun orders them; after keepOnlyPiece the same king is found at
// index 0.
constexpr int kWhiteKing = 4;

using Frame = std::vector<Rgba>;

// Alpha does not count. The bytes become ints before they are subtracted, so the order of the two
// colours makes no difference.
int channelDifference(Rgba a, Rgba b) {
    return std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)});
}

// Each test has its own context and its own run, so changes to settings, pieces or phase end with
// the test. The tests mostly draw two frames that differ in one respect and compare their pixels.
class PieceRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings s = defaultSettings();
        s.OrbitSpeed = 0;  // the fixed camera: eye (9.5, 0, 5.325)
        // This assigns into the existing run, so the references to its settings, state and pieces,
        // bound at construction, remain valid and now see the new values.
        run = makeTestRun(s);
        gameState = ChessGameState();
        // Must follow the assignment above, because it reads the run's settings. As the orbit is
        // stopped, this one pose fits frames at any scene time, and project() can be used for all
        // of them.
        camera_ = cameraForTime(settings, 0);
    }

    // The result holds the bottom row first, kWidth pixels to a row, as at() expects.
    Frame render(double sceneTime = 0) {
        drawFrameGL(run, gl_.width(), gl_.height(), sceneTime);
        Frame f;
        f.reserve(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                f.push_back(gl_.pixel(x, y));
        }
        return f;
    }
    Frame renderBoardOnly() {
        // The pieces are put back after the frame, so a test can ask for the bare board at any
        // point. The frame is drawn at scene time 0 with the settings and game phase of that
        // moment.
        std::vector<PieceInstance> keep = pieces;
        pieces.clear();
        Frame f = render();
        pieces = keep;
        return f;
    }
    static Rgba at(const Frame& f, int x, int y) { return f[static_cast<size_t>(y) * kWidth + x]; }
    PixelPoint project(Vec3 p) { return projectToPixel(p, camera_, kWidth, kHeight); }

    // The largest colour change between two frames within r pixels of p.
    static int largestChangeNear(const Frame& a, const Frame& b, PixelPoint p, int r) {
        int largest = 0;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const int x = p.X + dx, y = p.Y + dy;
                // Neighbours beyond the window are skipped, so a point near the border is judged
                // by fewer pixels, and a patch wholly outside gives 0. A radius of 4 covers up to
                // 81 pixels.
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                largest = std::max(largest, channelDifference(at(a, x, y), at(b, x, y)));
            }
        }
        return largest;
    }
    static int changedPixels(const Frame& a, const Frame& b) {
        int count = 0;
        // Any difference at all counts, and the two frames must be equally long.
        for (size_t i = 0; i < a.size(); ++i)
            count += channelDifference(a[i], b[i]) > 0;
        return count;
    }
    void keepOnlyPiece(int id) {
        // The piece is copied out first because the assignment below replaces the vector it lives
        // in. Its ID becomes 0 to match its new index, which is why tests name it as CaptureID or
        // MateKingID 0.
        PieceInstance only = pieces[id];
        only.ID = 0;
        pieces = {only};
    }

    OffscreenGL gl_{kWidth, kHeight};
    CameraPose camera_;
    RunState run;
    Settings& settings = run.Settings;
    ChessGameState& gameState = run.Game.State;
    std::vector<PieceInstance>& pieces = run.Game.Pieces;
};

TEST_F(PieceRenderTest, EveryRenderModeDrawsThePiecesWhereTheyStand) {
    ASSERT_TRUE(gl_.ok());
    // Drawn once, before the mode is changed, and compared with every mode: the squares have to
    // look alike in all three.
    const Frame board = renderBoardOnly();
    for (RenderMode mode : {RenderMode::Solid, RenderMode::SolidWireframe, RenderMode::Wireframe}) {
        settings.RenderMode = mode;
        const Frame frame = render();
        for (const PieceInstance& p : pieces) {
            // A point on the piece's axis, 0.45 above its foot. The search covers four pixels to
            // each side, since in the wireframe modes a line need not cross the exact point.
            const PixelPoint axis = project(add(p.Pos, {0, 0, 0.45}));
            ASSERT_TRUE(axis.Visible);
            EXPECT_GT(largestChangeNear(frame, board, axis, 4), 40)
                << "mode " << static_cast<int64_t>(mode) << " piece " << p.ID << " " << p.Kind;
        }
        // The four empty ranks between the armies look exactly as the bare board.
        for (int rank = 2; rank <= 5; ++rank) {
            for (int file = 0; file < 8; ++file) {
                // Squares are one unit wide with the board centred on the origin, so file 0 has
                // its centre at -3.5 and rank 2 at -1.5. Ranks count from zero here: 2 to 5 are
                // the third to the sixth.
                const PixelPoint c = project({file - 3.5, rank - 3.5, 0});
                EXPECT_EQ(largestChangeNear(frame, board, c, 2), 0)
                    << "mode " << static_cast<int64_t>(mode) << " square " << file << "," << rank;
            }
        }
    }
}

TEST_F(PieceRenderTest, OverlayAddsLinesUnlessItsOpacityIsZero) {
    ASSERT_TRUE(gl_.ok());
    settings.RenderMode = RenderMode::Solid;
    const Frame solid = render();
    settings.RenderMode = RenderMode::SolidWireframe;
    // Shows that the overlay is visible at its default opacity; otherwise the equality below would
    // also hold for an overlay that never draws.
    EXPECT_GT(changedPixels(solid, render()), 500);
    settings.WireOverlayOpacity = 0;
    EXPECT_EQ(changedPixels(solid, render()), 0);
}

TEST_F(PieceRenderTest, InverseWireframeInvertsTheSquaresBehindItsLines) {
    ASSERT_TRUE(gl_.ok());
    // One straight wire across rank centres along the d-file, lying on the board.
    static Mesh wire;
    // The piece keeps a pointer to this mesh, and the fixture's run outlives the test body, so the
    // mesh is static to stay valid until the run is gone. The wire is 7.8 units long and so passes
    // the centre of every rank, from -3.5 to 3.5.
    wire.Segments = {{{-0.5, -3.9, 0}, {-0.5, 3.9, 0}}};
    // Raised by 0.02 so that the wire lies just above the squares and not in their plane; the
    // sample points below use the same height.
    pieces = {{0, &wire, {0, 0, 0.02}, 0, true, PieceKind::Pawn, 3, 0, true}};
    settings.RenderMode = RenderMode::Wireframe;
    // A thickness of 3 gives the sampled pixel some room on either side of the projected centre.
    settings.WireframeThickness = 3;
    const Frame board = renderBoardOnly();
    const Frame lines = render();
    gameState.Active = true;  // halfway through a fade the wire exclusive-ors mid grey
    gameState.Phase = Phase::FadeOut;
    gameState.PhaseStart = 0;
    const Frame faded = render(kFadeOutSec / 2);
    for (int rank = 0; rank < 8; ++rank) {
        const PixelPoint c = project({-0.5, rank - 3.5, 0.02});
        ASSERT_TRUE(c.Visible);
        // The d-file is file 3, so rank 0 gives 3, an odd sum, and d1 is white; rank 1 gives 4,
        // and d2 is black.
        const bool whiteSquare = (3 + rank) % 2 == 1;
        const int boardGrey = grey(at(board, c.X, c.Y));
        const int lineGrey = grey(at(lines, c.X, c.Y));
        const int fadedGrey = grey(at(faded, c.X, c.Y));
        if (whiteSquare) {
            EXPECT_GT(boardGrey, 240) << rank;
            EXPECT_LT(lineGrey, 15) << "line over the white square of rank " << rank;
        } else {
            EXPECT_LT(boardGrey, 15) << rank;
            EXPECT_GT(lineGrey, 240) << "line over the black square of rank " << rank;
        }
        // Halfway through the fade the line's grey is 127 or 128. Exclusive-or with 127 turns
        // white 255 into 128 and leaves black 0 at 127, so the line looks the same over both kinds
        // of square.
        EXPECT_NEAR(fadedGrey, 127.5, 3) << "faded line over rank " << rank;
    }
}

TEST_F(PieceRenderTest, FadingPieceBlendsWithTheBoardBehindIt) {
    ASSERT_TRUE(gl_.ok());
    settings.RenderMode = RenderMode::Solid;
    keepOnlyPiece(kWhiteKing);
    const Frame board = renderBoardOnly();
    const Frame opaque = render();
    gameState.Active = true;
    gameState.Phase = Phase::FadeOut;
    gameState.PhaseStart = 0;
    // Half the fade-out has passed, so the king is drawn about half transparent.
    const Frame faded = render(kFadeOutSec / 2);
    int contrasted = 0, between = 0;
    for (size_t i = 0; i < board.size(); ++i) {
        const int b = grey(board[i]), o = grey(opaque[i]), f = grey(faded[i]);
        // Where king and board have nearly the same grey, a blend cannot be told from either, so
        // those pixels are passed over. With a board of 255 and a king of 150, the faded grey must
        // lie from 161 to 244.
        if (std::abs(b - o) < 80) continue;
        ++contrasted;
        between += f > std::min(b, o) + 10 && f < std::max(b, o) - 10;
    }
    // Makes sure that enough pixels were judged; with none, the share below would say nothing.
    ASSERT_GT(contrasted, 100);
    EXPECT_GT(between, contrasted * 9 / 10);
}

TEST_F(PieceRenderTest, HiddenPiecesDrawNothingInAnyMode) {
    ASSERT_TRUE(gl_.ok());
    keepOnlyPiece(kWhiteKing);
    const Frame board = renderBoardOnly();
    for (RenderMode mode : {RenderMode::Solid, RenderMode::SolidWireframe, RenderMode::Wireframe}) {
        settings.RenderMode = mode;
        // The previous mode ended in a fade-in with PhaseStart 5, so the state is cleared before
        // the captured piece is tried.
        gameState = ChessGameState();
        pieces[0].Alive = false;
        EXPECT_EQ(changedPixels(board, render()), 0)
            << "captured, mode " << static_cast<int64_t>(mode);
        // Alive again, so that from here on only the phase can hide the piece.
        pieces[0].Alive = true;
        gameState.Active = true;
        gameState.Phase = Phase::CaptureBurst;
        gameState.Pending.CaptureID = 0;
        // Only the burst's fragments show, in their flat opaque red at the burst's start.
        const Frame bursting = render();
        int fragmentRed = 0;
        for (size_t i = 0; i < board.size(); ++i) {
            const Rgba p = bursting[i];
            fragmentRed += p.R == 255 && std::abs(p.G - 10) <= 1 && std::abs(p.B - 3) <= 1;
        }
        // The two counts agree only if the changed pixels are as many as the red ones. Any part of
        // the king still drawn in its own colours would add to the first count alone.
        EXPECT_EQ(changedPixels(board, bursting), fragmentRed)
            << "bursting, mode " << static_cast<int64_t>(mode);
        gameState.Phase = Phase::FadeIn;  // alpha 0 at the very start of the fade-in
        // Drawing at scene time 5 with a start of 5 means that no time has passed in the phase.
        gameState.PhaseStart = 5;
        EXPECT_EQ(changedPixels(board, render(5)), 0)
            << "faded in from nothing, mode " << static_cast<int64_t>(mode);
    }
}

TEST_F(PieceRenderTest, GlowingPieceIsRedEvenInTheInverseWireframe) {
    ASSERT_TRUE(gl_.ok());
    keepOnlyPiece(kWhiteKing);
    settings.RenderMode = RenderMode::Wireframe;
    const Frame board = renderBoardOnly();
    gameState.Active = true;
    gameState.Phase = Phase::CaptureGlow;
    gameState.Pending.CaptureID = 0;
    const Frame glow = render();
    int changed = 0, red = 0;
    for (size_t i = 0; i < board.size(); ++i) {
        // Only pixels the glowing king touched are judged. An inverting line would be white over
        // black squares and black over white ones, and neither passes the test for red.
        if (channelDifference(board[i], glow[i]) == 0) continue;
        ++changed;
        red += glow[i].R > 200 && glow[i].G < 40 && glow[i].B < 40;
    }
    ASSERT_GT(changed, 100);
    EXPECT_GT(red, changed * 8 / 10);  // the rest are the lines' blended edges
}

TEST_F(PieceRenderTest, MatedKingLiesOnItsSideTowardItsOwnBack) {
    ASSERT_TRUE(gl_.ok());
    settings.RenderMode = RenderMode::Solid;
    keepOnlyPiece(kWhiteKing);
    const Frame board = renderBoardOnly();
    const Frame standing = render();
    gameState.Active = true;
    gameState.Phase = Phase::MateGlow;
    gameState.MateKingID = 0;
    gameState.MateLosingWhite = true;
    const Frame lying = render();
    const Vec3 base = pieces[0].Pos;  // e1; the king's local -y is White's back, world -y
    // The upright point is 1.2 above the foot. The fallen one is 1.2 behind it, so from y = -3.5
    // to y = -4.7, and 0.46 above the board, where the body of the lying king should be.
    const PixelPoint upright = project(add(base, {0, 0, 1.2}));
    const PixelPoint fallen = project(add(base, {0, -1.2, 0.46}));
    // First proves that the upright point does hit the standing king, so that finding nothing
    // there afterwards means he has left it.
    EXPECT_GT(largestChangeNear(standing, board, upright, 1), 40);
    EXPECT_EQ(largestChangeNear(lying, board, upright, 1), 0);
    EXPECT_GT(largestChangeNear(lying, board, fallen, 1), 40);
}

TEST_F(PieceRenderTest, PassesRestoreTheMatrixAndSwitchTheirStateOff) {
    ASSERT_TRUE(gl_.ok());
    // A width other than OpenGL's default of 1, so the check at the end can tell that the wire
    // passes set it.
    settings.WireframeThickness = 4;
    settings.ShadingStyle = Shading::Smoothed;
    gameState.Active = true;  // blending in use by every pass
    gameState.Phase = Phase::FadeOut;
    gameState.PhaseStart = 0;
    render();
    // The frame's own matrix is replaced by a known one that is not the identity, so a pass that
    // merely loads the identity at its end would be noticed.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(1, 2, 3);
    double before[16], after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, before);
    FrameView frame = frameViewOf(run, 0.3);
    // A turned board gives the passes a rotation to undo; at an angle of 0, one left behind would
    // not show in the matrix.
    frame.BoardAngleDeg = 25;
    RenderCaches& caches = run.Drawing.Caches;
    RetainedGeometry& retained = run.Drawing.Retained;
    struct Pass {
        std::function<void()> draw;
        bool lines;
    } passes[] = {{[&] { drawSolidPiecesGL(frame, caches, retained); }, false},
                  {[&] { drawPieceWireOverlayGL(frame, caches, retained); }, true},
                  {[&] { drawWirePiecesInverseGL(frame, caches, retained); }, true}};
    for (const Pass& p : passes) {
        // Switched on before each pass, so that finding it off afterwards is the work of that pass
        // and not of the one before.
        glEnable(GL_BLEND);
        p.draw();
        glGetDoublev(GL_MODELVIEW_MATRIX, after);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(before[i], after[i]);
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_COLOR_LOGIC_OP));
        EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
        // The line passes are expected to leave the width at the chosen thickness, not to reset
        // it. Lights and normalising are checked after the solid pass only.
        if (p.lines) {
            float width = 0;
            glGetFloatv(GL_LINE_WIDTH, &width);
            EXPECT_EQ(width, 4.0f);
        } else {
            EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
            EXPECT_FALSE(glIsEnabled(GL_NORMALIZE));
        }
    }
}

}  // namespace
