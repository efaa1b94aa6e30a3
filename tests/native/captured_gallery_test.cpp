// The captured-piece gallery: row layout, slides and fade-ins of new captures, and the
// software spotlight that shades the rows.
#include <cmath>

#include "chess_test_support.h"
#include "geometry/scalar.h"
#include "render/gallery_spotlight.h"

namespace {

class Gallery : public ChessStateTest {
  protected:
    void SetUp() override {
        ChessStateTest::SetUp();
        settings.CapturedPieceScale = 50;
        game.Widths[PieceKind::Pawn] = 0.6;
        game.Widths[PieceKind::Queen] = 0.8;
    }

    static CapturedPieceDisplay entryOf(PieceKind kind) {
        return {nullptr, false, kind, 0, true, 0, 0, 0, 0};
    }

    std::vector<double> layoutXs(const CapturedRow& row) const {
        return capturedRowLayoutXs(row, game.Widths, settings);
    }
};

TEST_F(Gallery, RowLayoutIsCentredWithScaledSlots) {
    struct Case {
        long Scale;
        std::vector<PieceKind> Kinds;
        std::vector<double> Xs;
    };
    // Slots: Pawn 0.6 * s + 0.18, Queen 0.8 * s + 0.18, kinds without a measured width (the
    // knight here) 0.5 * s + 0.18, with 0.1 between neighbours.
    const Case cases[] = {
        {50, {}, {}},
        {50, {PieceKind::Pawn}, {0}},
        {50, {PieceKind::Pawn, PieceKind::Queen}, {-0.34, 0.29}},
        {50, {PieceKind::Pawn, PieceKind::Pawn, PieceKind::Pawn}, {-0.58, 0, 0.58}},
        {50, {PieceKind::Knight}, {0}},
        {50, {PieceKind::Knight, PieceKind::Pawn}, {-0.29, 0.265}},
        {10,
         {PieceKind::Pawn, PieceKind::Queen},
         {-0.18, 0.17}},  // the lowest scale: slots keep their 0.18
        {5, {PieceKind::Pawn, PieceKind::Queen}, {-0.18, 0.17}},    // below it: clamped to a tenth
        {100, {PieceKind::Pawn, PieceKind::Queen}, {-0.54, 0.44}},  // full size
    };
    for (const Case& c : cases) {
        settings.CapturedPieceScale = c.Scale;
        std::vector<CapturedPieceDisplay> row;
        for (PieceKind kind : c.Kinds)
            row.push_back(entryOf(kind));
        const std::vector<double> xs = layoutXs(row);
        ASSERT_EQ(xs.size(), c.Xs.size());
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], c.Xs[i], 1e-12) << "scale " << c.Scale << " entry " << i;
    }
    settings.CapturedPieceScale = 10;
    EXPECT_DOUBLE_EQ(capturedPieceScaleFactor(settings), 0.1);
    settings.CapturedPieceScale = 150;
    EXPECT_DOUBLE_EQ(capturedPieceScaleFactor(settings), 1);
}

TEST_F(Gallery, FirstCaptureStandsAtTheCentreAndFadesIn) {
    recordCapturedPiece(game, settings, 19, true, 10);  // black's d-pawn, taken by white
    ASSERT_EQ(game.CapturedByWhite.size(), 1u);
    EXPECT_TRUE(game.CapturedByBlack.empty());
    const CapturedPieceDisplay& e = game.CapturedByWhite[0];
    EXPECT_EQ(e.Kind, PieceKind::Pawn);
    EXPECT_FALSE(e.White);
    EXPECT_TRUE(e.CapturedByWhite);
    EXPECT_EQ(e.Mesh, game.Pieces[19].Mesh);
    EXPECT_EQ(e.Rot, game.Pieces[19].Rot);
    EXPECT_EQ(e.FadeInStart, 10);
    EXPECT_EQ(e.AnimStart, 10);
    for (double t : {10.0, 10.2, 11.0})
        EXPECT_EQ(capturedDisplayX(e, t), 0);
    EXPECT_EQ(capturedDisplayAlpha(e, 10), 0);
    EXPECT_NEAR(capturedDisplayAlpha(e, 10.21), 0.5, 1e-9);
    EXPECT_LT(capturedDisplayAlpha(e, 10.41), 1);
    EXPECT_NEAR(capturedDisplayAlpha(e, 10.42), 1, 1e-12);
    EXPECT_EQ(capturedDisplayAlpha(e, 10.5), 1);

    const CapturedPieceTransform tr = capturedPieceTransform(game.CapturedByWhite, 0, true, 11);
    EXPECT_EQ(tr.X, 0);
    EXPECT_EQ(tr.Y, -5.25);
    EXPECT_EQ(tr.Z, 0.02);
    EXPECT_DOUBLE_EQ(tr.Yaw, kPi + kPi);  // a black piece keeps its board yaw, turned round
}

