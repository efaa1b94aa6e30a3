// The capture burst, the checkmate burst and the captured-piece gallery rendered offscreen from
// the fixed starting camera (eye at +x, so +y is to the right), with the game state and the
// gallery rows set by hand rather than played.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "chess/game.h"
#include "toolbox/offscreen_gl.h"
#include "projection_helpers.h"
#include "render/burst.h"
#include "render/frame_gl.h"
#include "render/gallery_draw.h"
#include "scene/camera.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "tests/helpers/test_run.h"

namespace {

// Tests the drawing by comparing whole frames pixel by pixel. The fixture holds a run and its
// offscreen GL context; a test edits the run's settings, pieces, game state or gallery rows,
// renders, and compares the result with a frame of the bare board. A pixel that differs belongs to
// whatever was added, so counts, centroids and colours of the differing pixels stand for the shape
// under test. Such comparisons need the same camera and render mode in both frames. The last test
// calls the drawing passes directly and checks the GL state they leave.
constexpr int kWidth = 480;
constexpr int kHeight = 360;
// Indexes into the piece list of a fresh run, which keepOnlyPiece reads before it cuts the list
// down to one entry.
constexpr int kWhiteKing = 4;
constexpr int kBlackPawnD7 = 27;

using Frame = std::vector<Rgba>;

// The largest difference of the three colour channels, so 0 means the same colour. Alpha is not
// compared.
[[maybe_unused]] int channelDifference(Rgba a, Rgba b) {
    return std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)});
}

// Red must lead both other channels by more than 60, not just be bright: (130, 60, 60) passes
// since 130 > 120, while (200, 150, 0) fails since 200 is not above 210.
[[maybe_unused]] bool reddish(Rgba p) {
    return p.R > 120 && p.R > p.G + 60 && p.R > p.B + 60;
}

class CaptureRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings s = defaultSettings();
        s.OrbitSpeed = 0;  // the fixed camera: eye (9.5, 0, 5.325)
        // Assigning the whole run refills its members in place, so the reference members below,
        // bound when the fixture was built, stay valid and see the new values.
        run = makeTestRun(s);
        gameState = ChessGameState();
        clearCapturedDisplays(run.Game);
        // Taken after the run has its settings; project() uses this pose, so a test that changed
        // the camera settings later would look at the wrong pixels.
        camera_ = cameraForTime(settings, 0);
    }

    // Draws the run at the given scene time and copies the picture row by row. Row 0 is the bottom
    // one, so a larger y is higher in the picture. A name matters only when the environment
    // variable is set.
    Frame render(double sceneTime = 0, const char* name = nullptr) {
        drawFrameGL(run, gl_.width(), gl_.height(), sceneTime);
        // VANTREL_GL_FRAMES=folder keeps the frames for looking at.
        if (const char* dir = std::getenv("VANTREL_GL_FRAMES"); dir && name)
            gl_.savePng(std::string(dir) + "/" + name + ".png");
        Frame f;
        f.reserve(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                f.push_back(gl_.pixel(x, y));
        }
        return f;
    }
    // The board alone: no piece on it and nothing in the gallery.
    Frame renderBoardOnly() {
        // The current pieces, rows and game state are copied, emptied for one frame and put back,
        // so a test can call this in the middle of its setup. The settings stay as they are, which
        // gives a board in the render mode of the frames it is compared with.
        const std::vector<PieceInstance> keep = pieces;
        // Plain auto makes copies here although the members are references; references would be
        // emptied along with the rows and nothing could be restored.
        const auto byWhite = capturedByWhiteDisplays, byBlack = capturedByBlackDisplays;
        const ChessGameState game = gameState;
        pieces.clear();
        clearCapturedDisplays(run.Game);
        // An active burst phase would otherwise be drawn into the bare board.
        gameState = ChessGameState();
        Frame f = render();
        pieces = keep;
        capturedByWhiteDisplays = byWhite;
        capturedByBlackDisplays = byBlack;
        gameState = game;
        return f;
    }
    // No bounds check: an x outside the width would land in a neighbouring row, so callers must
    // clip first.
    static Rgba at(const Frame& f, int x, int y) { return f[static_cast<size_t>(y) * kWidth + x]; }
    PixelPoint project(Vec3 p) { return projectToPixel(p, camera_, kWidth, kHeight); }

    // The piece gets ID 0 to match its new place in the list, which is why the tests then set
    // CaptureID or MateKingID to 0. The copy is taken before the list is replaced. It needs the
    // full list, so a second call with the same id would read past the end.
    void keepOnlyPiece(int id) {
        PieceInstance only = pieces[id];
        only.ID = 0;
        pieces = {only};
    }
    // With the default start of 0 the scene time given to render() is also the time since the
    // phase began. Pending and the mate fields are left alone, so they may be set before or after.
    void startPhase(Phase phase, double start = 0) {
        gameState.Active = true;
        gameState.Phase = phase;
        gameState.PhaseStart = start;
    }
    // A row of captured pieces of the given kinds, laid out and fully faded in.
    void fillRow(bool byWhite, const std::vector<PieceKind>& kinds, double rot = 0) {
        // The row is named after the capturing side, so its pieces have the other colour, hence
        // !byWhite below. Each entry points at a mesh inside run.Scene, which must therefore stay
        // in place while the row is in use.
        CapturedRow& row = byWhite ? capturedByWhiteDisplays : capturedByBlackDisplays;
        row.clear();
        for (PieceKind kind : kinds) {
            row.push_back(
                {&run.Scene.PieceMeshes.at(kind), !byWhite, kind, rot, byWhite, 0, 0, 0, 0});
        }
        // Positions depend on the whole row, so they are computed once every entry is in. Equal
        // start and end positions leave no slide to be caught halfway.
        const std::vector<double> xs = capturedRowLayoutXs(row, run.Game.Widths, settings);
        for (size_t i = 0; i < row.size(); ++i)
            row[i].AnimFromX = row[i].AnimToX = xs[i];
    }

    // Declared before run, so it is destroyed after it and the context outlives the run's drawing
    // state.
    OffscreenGL gl_{kWidth, kHeight};
    CameraPose camera_;
    RunState run;
    // These names alias parts of run, so a change through them is what the next drawFrameGL(run,
    // ...) sees.
    Settings& settings = run.Settings;
    ChessGameState& gameState = run.Game.State;
    std::vector<PieceInstance>& pieces = run.Game.Pieces;
    CapturedRow& capturedByWhiteDisplays = run.Game.CapturedByWhite;
    CapturedRow& capturedByBlackDisplays = run.Game.CapturedByBlack;
};

