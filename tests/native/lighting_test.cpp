// The light, the piece material, the visual state each game phase gives a piece, and the pose
// that topples a mated king: the values the piece passes send to OpenGL.
#include <gtest/gtest.h>

#include <cmath>

#include "chess/game.h"
#include "geometry/scalar.h"
#include "render/lighting.h"
#include "tests/helpers/print_vocabulary.h"

namespace {

// Compares the light, material, visibility and pose computed from settings, game state and a time
// with worked numbers; nothing is drawn. The light and material tests reuse one Settings object,
// so each case must set the fields it depends on. The piece tests share a fixture that fills a
// ChessGame by hand; they write the phase straight into its state and then ask pieceVisualState()
// or piecePose() for the result. Progress is measured from PhaseStart = 10, so times are written
// as 10 plus a part of the phase's length: 1.55 for the topple, 1.05 for the fades.
TEST(LightSetup, FixedAndMovingLightPositions) {
    Settings s = defaultSettings();
    s.MovingLight = false;
    LightSetup fixed = lightSetupFor(s, 12.3);
    EXPECT_FLOAT_EQ(fixed.Position[0], kFixedLightPosition.X);
    EXPECT_FLOAT_EQ(fixed.Position[1], kFixedLightPosition.Y);
    EXPECT_FLOAT_EQ(fixed.Position[2], kFixedLightPosition.Z);
    EXPECT_EQ(fixed.Position[3], 1.0f);
    // In front of White's side (negative y), to the right, above the board.
    EXPECT_GT(kFixedLightPosition.X, 0);
    EXPECT_LT(kFixedLightPosition.Y, 0);
    EXPECT_GT(kFixedLightPosition.Z, 0);

    // The moving light circles the board's axis, at its radius and its swinging height.
    s.MovingLight = true;
    const double lap = 2 * kPi / kLightOrbitRate;
    for (double t : {0.0, 10.0, 34.9, lap / 4}) {
        LightSetup moving = lightSetupFor(s, t);
        const double u = kLightOrbitRate * t;
        EXPECT_NEAR(moving.Position[0], kLightOrbitRadius * std::cos(u), 1e-5);
        EXPECT_NEAR(moving.Position[1], kLightOrbitRadius * std::sin(u), 1e-5);
        EXPECT_NEAR(moving.Position[2],
                    kLightMeanHeight + kLightHeightSwing * std::sin(kLightSwingRate * u), 1e-5);
        EXPECT_EQ(moving.Position[3], 1.0f);
    }
}

// Contrast divides the ambient setting and multiplies the light strength, and each product is then
// limited on its own.
TEST(LightSetup, ContrastTradesAmbientForDiffuse) {
    Settings s = defaultSettings();
    // Ambient follows setting / contrast: 0.05 / 0.1 = 0.5, while 0.2 / 0.1 = 2 stops at 1.
    // Diffuse follows strength * contrast: 0.4 * 2.5 = 1, while 1 * 2.5 = 2.5 stops at 1.6. In the
    // last row it is the ambient value that proves the contrast limit, since 0.5 / 9 would be
    // about 0.056 instead of 0.2; diffuse would reach 1.6 either way.
    struct Case {
        double contrast, ambientSetting, strength, specularSetting;
        float ambient, diffuse, specular;
    } cases[] = {
        {0.1, 0.05, 0.5, 0.2, 0.5f, 0.05f, 0.2f},  // ambient x 10
        {0.1, 0.2, 0.5, 0.2, 1.0f, 0.05f, 0.2f},   // ambient x 10, limited to 1
        {2.5, 0.5, 0.4, 1.5, 0.2f, 1.0f, 1.0f},    // diffuse x 2.5; specular limited to 1
        {2.5, 0.5, 1.0, 0, 0.2f, 1.6f, 0.0f},      // diffuse limited to 1.6
        {9.0, 0.5, 1.0, 0, 0.2f, 1.6f, 0.0f},      // contrast itself limited to 2.5
    };
    for (const Case& c : cases) {
        s.ShadingContrast = c.contrast;
        s.AmbientLight = c.ambientSetting;
        s.LightStrength = c.strength;
        s.SpecularStrength = c.specularSetting;
        LightSetup l = lightSetupFor(s, 0);
        // Different channels are sampled for ambient, diffuse and specular; the light is expected
        // to be grey, so index 0 and index 2 of the ambient colour must agree.
        EXPECT_FLOAT_EQ(l.Ambient[0], c.ambient) << c.contrast << " " << c.ambientSetting;
        EXPECT_FLOAT_EQ(l.Ambient[2], c.ambient);
        EXPECT_FLOAT_EQ(l.Diffuse[1], c.diffuse) << c.contrast << " " << c.strength;
        EXPECT_FLOAT_EQ(l.Specular[0], c.specular);
        EXPECT_EQ(l.Ambient[3], 1.0f);
    }
}

TEST(LightSetup, SmoothShadingNeedsTheStyleAndSomeSmoothing) {
    Settings s = defaultSettings();
    // An amount of 1 already smooths and 0 does not, so the switch lies directly above zero; the
    // faceted style wins even over an amount of 100.
    struct Case {
        Shading style;
        int64_t amount;
        bool smooth;
    } cases[] = {{Shading::Smoothed, 100, true},
                 {Shading::Smoothed, 1, true},
                 {Shading::Smoothed, 0, false},
                 {Shading::Faceted, 100, false}};
    for (const Case& c : cases) {
        s.ShadingStyle = c.style;
        s.SmoothingAmount = c.amount;
        EXPECT_EQ(lightSetupFor(s, 0).SmoothShading, c.smooth)
            << static_cast<int64_t>(c.style) << " " << c.amount;
    }
}

TEST(PieceMaterial, GlowWinsOverColourAndShininessFollowsTheSetting) {
    Settings s = defaultSettings();
    s.SpecularStrength = 1.5;
    // The flags are white first, then glow. With both set the red glow colour replaces the white
    // one, and the alpha of 0.4 reaches the emission as well as the surface colour.
    PieceMaterial glow = pieceMaterialFor(s, true, true, 0.4);
    EXPECT_FLOAT_EQ(glow.AmbientDiffuse[0], 1.0f);
    EXPECT_FLOAT_EQ(glow.AmbientDiffuse[1], 0.035f);
    EXPECT_FLOAT_EQ(glow.AmbientDiffuse[2], 0.02f);
    EXPECT_FLOAT_EQ(glow.AmbientDiffuse[3], 0.4f);
    EXPECT_FLOAT_EQ(glow.Emission[0], 0.58f);
    EXPECT_FLOAT_EQ(glow.Emission[3], 0.4f);
    EXPECT_FLOAT_EQ(glow.Specular[0], 1.0f);  // the colour stops at 1 ...
    // Shininess is 42 + 48 * strength with the unlimited setting: 42 + 48 * 1.5 = 114, although
    // the specular colour has already stopped at 1.
    EXPECT_FLOAT_EQ(glow.Shininess, 114.0f);  // ... while the highlight keeps narrowing

    s.SpecularStrength = 0.2;
    PieceMaterial white = pieceMaterialFor(s, true, false, 2.0);
    EXPECT_FLOAT_EQ(white.AmbientDiffuse[0], 0.92f);
    EXPECT_FLOAT_EQ(white.AmbientDiffuse[3], 1.0f);  // alpha limited to 1
    EXPECT_FLOAT_EQ(white.Emission[0], 0.0f);
    EXPECT_FLOAT_EQ(white.Specular[2], 0.2f);
    EXPECT_FLOAT_EQ(white.Shininess, 42.0f + 48.0f * 0.2f);
    // An alpha below 0 is raised to 0, the counterpart of the 2.0 above that is cut to 1.
    PieceMaterial black = pieceMaterialFor(s, false, false, -1);
    EXPECT_FLOAT_EQ(black.AmbientDiffuse[1], 0.18f);
    EXPECT_FLOAT_EQ(black.AmbientDiffuse[3], 0.0f);
}

TEST(Blending, OpaqueFromNineNineNine) {
    // The limit is inclusive: exactly 0.999 already counts as opaque, and the first value that
    // blends lies just below it.
    EXPECT_FALSE(blendsAtAlpha(0.999));
    EXPECT_FALSE(blendsAtAlpha(1));
    EXPECT_TRUE(blendsAtAlpha(0.9989));
    EXPECT_TRUE(blendsAtAlpha(0));
}

// A scene of four pieces and a game state set by hand for each phase.
class VisualStateTest : public ::testing::Test {
  protected:
    // These are positions in the piece list and must match the order of the arrays in SetUp(),
    // which also gives each piece its position as its ID.
    static constexpr int kWhiteRook = 0;
    static constexpr int kWhiteKing = 1;
    static constexpr int kBlackKing = 2;
    static constexpr int kBlackPawn = 3;
    // Another black pawn, told apart from kBlackPawn by the false in its last field; it is the
    // fifth entry, beside the four that are on the board.
    static constexpr int kCaptured = 4;

