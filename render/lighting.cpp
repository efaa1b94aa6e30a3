/*
 * These functions work out, without any OpenGL call, how a board piece is lit, coloured, shown and
 * placed at a given scene time. They keep nothing between calls: the result follows from the
 * settings, the game state and the time passed in, so several passes can ask about the same piece
 * in one frame and get the same answer. pieceVisualState and piecePose read the same phase clock,
 * which keeps a mated king's fall in step with the fading of the pieces around it.
 */
#include "render/lighting.h"

#include <cmath>

#include "geometry/scalar.h"

namespace {

// The lower limit also keeps the division of the ambient light by the contrast away from zero.
constexpr double kMinContrast = 0.1;
constexpr double kMaxContrast = 2.5;
constexpr double kMaxDiffuse = 1.6;

// A glowing piece's lit material, with kGlowEmissionRed on top; its unlit lines take their own,
// a shade redder (kGlowLineColour, piece_draw_gl.cpp).
constexpr std::array<float, 3> kGlowMaterialColour{1.0f, 0.035f, 0.02f};
constexpr std::array<float, 3> kWhitePieceColour{0.92f, 0.92f, 0.92f};
constexpr std::array<float, 3> kBlackPieceColour{0.18f, 0.18f, 0.18f};
constexpr float kGlowEmissionRed = 0.58f;
constexpr double kBaseShininess = 42;
constexpr double kShininessPerSpecular = 48;

// A mated king falls through 90 degrees while its base rises to this height.
constexpr double kToppledDeg = 90;
constexpr double kToppleLift = 0.46;

std::array<float, 4> grey(double v) {
    const float g = static_cast<float>(v);
    return {g, g, g, 1};
}

// Runs from 0 at PhaseStart to 1 after `duration` seconds and stays there: 0.5 s into a 2 s phase
// gives 0.25. The duration must not be zero.
double phaseProgress(const ChessGameState& game, double sceneTime, double duration) {
    return clamp((sceneTime - game.PhaseStart) / duration, 0, 1);
}

constexpr PieceVisualState kShown{false, false, 1};
constexpr PieceVisualState kGone{true, false, 0};

// Called for the three mate phases. The winner's pieces stay as they are; the mated king stays
// visible while it falls, glows, then disappears; the other losing pieces fade during the topple
// and are hidden from then on.
PieceVisualState mateSequenceState(const ChessGameState& game, const PieceInstance& piece,
                                   int index, double sceneTime) {
    const bool matedKing = index == game.MateKingID;
    const bool winner = !matedKing && piece.White != game.MateLosingWhite;
    if (winner) return kShown;
    switch (game.Phase) {
        case Phase::MateTopple:
            if (matedKing) return kShown;
            return {false, false, 1 - smoother(phaseProgress(game, sceneTime, kMateToppleSec))};
        case Phase::MateGlow:
            return matedKing ? PieceVisualState{false, true, 1} : kGone;
        default:  // Phase::MateBurst
            return kGone;
    }
}

}  // namespace

LightSetup lightSetupFor(const Settings& s, double sceneTime) {
    LightSetup light;
    light.SmoothShading = s.ShadingStyle == Shading::Smoothed && s.SmoothingAmount > 0;
    Vec3 p = kFixedLightPosition;
    if (s.MovingLight) {
        // At 0.18 radians per second a full circle takes about 35 s, while the height moves
        // between 5.3 and 7.7 in a slower cycle of about 66 s.
        const double u = kLightOrbitRate * sceneTime;
        p = {kLightOrbitRadius * std::cos(u), kLightOrbitRadius * std::sin(u),
             kLightMeanHeight + kLightHeightSwing * std::sin(kLightSwingRate * u)};
    }
    light.Position = {static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z), 1};
    // Contrast pulls the two terms apart: at contrast 2 an ambient light of 0.3 drops to 0.15 and
    // a strength of 0.7 rises to 1.4.
    const double c = clamp(s.ShadingContrast, kMinContrast, kMaxContrast);
    light.Ambient = grey(clamp(s.AmbientLight / c, 0, 1));
    light.Diffuse = grey(clamp(s.LightStrength * c, 0, kMaxDiffuse));
    light.Specular = grey(clamp(s.SpecularStrength, 0, 1));
    return light;
}