// Pixels that differ between two frames, with their sum of positions for a centroid.
struct Changes {
    // With no changed pixel the centroids are 0/0, which is NaN, and every comparison with a limit
    // then fails instead of passing by accident.
    int Count = 0;
    int Red = 0;  // of them, the ones showing the burst's red
    double SumX = 0, SumY = 0;
    double centroidX() const { return SumX / Count; }
    double centroidY() const { return SumY / Count; }
};

// Both frames must be kWidth by kHeight. Even a difference of 1 in one channel counts, and the red
// test looks at the later frame, not at the difference.
Changes changesBetween(const Frame& before, const Frame& after) {
    Changes c;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const size_t i = static_cast<size_t>(y) * kWidth + x;
            if (channelDifference(before[i], after[i]) == 0) continue;
            ++c.Count;
            c.Red += reddish(after[i]);
            c.SumX += x;
            c.SumY += y;
        }
    }
    return c;
}

TEST_F(CaptureRenderTest, CaptureBurstIsRedAroundTheVictimWhichIsGone) {
    ASSERT_TRUE(gl_.ok());
    keepOnlyPiece(kBlackPawnD7);
    for (RenderMode mode : {RenderMode::Solid, RenderMode::SolidWireframe, RenderMode::Wireframe}) {
        settings.RenderMode = mode;
        // Drops the burst of the previous mode, so that the piece is seen standing again in the
        // next two frames.
        gameState = ChessGameState();
        const Frame board = renderBoardOnly();
        const Frame standing = render();
        // The standing piece's silhouette, against which the place of the burst is measured.
        const Changes victim = changesBetween(board, standing);
        ASSERT_GT(victim.Count, 100) << static_cast<int64_t>(mode);
        gameState.Pending.CaptureID = 0;
        startPhase(Phase::CaptureBurst);
        for (double p : {0.0, 0.5, 1.0}) {
            const Frame burst = render(p * kCaptureBurstSec, "capture-burst");
            const Changes fragments = changesBetween(board, burst);
            // Unlit red in every mode: the edges of translucent fragments are red too.
            EXPECT_GT(fragments.Count, 500) << "mode " << static_cast<int64_t>(mode) << " p " << p;
            // Every changed pixel must be red, so a remnant of the piece in its own colour or a
            // grey edge line fails here.
            EXPECT_EQ(fragments.Red, fragments.Count)
                << "mode " << static_cast<int64_t>(mode) << " p " << p;
            // Where the victim stood only the board or a red fragment shows.
            for (size_t i = 0; i < board.size(); ++i) {
                // Looks just at the pixels the standing piece covered; each must now show the bare
                // board or a fragment.
                if (channelDifference(board[i], standing[i]) == 0) continue;
                ASSERT_TRUE(channelDifference(board[i], burst[i]) == 0 || reddish(burst[i]))
                    << "mode " << static_cast<int64_t>(mode) << " p " << p << " pixel " << i;
            }
            // The fragments start on the victim and rise from there as they fly apart.
            const double dx = fragments.centroidX() - victim.centroidX();
            const double dy = fragments.centroidY() - victim.centroidY();
            if (p == 0) {
                EXPECT_LT(std::hypot(dx, dy), 6) << "mode " << static_cast<int64_t>(mode);
            } else {
                // The required rise grows with progress: more than 4 pixels at p 0.5 and more than
                // 8 at p 1, while the sideways drift stays under 30.
                EXPECT_GT(dy, 8 * p) << "mode " << static_cast<int64_t>(mode) << " p " << p;
                EXPECT_LT(std::abs(dx), 30) << "mode " << static_cast<int64_t>(mode) << " p " << p;
            }
        }
    }
}