TEST_F(Gallery, LaterCapturesSlideTheRowFromWhereItStands) {
    recordCapturedPiece(game, settings, 19, true, 10);
    recordCapturedPiece(game, settings, 27, true, 20);  // black's queen
    const auto& row = game.CapturedByWhite;
    ASSERT_EQ(row.size(), 2u);
    // The pawn slides from the centre to the left half over 0.42 s; the queen only fades in.
    EXPECT_EQ(capturedDisplayX(row[0], 20), 0);
    EXPECT_NEAR(capturedDisplayX(row[0], 20.21), -0.17, 1e-9);
    EXPECT_NEAR(capturedDisplayX(row[0], 20.42), -0.34, 1e-12);
    EXPECT_NEAR(capturedDisplayX(row[1], 20), 0.29, 1e-12);
    EXPECT_NEAR(capturedDisplayX(row[1], 20.3), 0.29, 1e-12);
    EXPECT_EQ(capturedDisplayAlpha(row[1], 20), 0);
    EXPECT_EQ(capturedDisplayAlpha(row[0], 20), 1);

    // A third capture in the middle of that slide: the earlier game.Pieces continue from where
    // they are at that moment, with no jump.
    const double t = 20.2;
    const double pawnBefore = capturedDisplayX(row[0], t);
    const double queenBefore = capturedDisplayX(row[1], t);
    recordCapturedPiece(game, settings, 16, true, t);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_DOUBLE_EQ(capturedDisplayX(row[0], t), pawnBefore);
    EXPECT_DOUBLE_EQ(capturedDisplayX(row[1], t), queenBefore);
    const std::vector<double> xs = layoutXs(row);
    for (size_t i = 0; i < row.size(); ++i)
        EXPECT_NEAR(capturedDisplayX(row[i], t + 0.42), xs[i], 1e-12);
    EXPECT_TRUE(game.CapturedByBlack.empty());

    // Captures by black go to the other row; invalid indexes are ignored.
    recordCapturedPiece(game, settings, 4, false, 30);
    recordCapturedPiece(game, settings, -1, false, 30);
    recordCapturedPiece(game, settings, 32, true, 30);
    ASSERT_EQ(game.CapturedByBlack.size(), 1u);
    EXPECT_EQ(row.size(), 3u);
    const CapturedPieceTransform tr = capturedPieceTransform(game.CapturedByBlack, 0, false, 31);
    EXPECT_EQ(tr.X, 0);
    EXPECT_EQ(tr.Y, 5.25);
    EXPECT_DOUBLE_EQ(tr.Yaw, kPi);  // white's king, turned to face the board

    clearCapturedDisplays(game);
    EXPECT_TRUE(game.CapturedByWhite.empty());
    EXPECT_TRUE(game.CapturedByBlack.empty());
}

TEST_F(Gallery, EntriesWithoutTimesStandStillAndOpaque) {
    CapturedPieceDisplay e = entryOf(PieceKind::Pawn);
    e.AnimFromX = -2;
    e.AnimToX = 1.5;
    EXPECT_EQ(capturedDisplayX(e, 100), 1.5);
    EXPECT_EQ(capturedDisplayAlpha(e, 100), 1);
    e.FadeInStart = -3;
    EXPECT_EQ(capturedDisplayAlpha(e, 100), 1);
}

TEST(GalleryEasing, Smoothstep01) {
    const std::pair<double, double> cases[] = {{-1, 0},      {0, 0}, {0.2, 0.104}, {0.5, 0.5},
                                               {0.8, 0.896}, {1, 1}, {3, 1}};
    for (const auto& [x, y] : cases)
        EXPECT_NEAR(smoothstep01(x), y, 1e-12) << x;
}

// Where the white row's spotlight axis meets the row's centre line.
const Vec3 kWhiteRowAim{0, -5.25, 0.34};
const Vec3 kBlackRowAim{0, 5.25, 0.34};

