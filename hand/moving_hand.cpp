#include "hand/moving_hand.h"

#include <cmath>

#include "geometry/scalar.h"

namespace {

// Reach: fade-in and descent shares of its progress.
constexpr double kReachFadeShare = 0.28;
constexpr double kReachDescentShare = 0.72;
// Release: the last share of the move phase, and how high the opening hand rises.
constexpr double kReleaseFrom = 0.84;
constexpr double kReleaseLift = 0.24;
// A quiet move: the hand reaches during the first share of the phase, closing from this share
// of its reach; before a capture it reaches during its own phase.
constexpr double kQuietReachShare = 0.24;
constexpr double kQuietClosingStart = 0.38;
constexpr double kCaptureClosingStart = 0.36;

// Placement: the closed, unlifted hand stands on the fitting's anchor; opening slides it back
// and up by the grip slide, lifting back by 1.15 and up by 0.5 per unit.
constexpr double kGripSlide = 0.28584791629466183;
constexpr double kBackReach = 0.36;
constexpr double kLiftBack = 1.15;
constexpr double kLiftUp = 0.5;
constexpr double kAboveGrip = 0.46;
constexpr double kHeightShare = 0.3;
constexpr double kBlackYawDeg = 180;

constexpr std::array<float, 3> kWhiteHandColour = {0.80f, 0.82f, 0.86f};
constexpr std::array<float, 3> kBlackHandColour = {0.52f, 0.54f, 0.59f};
constexpr float kHandSpecular = 0.3f;
constexpr float kHandShininess = 34;
// Below this opacity the hand is not worth a pass.
constexpr double kInvisibleOpacity = 0.002;

double progress(double sceneTime, double phaseStart, double duration) {
    return clamp((sceneTime - phaseStart) / duration, 0, 1);
}

// The values in the phases that show the hand; the caller has checked the phase.
HandFrameValues valuesForPhase(Phase phase, double p, bool capture, double base) {
    if (phase == Phase::CaptureReach) return handReachValues(p, kCaptureClosingStart, base);
    if (phase != Phase::MoveAnimation) return handHoldValues(base);
    if (p > kReleaseFrom) return handReleaseValues(p, base);
    if (!capture && p < kQuietReachShare) {
        return handReachValues(clamp(p / kQuietReachShare, 0, 1), kQuietClosingStart, base);
    }
    return handHoldValues(base);
}

}  // namespace

HandFrameValues handReachValues(double u, double closingStart, double base) {
    u = clamp(u, 0, 1);
    return {base * smoother(clamp(u / kReachFadeShare, 0, 1)),
            smoother(clamp((u - closingStart) / (1 - closingStart), 0, 1)),
            1 - smoother(clamp(u / kReachDescentShare, 0, 1))};
}

HandFrameValues handReleaseValues(double e, double base) {
    double s = smoother(clamp((clamp(e, 0, 1) - kReleaseFrom) / (1 - kReleaseFrom), 0, 1));
    return {base * (1 - s), 1 - s, kReleaseLift * s};
}

HandFrameValues handHoldValues(double base) {
    return {base, 1, 0};
}

MovingHandState movingHandState(const Settings& s, const ChessGame& game, const HandPoses& poses,
                                double sceneTime) {
    const MovingHandState none = {false, -1, {0, 0, 0}};
    const ChessGameState& state = game.State;
    if (!s.ShowMovingHand || poses.empty()) return none;
    const Phase phase = state.Phase;
    if (!state.Active || phase < Phase::CaptureReach || phase > Phase::MoveAnimation) return none;
    const int index = state.Pending.PieceID;
    if (!isPieceIndex(game.Pieces, index) || !game.Pieces[index].Alive) return none;

    const double base = static_cast<double>(s.HandOpacity) / 100;
    double duration = 1;  // the hold phases do not depend on their progress
    if (phase == Phase::CaptureReach) duration = kCaptureReachSec;
    if (phase == Phase::MoveAnimation) duration = effectivePieceMoveDuration(s);
    const double p = progress(sceneTime, state.PhaseStart, duration);
    return {true, index, valuesForPhase(phase, p, state.Pending.CaptureID >= 0, base)};
}

int handPoseIndex(double closure, int poseCount) {
    if (poseCount <= 0) return -1;
    double c = clamp(closure, 0, 1);
    if (!(c >= 0)) c = 0;  // not a number
    long index = std::lround(c * (poseCount - 1));
    if (index < 0) return 0;
    if (index > poseCount - 1) return poseCount - 1;
    return static_cast<int>(index);
}

HandPlacement handPlacementFor(const PieceGripTarget& target, bool white, double closure,
                               double lift) {
    const double w = target.PieceWidth;
    const double h = target.Height;
    const double ph = target.PieceHeight;
    const double cc = clamp(closure, 0, 1);
    const double side = white ? -1 : 1;  // the arm comes from the mover's own half
    return {{0, side * (kBackReach + kLiftBack * lift - 0.5 * w) - side * cc * kGripSlide,
             kHeightShare * ph + h + kAboveGrip + kLiftUp * lift - cc * kGripSlide},
            white ? 0 : kBlackYawDeg};
}

HandMaterial handMaterialFor(bool white, double opacity) {
    const float a = static_cast<float>(opacity);
    const std::array<float, 3>& c = white ? kWhiteHandColour : kBlackHandColour;
    return {{c[0], c[1], c[2], a},
            {kHandSpecular, kHandSpecular, kHandSpecular, a},
            {0, 0, 0, a},
            kHandShininess};
}

std::optional<MovingHandDrawing> movingHandDrawing(const Settings& s, const ChessGame& game,
                                                   const HandPoses& poses,
                                                   const GripTargets& targets, double sceneTime) {
    const MovingHandState hand = movingHandState(s, game, poses, sceneTime);
    if (!hand.Visible || hand.Values.Opacity <= kInvisibleOpacity) return std::nullopt;
    const PieceInstance& piece = game.Pieces[hand.PieceIndex];
    auto kindPoses = poses.find(piece.Kind);
    if (kindPoses == poses.end() || kindPoses->second.empty()) return std::nullopt;
    const std::vector<HandPose>& list = kindPoses->second;
    const int index = handPoseIndex(hand.Values.Closure, static_cast<int>(list.size()));
    if (index < 0) return std::nullopt;
    const PieceGripTarget target = gripPieceFor(targets, piece.Kind).Target;
    return MovingHandDrawing{
        &list[index], piece.Pos,
        handPlacementFor(target, piece.White, hand.Values.Closure, hand.Values.Lift),
        handMaterialFor(piece.White, hand.Values.Opacity)};
}