TEST_F(CaptureRenderTest, FragmentsAtTheStartSitOnThePiece) {
    ASSERT_TRUE(gl_.ok());
    settings.RenderMode = RenderMode::Solid;
    keepOnlyPiece(kBlackPawnD7);
    const Frame board = renderBoardOnly();
    const Frame standing = render();
    // Within 3 pixels of the standing piece's silhouette.
    auto nearVictim = [&](int x, int y) {
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const int xx = x + dx, yy = y + dy;
                // The 7 by 7 window is clipped at the picture's edges because at() does not check
                // its arguments.
                if (xx < 0 || yy < 0 || xx >= kWidth || yy >= kHeight) continue;
                if (channelDifference(at(board, xx, yy), at(standing, xx, yy)) > 0) return true;
            }
        }
        return false;
    };
    gameState.Pending.CaptureID = 0;
    startPhase(Phase::CaptureBurst);
    // Starting from 1 lets the first round pass even when every pixel is near; the tiny allowance
    // below accepts a share that stays equal.
    double previousShare = 1;
    for (double p : {0.0, 0.5, 1.0}) {
        const Frame burst = render(p * kCaptureBurstSec);
        int changed = 0, near = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (channelDifference(at(board, x, y), at(burst, x, y)) == 0) continue;
                ++changed;
                near += nearVictim(x, y);
            }
        }
        ASSERT_GT(changed, 0);
        // The part of the burst still near the piece's old silhouette. It must never grow from one
        // step to the next, which shows the fragments moving outwards.
        const double share = static_cast<double>(near) / changed;
        // Each fragment is only turned by up to 66 degrees about the base at the start.
        if (p == 0) {
            EXPECT_GT(share, 0.75);
        }
        EXPECT_LT(share, previousShare + 1e-9) << "p " << p;
        previousShare = share;
    }
    EXPECT_LT(previousShare, 0.15);  // at the end they have flown off
}