TEST_F(Gallery, SpotlightHangsTowardsTheBoardAndLightsThePiecesFacingIt) {
    const Vec3 w = capturedSpotlightPosition(true), b = capturedSpotlightPosition(false);
    EXPECT_NEAR(w.Y, -3.3, 1e-12);
    EXPECT_NEAR(b.Y, 3.3, 1e-12);
    EXPECT_EQ(w.X, 0);
    EXPECT_EQ(w.Z, 2.35);
    EXPECT_EQ(b.Z, 2.35);

    // Fixed settings: brightness 1 - 0.8 * 0.7 = 0.44, intensity 0.8. On the axis, facing the
    // board: 0.44 * 2.15 * 0.8 * wrapped diffuse 0.7426 + 0.006.
    const double lit = capturedSpotlightShade(settings, true, kWhiteRowAim, {0, 1, 0});
    EXPECT_NEAR(lit, 0.5680286185669781, 1e-12);
    EXPECT_NEAR(capturedSpotlightShade(settings, false, kBlackRowAim, {0, -1, 0}), lit, 1e-12);
    EXPECT_NEAR(capturedFaceGray(settings, false, true, kWhiteRowAim, {0, 1, 0}),
                0.5061224068550898 * 0.3 / 0.92, 1e-12);
    EXPECT_NEAR(capturedFaceGray(settings, true, true, kWhiteRowAim, {0, 1, 0}), 0.5061224068550898,
                1e-12);

    // Facing away from the board: only the faint back glow and base remain.
    EXPECT_NEAR(capturedSpotlightShade(settings, true, kWhiteRowAim, {0, -1, 0}), 0.014 + 0.006,
                1e-12);
    // Outside the 41 degree cone: no spot at all.
    EXPECT_NEAR(capturedSpotlightShade(settings, true, {6, -5.25, 0.34}, {0, 1, 0}), 0.006, 1e-12);
    // Off the axis but inside the cone: dimmer than on it.
    const double side = capturedSpotlightShade(settings, true, {1, -5.25, 0.34}, {0, 1, 0});
    EXPECT_GT(side, 0.006);
    EXPECT_LT(side, lit);
}

TEST_F(Gallery, SpotlightIntensityAndDimnessExtremes) {
    settings.CapturedSpotlightIntensity = 0;
    for (Vec3 n : {Vec3{0, 1, 0}, Vec3{0, -1, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}}) {
        const double back = std::max(0.0, 1 - std::max(0.0, n.Y));
        EXPECT_NEAR(capturedSpotlightShade(settings, true, kWhiteRowAim, n), 0.014 * back + 0.006,
                    1e-12);
    }
    settings.CapturedSpotlightIntensity = 100;
    settings.CapturedPieceDimness = 0;
    EXPECT_EQ(capturedPieceBrightnessFactor(settings), 1);
    EXPECT_EQ(capturedSpotlightShade(settings, true, kWhiteRowAim, {0, 1, 0}), 1);  // clamped
    EXPECT_EQ(capturedFaceGray(settings, true, true, kWhiteRowAim, {0, 1, 0}), 1);
    EXPECT_NEAR(capturedFaceGray(settings, false, true, kWhiteRowAim, {0, 1, 0}),
                (0.012 + 2.18) * 0.3, 1e-12);

    // Full dimness scales the light by 0.2 in both the shade and the grey.
    settings.CapturedPieceDimness = 100;
    EXPECT_NEAR(capturedPieceBrightnessFactor(settings), 0.2, 1e-12);
    const double shade = capturedSpotlightShade(settings, true, kWhiteRowAim, {0, 1, 0});
    EXPECT_NEAR(shade, 0.2 * 2.15 * (0.5680286185669781 - 0.006) / (0.44 * 2.15 * 0.8) + 0.006,
                1e-12);
    EXPECT_NEAR(capturedFaceGray(settings, true, true, kWhiteRowAim, {0, 1, 0}),
                (0.012 + 2.18 * shade) * 0.92 * 0.2, 1e-12);
    settings.CapturedPieceDimness = 150;
    EXPECT_NEAR(capturedPieceBrightnessFactor(settings), 0.2, 1e-12);
    settings.CapturedSpotlightIntensity = 250;
    EXPECT_EQ(capturedSpotlightIntensityFactor(settings), 1);
}

}  // namespace
