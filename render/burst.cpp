/*
 * Computes a burst as plain numbers, keeping nothing between frames. The game phase and scene time
 * give one colour and one flight distance shared by all fragments. Index and direction then give
 * each fragment its own spin angle and axis, and each corner is turned first and flown second.
 */
#include "render/burst.h"

#include "geometry/scalar.h"

namespace {

// Capture burst: the colour warms towards orange while the fragments fade to 0.65.
constexpr double kCaptureGreenStart = 0.04;
constexpr double kCaptureGreenRise = 0.18;
constexpr double kCaptureBlue = 0.01;
constexpr double kCaptureFade = 0.35;
constexpr double kCaptureAcceleration = 2.3;  // times p squared
constexpr double kCaptureSpeed = 0.18;        // times p

// Checkmate burst: redder, further and fading more, to 0.5.
constexpr double kMateGreenStart = 0.015;
constexpr double kMateGreenRise = 0.08;
constexpr double kMateBlue = 0.005;
constexpr double kMateFade = 0.5;
constexpr double kMateAcceleration = 2.8;
constexpr double kMateSpeed = 0.22;

constexpr int kSpinStartSteps = 7;  // fragments start turned by (i mod 7) steps
constexpr double kSpinStepDeg = 11;
constexpr double kSpinDeg = 280;  // over the whole burst

constexpr BurstFrame kNoBurst{false, false, -1, 0, 0, 0, 0, 0, 0};

}  // namespace

BurstFrame burstFrameFor(const ChessGameState& game, int pieceCount, double sceneTime) {
    if (!game.Active) return kNoBurst;
    BurstFrame b = kNoBurst;
    double duration = 0;
    if (game.Phase == Phase::CaptureBurst) {
        b.PieceIndex = game.Pending.CaptureID;
        duration = kCaptureBurstSec;
    } else if (game.Phase == Phase::MateBurst) {
        b.Mate = true;
        b.PieceIndex = game.MateKingID;
        duration = kMateBurstSec;
    } else {
        return kNoBurst;
    }
    // Covers both sources of the index, so an active burst can be used to index the piece list
    // directly.
    if (b.PieceIndex < 0 || b.PieceIndex >= pieceCount) return kNoBurst;

    const double p = clamp((sceneTime - game.PhaseStart) / duration, 0, 1);
    b.Active = true;
    b.Progress = p;
    b.R = 1;
    if (b.Mate) {
        b.G = kMateGreenStart + kMateGreenRise * p;
        b.B = kMateBlue;
        b.A = 1 - kMateFade * p;
        // The squared term takes over as p grows, so fragments leave slowly and speed up: 0.7 +
        // 0.11 = 0.81 at p 0.5, but 3.02 at p 1.
        b.Distance = kMateAcceleration * p * p + kMateSpeed * p;
    } else {
        b.G = kCaptureGreenStart + kCaptureGreenRise * p;
        b.B = kCaptureBlue;
        b.A = 1 - kCaptureFade * p;
        b.Distance = kCaptureAcceleration * p * p + kCaptureSpeed * p;
    }
    return b;
}

double fragmentSpinDeg(int fragmentIndex, double progress) {
    // The start turn keeps neighbours out of step: fragment 9 starts at 2 * 11 = 22 degrees and
    // stands at 22 + 140 = 162 at progress 0.5.
    return (fragmentIndex % kSpinStartSteps) * kSpinStepDeg + kSpinDeg * progress;
}

Vec3 fragmentSpinAxis(Vec3 direction) {
    // The horizontal part is the direction turned a quarter about z, plus a constant tilt. The
    // tilt gives even a fragment flying straight up, (0, 0, 1), a slanted axis of (0.2, 0.15,
    // 1.5).
    return {direction.Y + 0.2, 0.15 - direction.X, direction.Z + 0.5};
}

Vec3 flownFragmentPoint(Vec3 p, Vec3 direction, double distance, double spinDeg, Vec3 axis) {
    Vec3 turned = p;
    const Vec3 k = normalize(axis);
    if (dot(k, k) > 0) {
        // Rodrigues' rotation, the turn glRotate makes about the normalised axis.
        const double rad = spinDeg * kPi / 180;
        const double c = std::cos(rad);
        const double s = std::sin(rad);
        turned = add(add(mul(p, c), mul(cross(k, p), s)), mul(k, dot(k, p) * (1 - c)));
    }
    // The flight is added after the turn, so the spin does not swing the distance flown around the
    // piece's origin.
    return add(turned, mul(direction, distance));
}