    void SetUp() override {
        // This local reference hides the const member of the same name, through which nothing
        // could be added.
        std::vector<PieceInstance>& pieces = game.Pieces;
        const PieceKind kinds[] = {PieceKind::Rook, PieceKind::King, PieceKind::King,
                                   PieceKind::Pawn, PieceKind::Pawn};
        const bool white[] = {true, true, false, false, false};
        for (int i = 0; i < 5; ++i) {
            // The x coordinate i - 2.0 puts the rook at -2, and kPi turns the black pieces half
            // round; the pose test reads both back.
            pieces.push_back({i,
                              nullptr,
                              {i - 2.0, 0, 0.02},
                              white[i] ? 0 : kPi,
                              white[i],
                              kinds[i],
                              i,
                              0,
                              i != kCaptured});
        }
        // A pending capture of the black pawn and a mate of the black king are set up together, so
        // a test selects the situation by changing Phase alone.
        gameState.Active = true;
        gameState.PhaseStart = 10;
        gameState.MateKingID = kBlackKing;
        gameState.MateLosingWhite = false;
        gameState.Pending.CaptureID = kBlackPawn;
    }

    // Compares all three parts of the visual state for one piece and names the piece and phase on
    // failure, which the loops over cases need. A hidden piece is expected with alpha 0.
    void expectState(int index, double time, bool hidden, bool glow, double alpha) {
        PieceVisualState s = pieceVisualState(settings, game, index, time);
        EXPECT_EQ(s.Hidden, hidden)
            << "piece " << index << " phase " << static_cast<int>(gameState.Phase);
        EXPECT_EQ(s.Glow, glow) << "piece " << index << " phase "
                                << static_cast<int>(gameState.Phase);
        EXPECT_NEAR(s.Alpha, alpha, 1e-12)
            << "piece " << index << " phase " << static_cast<int>(gameState.Phase);
    }