PieceMaterial pieceMaterialFor(const Settings& s, bool white, bool glow, double alpha) {
    const float a = static_cast<float>(clamp(alpha, 0, 1));
    const std::array<float, 3> base =
        glow ? kGlowMaterialColour : (white ? kWhitePieceColour : kBlackPieceColour);
    const float specular = static_cast<float>(clamp(s.SpecularStrength, 0, 1));
    PieceMaterial m;
    // Under OpenGL lighting a fragment's opacity comes from the diffuse material's alpha, so this
    // is the value that makes a piece translucent.
    m.AmbientDiffuse = {base[0], base[1], base[2], a};
    m.Specular = {specular, specular, specular, a};
    m.Emission = {glow ? kGlowEmissionRed : 0.0f, 0, 0, a};
    // The setting itself, not its clamped colour: above 1 the highlight keeps narrowing.
    m.Shininess = static_cast<float>(kBaseShininess + kShininessPerSpecular * s.SpecularStrength);
    return m;
}

PieceVisualState pieceVisualState(const Settings& s, const ChessGame& chess, int index,
                                  double sceneTime) {
    // This has to come before the subscript below, which has no range check of its own.
    if (!isPieceIndex(chess.Pieces, index)) return kGone;
    const PieceInstance& piece = chess.Pieces[index];
    if (!piece.Alive) return kGone;
    const ChessGameState& game = chess.State;
    if (s.GameMode == static_cast<GameMode>(0) || !game.Active) return kShown;
    switch (game.Phase) {
        case Phase::CaptureGlow:
            return {false, index == game.Pending.CaptureID, 1};
        case Phase::CaptureBurst:
            // The captured piece is hidden although its alpha is 1, so callers must test Hidden as
            // well as Alpha.
            return index == game.Pending.CaptureID ? PieceVisualState{true, false, 1} : kShown;
        case Phase::MateTopple:
        case Phase::MateGlow:
        case Phase::MateBurst:
            return mateSequenceState(game, piece, index, sceneTime);
        case Phase::FadeOut:
            return {false, false, 1 - phaseProgress(game, sceneTime, kFadeOutSec)};
        case Phase::FadeIn:
            return {false, false, phaseProgress(game, sceneTime, kFadeInSec)};
        default:
            return kShown;
    }
}

// The comparison is strict: 0.999 itself counts as opaque. Blending, culling and the choice of
// overlay lines all ask here and so switch at the same opacity.
bool blendsAtAlpha(double alpha) {
    return alpha < kOpaqueAlpha;
}

PiecePose piecePose(const ChessGameState& game, const PieceInstance& piece, double sceneTime) {
    PiecePose pose{piece.Pos, piece.Rot * 180 / kPi, false, 0, 0};
    // The king is matched by its ID here but by list index in pieceVisualState; the two agree as
    // long as a piece's ID is its index.
    if (!game.Active || piece.ID != game.MateKingID) return pose;
    double d = 0;
    if (game.Phase == Phase::MateTopple) {
        d = kToppledDeg * smoother(phaseProgress(game, sceneTime, kMateToppleSec));
    } else if (game.Phase == Phase::MateGlow || game.Phase == Phase::MateBurst) {
        d = kToppledDeg;
    } else {
        return pose;
    }
    pose.Toppling = true;
    pose.ToppleDeg = d;
    // The lift follows the sine of the angle: 0 upright, 0.23 at 30 degrees and the full 0.46
    // lying down.
    pose.ToppleLift = kToppleLift * std::sin(std::fabs(d) * kPi / 180);
    return pose;
}
