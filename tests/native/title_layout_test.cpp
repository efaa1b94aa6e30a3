// The title's portable arithmetic: font heights from the window, the band and scale of its
// place, the board's projected top, the fade-in, and when the title shows at all.
#include <gtest/gtest.h>

#include "chess/game.h"
#include "settings/settings.h"
#include "title/title.h"
#include "title/title_fonts.h"

namespace {

TEST(TitleFonts, HeightsFollowTheClientHeight) {
    struct Case {
        int clientHeight, main, v, meta;
    } cases[] = {
        {1080, 83, 50, 33}, {600, 46, 28, 18},  {300, 26, 18, 15},    {2160, 90, 54, 36},
        {112, 26, 18, 15},  {720, 55, 33, 22},  {337, 26, 18, 15},    {338, 26, 18, 15},
        {351, 27, 18, 15},  {1170, 90, 54, 36}, {100000, 90, 54, 36}, {0, 26, 18, 15},
    };
    for (const Case& c : cases) {
        HistoricalFontHeights h = historicalFontHeights(c.clientHeight);
        EXPECT_EQ(h.Main, c.main) << c.clientHeight;
        EXPECT_EQ(h.V, c.v) << c.clientHeight;
        EXPECT_EQ(h.Meta, c.meta) << c.clientHeight;
    }
}

TEST(TitleFonts, WidthWithoutAFontIsEstimatedFromUtf8Bytes) {
    EXPECT_EQ(estimatedHistoricalTextWidth("", 83), 0);
    EXPECT_EQ(estimatedHistoricalTextWidth("ABC", 26), 40);  // 40.56
    EXPECT_EQ(estimatedHistoricalTextWidth("REYKJAV\xC3\x8D"
                                           "K",
                                           10),
              52);  // ten bytes for nine letters
    // With no font (and natively with no device context at all) the measure is the estimate.
    const TitleFonts none;
    EXPECT_EQ(historicalTextWidth(none, "ABC", 0, 26), 40);
    EXPECT_EQ(historicalTextWidth(none, "", 0, 26), 0);
}

TEST(TitlePlacement, CentresInTheBandAboveTheBoard) {
    struct Case {
        const char* what;
        int width, height, top, texW, texH;
        int x, y;
        double scale;
    } cases[] = {
        // upper 1062, lower 719, band 343; 719 + 101 + 70.
        {"1080p worked example", 1920, 1080, 700, 1200, 140, 960, 890, 1.0},
        // Wider than 1280 - 36: scaled to exactly 1244 pixels; h = 89 in a band of 395.
        {"too wide", 1280, 720, 300, 1400, 100, 640, 466 + 44, 1244.0 / 1400},
        // Board top within 24 pixels plus margins of the top: band 1038..1062.
        {"board near the top", 1920, 1080, 1060, 1200, 140, 960, 1038 + 12, 24.0 / 140},
        // Preview: upper 100, lower 82 pushed down to 76; both limits apply, the width wins.
        {"preview", 152, 112, 70, 300, 60, 76, 76 + 11, 116.0 / 300},
        // A title lower than the band keeps scale 1 even in a small window.
        {"small title", 152, 112, 40, 100, 20, 76, 52 + 14 + 10, 1.0},
        // The margin above the board is a fifty-fifth of a tall window.
        {"tall window", 1000, 2200, 1000, 500, 100, 500, 1040 + 512 + 50, 1.0},
        // Narrower than the side margins: the scale would be negative and falls back to 1.
        {"window narrower than its margins", 30, 400, 100, 100, 20, 15, 112 + 128 + 10, 1.0},
        {"empty texture", 640, 480, 200, 0, 0, 320, 212 + 128, 1.0},
    };
    for (const Case& c : cases) {
        HistoricalTitlePlacement p = placeHistoricalTitle(c.width, c.height, c.top, c.texW, c.texH);
        EXPECT_EQ(p.X, c.x) << c.what;
        EXPECT_EQ(p.Y, c.y) << c.what;
        EXPECT_DOUBLE_EQ(p.Scale, c.scale) << c.what;
    }
}

TEST(TitlePlacement, ScaledTitleFitsTheWidthAndTheBand) {
    for (int width : {152, 640, 1280, 1920}) {
        for (int height : {112, 480, 720, 1080}) {
            for (int top : {0, height / 3, height / 2, height - 20, height}) {
                const int texW = 1500;
                const int texH = 160;
                HistoricalTitlePlacement p = placeHistoricalTitle(width, height, top, texW, texH);
                const double w = texW * p.Scale;
                const double h = texH * p.Scale;
                const int upper = height - std::max(12, height / 60);
                EXPECT_LE(w, width - 36 + 1e-9) << width << "x" << height << " top " << top;
                EXPECT_LE(p.Y + h / 2, upper + 1) << width << "x" << height << " top " << top;
                EXPECT_GE(p.Y - h / 2, std::min(top + std::max(12, height / 55), upper - 24) - 1)
                    << width << "x" << height << " top " << top;
                EXPECT_LE(p.Scale, 1.0);
            }
        }
    }
}

TEST(TitlePlacement, ProjectedTopOfTheScene) {
    struct Case {
        const char* what;
        Vec3 eye, target;
        double fov, angle;
        int top;
    } cases[] = {
        // Level view along +y, fov 90: the near top edge (depth 5.75, height 1.72) is highest.
        {"level view", {0, -10, 0}, {0, 0, 0}, 90, 0, 649},
        // A quarter turn maps the box onto itself.
        {"quarter turn", {0, -10, 0}, {0, 0, 0}, 90, 90, 649},
        // Turned by 45 degrees a corner comes nearest: depth 10 - 4.25 * sqrt 2.
        {"corner first", {0, -10, 0}, {0, 0, 0}, 90, 45, 715},
        // Straight down: right falls back to +x, up is +y; the far top corner at 4.25 / 18.28.
        {"from above", {0, 0, 20}, {0, 0, 0}, 90, 0, 616},
        // Looking away from the board: no corner beyond the near plane.
        {"looking away", {0, -10, 0}, {0, -20, 0}, 90, 0, 500},
        // A zero field of view has no rows at all.
        {"no field of view", {0, -10, 0}, {0, 0, 0}, 0, 0, 500},
        // A corner far above the window is limited to its top row.
        {"close up", {0, -4.5, 0}, {0, 0, 0}, 20, 0, 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(projectedSceneTopY(1000, 1000, c.eye, c.target, c.fov, c.angle), c.top) << c.what;
    }
    // On a drawable at least as wide as tall the width plays no part.
    EXPECT_EQ(projectedSceneTopY(4000, 1000, {0, -10, 0}, {0, 0, 0}, 90, 0), 649);
    // A portrait drawable widens the vertical angle as the frame does: half as wide as tall,
    // the tangent doubles and the top edge sits at 1000 * (1.72 / (5.75 * 2) + 1) / 2.
    EXPECT_EQ(projectedSceneTopY(500, 1000, {0, -10, 0}, {0, 0, 0}, 90, 0), 574);
}

TEST(TitleFade, RisesOverTwoPointThreeSeconds) {
    const double start = 40;
    EXPECT_DOUBLE_EQ(historicalTitleAlpha(start, start), 0);
    EXPECT_DOUBLE_EQ(historicalTitleAlpha(start - 3, start), 0);
    EXPECT_NEAR(historicalTitleAlpha(start + 1.15, start), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(historicalTitleAlpha(start + 2.3, start), 1);
    EXPECT_DOUBLE_EQ(historicalTitleAlpha(start + 600, start), 1);
    EXPECT_LT(historicalTitleAlpha(start + 0.2, start), 0.01);  // eased, not linear
}

class TitleVisibility : public ::testing::Test {
  protected:
    static ChessGameState playing() {
        ChessGameState s;
        s.Active = true;
        s.Historical = true;
        s.HistoricalTitle = "Paul Morphy v Duke of Brunswick & Count Isouard";
        s.Script = {"e2e4", "e7e5", "g1f3"};
        s.ScriptIndex = 1;
        return s;
    }

    Settings settings = defaultSettings();
};

TEST_F(TitleVisibility, ShowsWhileMovesRemainAndHidesAsTheGameEnds) {
    EXPECT_TRUE(historicalTitleWanted(settings, playing()));
    for (Phase phase : {Phase::AwaitMove, Phase::CaptureReach, Phase::CaptureGlow,
                        Phase::CaptureBurst, Phase::MoveAnimation, Phase::FadeIn}) {
        ChessGameState s = playing();
        s.Phase = phase;
        EXPECT_TRUE(historicalTitleWanted(settings, s)) << "phase " << static_cast<int>(phase);
    }
    for (Phase phase : {Phase::MateTopple, Phase::MateGlow, Phase::MateBurst, Phase::FadeOut}) {
        ChessGameState s = playing();
        s.Phase = phase;
        EXPECT_FALSE(historicalTitleWanted(settings, s)) << "phase " << static_cast<int>(phase);
    }
    ChessGameState lastMovePlayed = playing();
    lastMovePlayed.ScriptIndex = 3;
    EXPECT_FALSE(historicalTitleWanted(settings, lastMovePlayed));

    ChessGameState inactive = playing();
    inactive.Active = false;
    EXPECT_FALSE(historicalTitleWanted(settings, inactive));
    ChessGameState untitled = playing();
    untitled.HistoricalTitle.clear();
    EXPECT_FALSE(historicalTitleWanted(settings, untitled));
    // The library exhausted: no game, no title.
    ChessGameState noGame;
    noGame.Active = true;
    EXPECT_FALSE(historicalTitleWanted(settings, noGame));
}

}  // namespace