    Settings settings = defaultSettings();
    ChessGame game;
    // Another name for the state inside game, so writes through it are what pieceVisualState(game)
    // sees. It must be declared after game, because members are initialised in declaration order.
    ChessGameState& gameState = game.State;
    const std::vector<PieceInstance>& pieces = game.Pieces;
};

TEST_F(VisualStateTest, OutsideTheListOrCapturedIsHidden) {
    // Index 5 is the first one past the five entries, so both edges of the range are tried.
    for (int index : {-1, 5, 1000})
        expectState(index, 10, true, false, 0);
    expectState(kCaptured, 10, true, false, 0);
    // Ending the game brings back no captured piece, although it shows all those still on the
    // board.
    gameState.Active = false;
    expectState(kCaptured, 10, true, false, 0);
}

TEST_F(VisualStateTest, NoActiveGameOrGameModeZeroShowsEveryPiece) {
    gameState.Phase = Phase::MateBurst;  // would hide the losers in a game
    gameState.Active = false;
    for (int i = 0; i < 4; ++i)
        expectState(i, 11, false, false, 1);
    // The game is active again in the same phase, so only the mode can now be keeping the losers
    // visible.
    gameState.Active = true;
    settings.GameMode = static_cast<GameMode>(0);
    for (int i = 0; i < 4; ++i)
        expectState(i, 11, false, false, 1);
}

TEST_F(VisualStateTest, CapturePhases) {
    gameState.Phase = Phase::CaptureGlow;
    expectState(kBlackPawn, 10.2, false, true, 1);
    expectState(kWhiteRook, 10.2, false, false, 1);
    gameState.Phase = Phase::CaptureBurst;
    // Called directly instead of through expectState(), which leaves the alpha of the bursting
    // victim open.
    PieceVisualState victim = pieceVisualState(settings, game, kBlackPawn, 10.2);
    EXPECT_TRUE(victim.Hidden);
    EXPECT_FALSE(victim.Glow);
    expectState(kBlackKing, 10.2, false, false, 1);
    // The pending capture is still set in these phases, yet it must not change how the pawn looks.
    for (Phase phase : {Phase::AwaitMove, Phase::CaptureReach, Phase::MoveAnimation}) {
        gameState.Phase = phase;
        for (int i = 0; i < 4; ++i)
            expectState(i, 10.2, false, false, 1);
    }
}

TEST_F(VisualStateTest, MateSequenceFadesTheLoserAndLeavesTheWinner) {
    // The losing side fades as 1 - smoother(progress) during the topple while its king stays
    // solid. The quarter-way row ties the curve to smoother(), which the half-way value of 0.5
    // alone would not. At time 13 the fade is over: alpha stays at 0 but the piece is not yet
    // Hidden; that comes with MateGlow, when the king alone remains and glows.
    struct Case {
        Phase phase;
        double time;
        int piece;
        bool hidden, glow;
        double alpha;
    } cases[] = {
        {Phase::MateTopple, 10, kBlackKing, false, false, 1},
        {Phase::MateTopple, 10, kBlackPawn, false, false, 1},
        {Phase::MateTopple, 10 + 1.55 / 2, kBlackPawn, false, false, 0.5},
        {Phase::MateTopple, 10 + 1.55 / 4, kBlackPawn, false, false, 1 - smoother(0.25)},
        {Phase::MateTopple, 13, kBlackPawn, false, false, 0},
        {Phase::MateTopple, 10.5, kWhiteRook, false, false, 1},
        {Phase::MateTopple, 10.5, kWhiteKing, false, false, 1},
        {Phase::MateGlow, 10.1, kBlackKing, false, true, 1},
        {Phase::MateGlow, 10.1, kBlackPawn, true, false, 0},
        {Phase::MateGlow, 10.1, kWhiteKing, false, false, 1},
        {Phase::MateBurst, 10.1, kBlackKing, true, false, 0},
        {Phase::MateBurst, 10.1, kBlackPawn, true, false, 0},
        {Phase::MateBurst, 10.1, kWhiteRook, false, false, 1},
    };
    for (const Case& c : cases) {
        gameState.Phase = c.phase;
        expectState(c.piece, c.time, c.hidden, c.glow, c.alpha);
    }
}

TEST_F(VisualStateTest, FadesAreLinearOverTheirPhase) {
    // A quarter of 1.05 leaves 0.75 on the way out. Time 9 lies before the phase began and time 20
    // long after its end, so progress has to be limited to 0..1 at both ends.
    struct Case {
        Phase phase;
        double time, alpha;
    } cases[] = {{Phase::FadeOut, 10, 1},        {Phase::FadeOut, 10 + 1.05 / 4, 0.75},
                 {Phase::FadeOut, 10 + 1.05, 0}, {Phase::FadeOut, 9, 1},
                 {Phase::FadeIn, 10, 0},         {Phase::FadeIn, 10 + 1.05 / 2, 0.5},
                 {Phase::FadeIn, 20, 1}};
    for (const Case& c : cases) {
        gameState.Phase = c.phase;
        // Fades take in both sides alike, unlike the mate phases, which spare the winner.
        for (int i = 0; i < 4; ++i)
            expectState(i, c.time, false, false, c.alpha);
    }
}

TEST_F(VisualStateTest, PoseYawsAndToppleOnlyTheMatedKing) {
    PiecePose rook = piecePose(gameState, pieces[kWhiteRook], 10);
    EXPECT_EQ(rook.Position.X, -2);
    EXPECT_EQ(rook.YawDeg, 0);
    EXPECT_FALSE(rook.Toppling);
    // The stored yaw is in radians and the pose is in degrees, so kPi comes out as 180.
    EXPECT_DOUBLE_EQ(piecePose(gameState, pieces[kBlackPawn], 10).YawDeg, 180);

    // The lift follows the sine of the topple angle: at 45 degrees it is 0.46 * sin(pi / 4), about
    // 0.325, and at 90 the full 0.46. MateGlow and MateBurst are asked at time 10, where their own
    // progress is zero, to show that the king stays down; from FadeOut on he stands upright again.
    struct Case {
        Phase phase;
        double time;
        bool toppling;
        double deg, lift;
    } cases[] = {
        {Phase::MateTopple, 10, true, 0, 0},
        {Phase::MateTopple, 10 + 1.55 / 2, true, 45, 0.46 * std::sin(kPi / 4)},
        {Phase::MateTopple, 10 + 1.55, true, 90, 0.46},
        {Phase::MateTopple, 30, true, 90, 0.46},
        {Phase::MateGlow, 10, true, 90, 0.46},
        {Phase::MateBurst, 10, true, 90, 0.46},
        {Phase::FadeOut, 10.5, false, 0, 0},
        {Phase::AwaitMove, 10.5, false, 0, 0},
    };
    for (const Case& c : cases) {
        gameState.Phase = c.phase;
        PiecePose king = piecePose(gameState, pieces[kBlackKing], c.time);
        EXPECT_EQ(king.Toppling, c.toppling) << static_cast<int>(c.phase) << " " << c.time;
        EXPECT_NEAR(king.ToppleDeg, c.deg, 1e-12) << static_cast<int>(c.phase) << " " << c.time;
        EXPECT_NEAR(king.ToppleLift, c.lift, 1e-12) << static_cast<int>(c.phase) << " " << c.time;
        EXPECT_DOUBLE_EQ(king.YawDeg, 180);
        // The winner's king is asked in every phase and never topples.
        EXPECT_FALSE(piecePose(gameState, pieces[kWhiteKing], c.time).Toppling);
    }
    // The loop ended in AwaitMove, where no king topples anyway, so the phase is set back to one
    // where only the inactive game can explain the result.
    gameState.Phase = Phase::MateGlow;
    gameState.Active = false;
    EXPECT_FALSE(piecePose(gameState, pieces[kBlackKing], 10).Toppling);
}

}  // namespace