TEST_F(CaptureRenderTest, MateBurstStartsFromTheFallenKingAndEndsRedderAndFurther) {
    ASSERT_TRUE(gl_.ok());
    settings.RenderMode = RenderMode::Solid;
    keepOnlyPiece(kWhiteKing);
    const Frame board = renderBoardOnly();
    // The same king is both the captured piece and the mated one, so the two bursts below differ
    // by their phase and not by the piece.
    gameState.Pending.CaptureID = 0;
    gameState.MateKingID = 0;
    gameState.MateLosingWhite = true;

    startPhase(Phase::MateBurst);
    const Frame start = render(0, "mate-burst-start");
    const Vec3 base = pieces[0].Pos;  // e1; the king falls towards White's back, world -y
    // Two probes tell a standing king from a lying one: 1.2 above the base must show the bare
    // board, and 1.2 along the board at height 0.46 must show red.
    const PixelPoint upright = project(add(base, {0, 0, 1.2}));
    const PixelPoint fallen = project(add(base, {0, -1.2, 0.46}));
    EXPECT_EQ(channelDifference(at(start, upright.X, upright.Y), at(board, upright.X, upright.Y)),
              0);
    EXPECT_TRUE(reddish(at(start, fallen.X, fallen.Y)));

    // The same king's capture burst and its mate burst, each at its end.
    const PixelPoint basePixel = project(base);
    struct Spread {
        double MeanDistance;  // pixels from the king's base
        double GreenPerRed;   // over the black background
    };
    auto spreadOf = [&](const Frame& f) {
        double distance = 0, greenPerRed = 0;
        int count = 0, overBlack = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Rgba b = at(board, x, y), p = at(f, x, y);
                if (channelDifference(b, p) == 0) continue;
                ++count;
                distance += std::hypot(x - basePixel.X, y - basePixel.Y);
                // Over a lit square a translucent fragment mixes in the square's own green, so the
                // colour ratio is taken over black alone. The distance above still counts every
                // changed pixel.
                if (grey(b) > 5) continue;
                ++overBlack;
                greenPerRed += static_cast<double>(p.G) / p.R;
            }
        }
        return Spread{distance / count, greenPerRed / overBlack};
    };
    startPhase(Phase::CaptureBurst);
    const Spread capture = spreadOf(render(kCaptureBurstSec));
    startPhase(Phase::MateBurst);
    const Spread mate = spreadOf(render(kMateBurstSec, "mate-burst-end"));
    // The accepted ranges, 0.20 to 0.24 and 0.075 to 0.115, do not overlap, so passing both also
    // proves that the mate burst ends with less green for its red.
    EXPECT_NEAR(capture.GreenPerRed, 0.22, 0.02);
    EXPECT_NEAR(mate.GreenPerRed, 0.095, 0.02);
    EXPECT_GT(mate.MeanDistance, capture.MeanDistance * 1.05);
}

TEST_F(CaptureRenderTest, GalleryRowsStandBehindTheirEdgesLitTowardsTheBoard) {
    ASSERT_TRUE(gl_.ok());
    settings.RenderMode = RenderMode::Solid;
    pieces.clear();
    const Frame board = renderBoardOnly();
    fillRow(true, {PieceKind::Queen, PieceKind::Rook, PieceKind::Knight});
    fillRow(false, {PieceKind::Queen, PieceKind::Bishop});
    const Frame frame = render(0, "gallery-rows");
    const double s = capturedPieceScaleFactor(settings);
    struct Row {
        const std::vector<CapturedPieceDisplay>& Entries;
        double Y;
        int TowardsBoard;  // screen direction of +y is right, so white's row looks right
    };
    const Row rows[] = {{capturedByWhiteDisplays, -5.25, 1}, {capturedByBlackDisplays, 5.25, -1}};
    for (const Row& row : rows) {
        for (const CapturedPieceDisplay& entry : row.Entries) {
            // Halfway up a piece of scale s whose base stands at height 0.02.
            const PixelPoint centre = project({entry.AnimToX, row.Y, 0.02 + 0.5 * s});
            ASSERT_TRUE(centre.Visible);
            // Grey on either side of the piece's axis, within its scaled half width.
            const int half =
                std::abs(project({entry.AnimToX, row.Y + 0.3 * s, 0.02 + 0.5 * s}).X - centre.X);
            ASSERT_GT(half, 3);
            double front = 0, back = 0;
            int frontCount = 0, backCount = 0, changed = 0;
            for (int dy = -half; dy <= half; ++dy) {
                // Starts at 1 to leave out the axis column, and takes x in mirrored pairs so that
                // both halves are sampled over the same width.
                for (int dx = 1; dx <= half; ++dx) {
                    for (int side : {1, -1}) {
                        const int x = centre.X + side * dx, y = centre.Y + dy;
                        // Pixels equal to the bare board are not part of the piece and would
                        // darken the averages.
                        if (channelDifference(at(board, x, y), at(frame, x, y)) == 0) continue;
                        ++changed;
                        const bool facing = side == row.TowardsBoard;
                        (facing ? front : back) += grey(at(frame, x, y));
                        ++(facing ? frontCount : backCount);
                    }
                }
            }
            // The window has (2 x half + 1) x 2 x half samples, so about a quarter must be
            // covered: for half 4 that is more than 16 of 72.
            EXPECT_GT(changed, half * half) << entry.Kind << " at y " << row.Y;
            ASSERT_GT(frontCount, 0);
            ASSERT_GT(backCount, 0);
            // The side towards the board must be clearly brighter: a back average of 40 asks for a
            // front above 62. The added 2 keeps the test meaningful when the back is almost black.
            EXPECT_GT(front / frontCount, 1.5 * back / backCount + 2)
                << entry.Kind << " at y " << row.Y << ": " << front / frontCount << " vs "
                << back / backCount;
        }
    }
    // Nothing beyond the rows' ends, and nothing on the board.
    for (double y : {-5.25, 5.25}) {
        const PixelPoint beyond = project({-1.8, y, 0.3});
        ASSERT_TRUE(beyond.Visible);
        EXPECT_EQ(channelDifference(at(board, beyond.X, beyond.Y), at(frame, beyond.X, beyond.Y)),
                  0);
    }
    for (int rank = 0; rank < 8; ++rank) {
        for (int file = 0; file < 8; ++file) {
            const PixelPoint c = project({file - 3.5, rank - 3.5, 0});
            EXPECT_EQ(channelDifference(at(board, c.X, c.Y), at(frame, c.X, c.Y)), 0)
                << file << "," << rank;
        }
    }
}

