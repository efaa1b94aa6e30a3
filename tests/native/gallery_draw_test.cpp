// The arithmetic of the gallery's drawing passes: where a mesh point and normal of a captured
// piece end up in its row, the grey the spotlight gives it there, and the opacities and greys
// of the wire overlay and the exclusive-or wireframe.
#include <cmath>

#include "chess_test_support.h"
#include "render/gallery_draw.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class GalleryDraw : public ChessStateTest {
  protected:
    void SetUp() override {
        ChessStateTest::SetUp();
        settings.CapturedPieceScale = 50;
    }

    // An entry standing at x in its row, fully faded in, turned by rot on the board.
    static CapturedPieceDisplay standing(bool byWhite, double x, double rot, bool white = false) {
        return {nullptr, white, "Pawn", rot, byWhite, x, x, 0, 0};
    }
    static void expectNear(Vec3 a, Vec3 b, const char* what) {
        EXPECT_NEAR(a.X, b.X, 1e-12) << what;
        EXPECT_NEAR(a.Y, b.Y, 1e-12) << what;
        EXPECT_NEAR(a.Z, b.Z, 1e-12) << what;
    }
};

TEST_F(GalleryDraw, PointsAndNormalsArePlacedAsThePassPlacesThem) {
    // White's row: turned half a turn more than on the board, scaled to a half.
    const std::vector<CapturedPieceDisplay> white = {standing(true, 0.5, 0)};
    const CapturedPlacement w = capturedPlacementFor(white, 0, 3);
    EXPECT_NEAR(w.Transform.Yaw, kPi, 1e-12);
    EXPECT_EQ(w.Scale, 0.5);
    expectNear(capturedPlacedPoint(w, {0, 0, 0}), {0.5, -5.25, 0.02}, "base centre");
    expectNear(capturedPlacedPoint(w, {1, 0, 0}), {0, -5.25, 0.02}, "local +x");
    expectNear(capturedPlacedPoint(w, {0, 1, 2}), {0.5, -5.75, 1.02}, "local +y, raised");
    expectNear(capturedTurnedNormal(w, {0, 1, 0}), {0, -1, 0}, "normal of local +y");
    expectNear(capturedTurnedNormal(w, {0, 0, 1}), {0, 0, 1}, "upward normal");

    // Black's row, a piece that stood turned a quarter on the board.
    const std::vector<CapturedPieceDisplay> black = {standing(false, 0, 0),
                                                     standing(false, -1, kPi / 2)};
    const CapturedPlacement b = capturedPlacementFor(black, 1, 3);
    EXPECT_NEAR(b.Transform.Yaw, 1.5 * kPi, 1e-12);
    expectNear(capturedPlacedPoint(b, {1, 0, 0}), {-1, 4.75, 0.02}, "black row, local +x");
    expectNear(capturedTurnedNormal(b, {1, 0, 0}), {0, -1, 0}, "black row, normal of +x");
}

TEST_F(GalleryDraw, TheSideFacingTheBoardIsTheBrightOne) {
    // Turned half a turn more than on the board, a piece that stood unturned shows its local -y
    // side to the board from white's row (the board lies at +y) and its +y side from black's.
    struct Case {
        const char* Name;
        CapturedPieceDisplay Entry;
        double TowardsBoardY;  // local y of the side facing the board
    };
    const Case cases[] = {
        {"black piece in white's row", standing(true, 0, 0), -1},
        {"white piece in white's row", standing(true, 0.4, 0, true), -1},
        {"white piece in black's row", standing(false, 0, 0, true), 1},
        {"turned black piece in black's row", standing(false, 0, kPi), -1},
    };
    for (const Case& c : cases) {
        const std::vector<CapturedPieceDisplay> row = {c.Entry};
        const CapturedPlacement place = capturedPlacementFor(row, 0, 1);
        const double d = c.TowardsBoardY;
        const double front = capturedGrayAt(c.Entry, place, {0, 0.3 * d, 0.6}, {0, d, 0});
        const double back = capturedGrayAt(c.Entry, place, {0, -0.3 * d, 0.6}, {0, -d, 0});
        EXPECT_GT(front, 4 * back) << c.Name;
        EXPECT_LE(front, 1) << c.Name;
        const double expectedFront = capturedFaceGray(c.Entry.White, c.Entry.CapturedByWhite,
                                                      capturedPlacedPoint(place, {0, 0.3 * d, 0.6}),
                                                      capturedTurnedNormal(place, {0, d, 0}));
        EXPECT_EQ(front, expectedFront) << c.Name;
    }
}

TEST_F(GalleryDraw, OverlayIsFaintAndFollowsTheFadeWithoutThreshold) {
    struct Case {
        const char* Name;
        int64_t Opacity;
        int64_t Dimness;
        double FadeInStart;  // with the frame at scene time 1
        bool White;
        double Alpha;
    };
    const Case cases[] = {
        {"full opacity, no dimming", 100, 0, 0, true, 0.18},
        {"default-like opacity", 55, 0, 0, false, 0.099},
        {"dimmed to the floor", 100, 100, 0, true, 0.036},
        {"half dimmed", 100, 50, 0, true, 0.108},
        {"no overlay", 0, 0, 0, true, 0},
        {"fading in, at half", 100, 0, 1 - 0.21, true, 0.09},
        {"just captured", 100, 0, 1, true, 0},
    };
    for (const Case& c : cases) {
        settings.WireOverlayOpacity = c.Opacity;
        settings.CapturedPieceDimness = c.Dimness;
        CapturedPieceDisplay entry = standing(true, 0, 0, c.White);
        entry.FadeInStart = c.FadeInStart;
        EXPECT_NEAR(capturedOverlayAlpha(entry, 1), c.Alpha, 1e-12) << c.Name;
    }
    EXPECT_EQ(capturedOverlayGray(true), 0.72);
    EXPECT_EQ(capturedOverlayGray(false), 0.32);
}

TEST_F(GalleryDraw, InverseGreyIsAtMostThirtyFiveHundredths) {
    struct Case {
        int64_t Dimness;
        double FadeInStart;
        double Gray;
    };
    const Case cases[] = {
        {0, 0, 0.35}, {50, 0, 0.21}, {100, 0, 0.07}, {0, 1 - 0.21, 0.175}, {0, 1, 0},
    };
    for (const Case& c : cases) {
        settings.CapturedPieceDimness = c.Dimness;
        CapturedPieceDisplay entry = standing(false, 0, 0);
        entry.FadeInStart = c.FadeInStart;
        EXPECT_NEAR(capturedInverseGray(entry, 1), c.Gray, 1e-12)
            << c.Dimness << " " << c.FadeInStart;
    }
}

TEST_F(GalleryDraw, SmoothShadeModelNeedsTheSmoothedStyleAndSomeSmoothing) {
    struct Case {
        int64_t Style;
        int64_t Amount;
        bool Smooth;
    };
    const Case cases[] = {{ShadingSmoothed, 60, true},
                          {ShadingSmoothed, 0, false},
                          {ShadingFaceted, 60, false},
                          {7, 60, false}};
    for (const Case& c : cases) {
        Settings s = defaultSettings();
        s.ShadingStyle = c.Style;
        s.SmoothingAmount = c.Amount;
        EXPECT_EQ(capturedSmoothShadeModel(s), c.Smooth) << c.Style << " " << c.Amount;
    }
}

}  // namespace