TEST_F(CaptureRenderTest, GalleryOverlayAddsFaintLinesOverTheRowsOnly) {
    ASSERT_TRUE(gl_.ok());
    pieces.clear();
    fillRow(true, {PieceKind::Queen, PieceKind::Rook});
    fillRow(false, {PieceKind::Bishop, PieceKind::Pawn});
    settings.RenderMode = RenderMode::Solid;
    const Frame solid = render();
    settings.RenderMode = RenderMode::SolidWireframe;
    settings.WireOverlayOpacity = 100;
    const Frame overlay = render(0, "gallery-overlay");
    // At full overlay opacity the lines are drawn at 0.18: a line of grey 0.72 over the solid
    // moves a channel by at most 0.18 x 0.72 x 255 = 33, unless lines cross.
    int changed = 0, faint = 0, leftHalf = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int d = channelDifference(at(solid, x, y), at(overlay, x, y));
            if (d == 0) continue;
            ++changed;
            faint += d <= 34;
            leftHalf += x < kWidth / 2;
        }
    }
    EXPECT_GT(changed, 150);
    // A tenth of the changed pixels may exceed the limit, which leaves room for crossing lines.
    // The limit of 34 is the computed 33 plus 1 for rounding.
    EXPECT_GT(faint, changed * 9 / 10);
    // The rows stand left and right in the picture, so each half must hold a fair part: of 1000
    // changed pixels, between 201 and 799 on the left.
    EXPECT_GT(leftHalf, changed / 5);  // both rows, not just one
    EXPECT_LT(leftHalf, changed * 4 / 5);
    // The changes lie in the rows: the board's area in the middle of the picture is untouched.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x)
            ASSERT_EQ(channelDifference(at(solid, x, y), at(overlay, x, y)), 0) << x << "," << y;
    }
    settings.WireOverlayOpacity = 0;  // still drawn, at opacity 0: invisible
    const Frame invisible = render();
    EXPECT_EQ(changesBetween(solid, invisible).Count, 0);
}

TEST_F(CaptureRenderTest, GalleryWireframeExclusiveOrsAFaintGrey) {
    ASSERT_TRUE(gl_.ok());
    // Set before the bare board is drawn, so that both frames show the board in wireframe.
    settings.RenderMode = RenderMode::Wireframe;
    pieces.clear();
    const Frame board = renderBoardOnly();
    fillRow(true, {PieceKind::Queen, PieceKind::Rook});
    fillRow(false, {PieceKind::Bishop, PieceKind::Pawn});
    struct Case {
        int64_t Dimness;
        // 0.35 x 255 = 89.25 gives 89, and 0.35 x 0.6 x 255 = 53.55 gives 54; the comparison below
        // allows 1 either way.
        int Grey;  // 0.35 and 0.35 x 0.6 of 255, exclusive-ored into the black background
    };
    for (const Case& c : {Case{0, 89}, Case{50, 54}}) {
        settings.CapturedPieceDimness = c.Dimness;
        const Frame lines = render(0, "gallery-inverse");
        int overBlack = 0, exact = 0, other = 0;
        for (size_t i = 0; i < board.size(); ++i) {
            if (channelDifference(board[i], lines[i]) == 0) continue;
            if (grey(board[i]) != 0) {
                ++other;
                continue;
            }
            ++overBlack;
            // Lines crossing twice exclusive-or back to black, so every change is the grey.
            exact += std::abs(lines[i].R - c.Grey) <= 1 && lines[i].R == lines[i].G &&
                     lines[i].G == lines[i].B;
        }
        EXPECT_GT(overBlack, 150) << c.Dimness;
        EXPECT_EQ(exact, overBlack) << c.Dimness;
        EXPECT_EQ(other, 0) << c.Dimness;  // the rows stand beside the board, over black
    }
}

TEST_F(CaptureRenderTest, NoGalleryWhenCapturedPiecesAreNotDisplayed) {
    ASSERT_TRUE(gl_.ok());
    settings.DisplayCapturedPieces = false;
    // Full overlay opacity, so that a gallery overlay drawn despite the setting would be visible.
    settings.WireOverlayOpacity = 100;
    for (RenderMode mode : {RenderMode::Solid, RenderMode::SolidWireframe, RenderMode::Wireframe}) {
        settings.RenderMode = mode;
        clearCapturedDisplays(run.Game);
        const Frame empty = render();
        fillRow(true, {PieceKind::Queen, PieceKind::Rook, PieceKind::Pawn});
        fillRow(false, {PieceKind::Bishop, PieceKind::Pawn});
        EXPECT_EQ(changesBetween(empty, render()).Count, 0)
            << "mode " << static_cast<int64_t>(mode);
        // The counter-check: the same rows do show once the setting is on, so the equality above
        // is not due to empty or unseen rows.
        settings.DisplayCapturedPieces = true;
        EXPECT_GT(changesBetween(empty, render()).Count, 100)
            << "mode " << static_cast<int64_t>(mode);
        // Off again before the next mode draws its empty frame.
        settings.DisplayCapturedPieces = false;
    }
}

TEST_F(CaptureRenderTest, PassesRestoreTheMatrixAndSwitchTheirStateOff) {
    ASSERT_TRUE(gl_.ok());
    settings.WireframeThickness = 3;
    settings.ShadingStyle = Shading::Smoothed;
    fillRow(true, {PieceKind::Queen, PieceKind::Rook});
    fillRow(false, {PieceKind::Bishop});
    // At scene time 0.3 this entry is 0.1 seconds into its fade.
    capturedByWhiteDisplays[1].FadeInStart = 0.2;  // fading in: blending in use
    gameState.Pending.CaptureID = 3;
    startPhase(Phase::CaptureBurst);
    render(0.3);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A matrix other than identity, so a pass that resets the matrix instead of restoring it is
    // caught. Its small whole numbers are held exactly, which allows the exact comparison below.
    glTranslated(1, 2, 3);
    double before[16], after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, before);
    FrameView frame = frameViewOf(run, 0.3);
    frame.BoardAngleDeg = 25;
    RenderCaches& caches = run.Drawing.Caches;
    RetainedGeometry& retained = run.Drawing.Retained;
    struct Pass {
        const char* Name;
        // The lambdas hold references to frame, caches and retained, which live until the end of
        // the test.
        std::function<void()> Draw;
        bool Lines;
        bool Blends;  // the exclusive-or pass never blends, so it leaves blending alone
    } passes[] = {
        {"gallery solid", [&] { drawCapturedSolidPiecesGL(frame, caches, retained); }, false, true},
        {"gallery overlay", [&] { drawCapturedPieceWireOverlayGL(frame, caches, retained); }, true,
         true},
        {"gallery inverse", [&] { drawCapturedWirePiecesInverseGL(frame, caches, retained); }, true,
         false},
        {"burst", [&] { drawGameExplosionGL(frame, retained); }, false, true}};
    for (const Pass& p : passes) {
        // Switched on before each pass, so finding it off afterwards shows that the pass itself
        // did it. A pass leaves these states off rather than as it found them.
        glEnable(GL_LIGHTING);
        if (p.Blends) glEnable(GL_BLEND);
        p.Draw();
        glGetDoublev(GL_MODELVIEW_MATRIX, after);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(before[i], after[i]) << p.Name;
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << p.Name;
        EXPECT_FALSE(glIsEnabled(GL_COLOR_LOGIC_OP)) << p.Name;
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << p.Name;
        EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY)) << p.Name;
        EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY)) << p.Name;
        // The line passes leave the line width at the thickness set above, so later line drawing
        // has to set its own.
        if (p.Lines) {
            float width = 0;
            glGetFloatv(GL_LINE_WIDTH, &width);
            EXPECT_EQ(width, 3.0f) << p.Name;
        }
    }
}

}  // namespace
