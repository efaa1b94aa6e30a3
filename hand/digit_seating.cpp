#include "hand/digit_seating.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/scalar.h"
#include "hand/grip_targets.h"
#include "hand/hand_pose.h"
#include "hand/hand_regions.h"

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;
// The hand frame is the piece frame turned by this much about x (and moved to the anchor).
constexpr double kHandTilt = 0.7853981633974483;

struct KindAngles {
    double ThumbDegrees;
    double FingerDegrees[4];
};

KindAngles kindAngles(PieceKind kind) {
    switch (kind) {
        case PieceKind::King:
        case PieceKind::Rook:
            return {-48, {140, 108, 72, 40}};
        case PieceKind::Pawn:
            return {-43, {132, 104, 77, 49}};
        case PieceKind::Queen:
            return {-46, {138, 107, 73, 42}};
        case PieceKind::Bishop:
            return {-42, {134, 105, 75, 46}};
        case PieceKind::Knight:
            return {-38, {126, 101, 76, 51}};
    }
    return {-44, {134, 104, 76, 46}};
}

// Contact points lie this far outside the surface: a fixed gap and a share of the piece's width.
constexpr double kContactGap = 0.01;
constexpr double kContactWidthShare = 0.006;
constexpr double kStopGap = 0.012;
constexpr double kStopWidthShare = 0.01;

// Landmarks on the rest hand.
constexpr double kFingerTipMinY = 0.78;
constexpr double kThumbPadMinX = 0.48;
constexpr double kThumbJointMinX = 0.3;
constexpr double kThumbJointMaxX = 0.39;
constexpr double kThumbTurnFromX = 0.34;
constexpr double kTurnBlend = 0.055;

// Seating: each finger's middle section turns about its middle joint, then its tip section
// about its tip joint; then the thumb; then the tips are nudged.
constexpr double kSeatFromClosure = 0.4;
constexpr double kMiddleJointLo = 0.38;
constexpr double kMiddleJointHi = 0.46;
constexpr double kMiddleSectionFrom = 0.4;
constexpr double kMiddleSectionShare = 0.74;
constexpr double kMiddleSectionMaxTurn = 0.3490658503988659;  // 20 degrees
constexpr double kTipJointLo = 0.67;
constexpr double kTipJointHi = 0.74;
constexpr double kTipSectionFrom = 0.69;
constexpr double kTipSectionShare = 0.98;
constexpr double kTipSectionMaxTurn = 0.4537856055185257;  // 26 degrees
constexpr double kThumbShare = 0.9;
constexpr double kThumbMaxTurn = 0.4188790204786391;  // 24 degrees
constexpr double kNudgeMax = 0.022;
constexpr double kFingerNudgeFromY = 0.72;
constexpr double kFingerNudgeBlend = 0.055;
constexpr double kThumbNudgeFromX = 0.44;
constexpr double kThumbNudgeBlend = 0.05;

// Settling: the tip sections move about the piece's axis until their closest vertex stands the
// contact gap off the surface; a few rounds, as the radius changes with the direction, until a
// round hardly moves it.
constexpr double kSettleMaxShift = 0.2;
constexpr int kSettleRounds = 4;
constexpr double kSettledShift = 1e-5;
// The fingers' tips are judged by the pad; the thumb lies along the piece and is judged by all
// but its very base.
constexpr double kFingerSettleMinWeight = 0.5;
constexpr double kThumbSettleMinWeight = 0.5;
// The thumb settles from a little inside the part the stopping keeps out, so that no vertex is
// left to neither.
constexpr double kThumbSettleFromX = 0.36;
constexpr double kThumbSettleBlend = 0.05;
// A finger settles from its tip joint on.
constexpr double kFingerSettleFromY = 0.66;
constexpr double kFingerSettleBlend = 0.055;

// Stopping leaves the outer digits to the seating.
constexpr double kStopFromClosure = 0.35;
constexpr double kStopFingerBelowY = 0.56;
constexpr double kStopThumbBelowX = 0.4;

// `select` tests a rest position; the cheap coordinate bounds come before the region test, which
// is asked of every vertex of the hand many times per pose.
template <typename Select>
DigitCentre meanPosed(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest,
                      Select select) {
    Vec3 sum = {};
    int count = 0;
    const size_t n = std::min(posed.size(), rest.size());
    for (size_t i = 0; i < n; ++i) {
        if (!select(rest[i])) continue;
        sum = add(sum, posed[i]);
        ++count;
    }
    if (count == 0) return {false, {}};
    return {true, mul(sum, 1.0 / count)};
}

// Turns the vertices chosen by weight (0 leaves one alone) so the joint-to-tip direction
// approaches joint-to-target.
template <typename Weight>
void turnSectionToward(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, DigitCentre joint,
                       DigitCentre tip, Vec3 target, double amount, double maxAngle,
                       Weight weight) {
    if (!joint.Found || !tip.Found) return;
    Vec3 u = sub(tip.Centre, joint.Centre);
    Vec3 v = sub(target, joint.Centre);
    if (length(u) < 1e-8 || length(v) < 1e-8) return;
    u = normalize(u);
    v = normalize(v);
    double angle = std::acos(clamp(dot(u, v), -1, 1));
    Vec3 axis = cross(u, v);
    if (dot(axis, axis) < 1e-12 || angle < 1e-7) return;
    double turn = amount * std::min(angle, maxAngle);
    const size_t n = std::min(posed.size(), rest.size());
    for (size_t i = 0; i < n; ++i) {
        double w = weight(rest[i]);
        if (w <= 0) continue;
        posed[i] = rotatePointAroundAxis(posed[i], joint.Centre, axis, w * turn);
    }
}

Vec3 limitedTo(Vec3 v, double maxLength) {
    double len = length(v);
    return len > maxLength ? mul(v, maxLength / len) : v;
}

bool onFinger(Vec3 rest, int finger) {
    return anatomicalFingerIndex(rest.X, rest.Y) == finger;
}

bool onThumb(Vec3 rest) {
    return isAnatomicalThumb(rest.X, rest.Y);
}

// untilt = planeTurn(-kHandTilt).
Vec3 toPieceFrame(Vec3 p, Vec3 anchor, PlaneTurn untilt) {
    return add(turnPointAroundX(p, {}, untilt), anchor);
}

// A vertex of a section that moves as a whole, and its share of the move.
struct WeightedVertex {
    size_t Index;
    double Weight;
};

template <typename Weight>
std::vector<WeightedVertex> weightedSection(const std::vector<Vec3>& rest, Weight weight) {
    std::vector<WeightedVertex> section;
    for (size_t i = 0; i < rest.size(); ++i) {
        double w = weight(rest[i]);
        if (w > 0) section.push_back({i, w});
    }
    return section;
}

// Moves the section about the piece's axis, in the direction of the vertex that needs it most,
// until none that moves by at least minWeight of the shift stands closer than the contact gap and
// the closest stands at it.
void settleSectionOnSurface(std::vector<Vec3>& posed, const std::vector<WeightedVertex>& section,
                            const GripPiece& piece, const PieceContactEnvelope& envelope,
                            double minWeight) {
    const Vec3 anchor = handGripAnchorLocal(piece.Target);
    const double gap = kContactGap + kContactWidthShare * piece.Target.PieceWidth;
    const PlaneTurn untilt = planeTurn(-kHandTilt);
    for (int round = 0; round < kSettleRounds; ++round) {
        double needed = -std::numeric_limits<double>::infinity();
        Vec3 neediest = {};
        for (const WeightedVertex& v : section) {
            if (v.Weight < minWeight) continue;
            Vec3 q = toPieceFrame(posed[v.Index], anchor, untilt);
            double radius = envelope.radiusAt(q.X, q.Y, q.Z);
            double rho = std::hypot(q.X, q.Y);
            if (radius <= 0 || rho < 1e-8) continue;
            double shift = (gap - (rho - radius)) / v.Weight;
            if (shift > needed) {
                needed = shift;
                neediest = q;
            }
        }
        if (!std::isfinite(needed)) return;
        double shift = clamp(needed, -kSettleMaxShift, kSettleMaxShift);
        double rho = std::hypot(neediest.X, neediest.Y);
        Vec3 outward = rotatePointAroundX({neediest.X / rho, neediest.Y / rho, 0}, {}, kHandTilt);
        for (const WeightedVertex& v : section)
            posed[v.Index] = add(posed[v.Index], mul(outward, shift * v.Weight));
        if (std::fabs(shift) < kSettledShift) return;
    }
}

}  // namespace

DigitContactAngles pieceFingerContactAngles(PieceKind kind) {
    const KindAngles k = kindAngles(kind);
    DigitContactAngles a{k.ThumbDegrees * kDegree, {}};
    for (int i = 0; i < 4; ++i)
        a.Fingers[i] = k.FingerDegrees[i] * kDegree;
    return a;
}

Vec3 pieceSurfaceContactLocal(const GripPiece& piece, double angle, double height,
                              const PieceContactEnvelope& envelope) {
    double r = envelope.radiusAt(std::cos(angle), std::sin(angle), height);
    if (r <= 0) r = piece.Target.Radius;
    r += kContactGap + kContactWidthShare * piece.Target.PieceWidth;
    Vec3 anchor = handGripAnchorLocal(piece.Target);
    Vec3 local = {r * std::cos(angle) - anchor.X, r * std::sin(angle) - anchor.Y,
                  height - anchor.Z};
    return rotatePointAroundX(local, {}, kHandTilt);
}

DigitCentre fingerTipCentre(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest,
                            int finger) {
    return meanPosed(posed, rest,
                     [&](Vec3 r) { return r.Y >= kFingerTipMinY && onFinger(r, finger); });
}

DigitCentre fingerJointCentre(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest,
                              int finger, double lo, double hi) {
    return meanPosed(posed, rest,
                     [&](Vec3 r) { return r.Y >= lo && r.Y <= hi && onFinger(r, finger); });
}

DigitCentre thumbPadCentre(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest) {
    return meanPosed(posed, rest, [](Vec3 r) { return r.X >= kThumbPadMinX && onThumb(r); });
}

DigitCentre thumbJointCentre(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest) {
    return meanPosed(posed, rest, [](Vec3 r) {
        return r.X >= kThumbJointMinX && r.X <= kThumbJointMaxX && onThumb(r);
    });
}

Vec3 rotatePointAroundAxis(Vec3 p, Vec3 c, Vec3 axis, double angle) {
    double len = length(axis);
    Vec3 k = len < 1e-9 ? Vec3{} : mul(axis, 1 / len);
    if (dot(k, k) < 1e-12 || std::fabs(angle) < 1e-12) return p;
    Vec3 v = sub(p, c);
    double cs = std::cos(angle);
    double sn = std::sin(angle);
    return add(c, add(add(mul(v, cs), mul(cross(k, v), sn)), mul(k, dot(k, v) * (1 - cs))));
}

void rotateFingerSectionToward(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, int finger,
                               double lo, double hi, double from, Vec3 target, double amount,
                               double maxAngle) {
    DigitCentre joint = fingerJointCentre(posed, rest, finger, lo, hi);
    DigitCentre tip = fingerTipCentre(posed, rest, finger);
    turnSectionToward(posed, rest, joint, tip, target, amount, maxAngle, [&](Vec3 r) {
        if (!onFinger(r, finger) || r.Y < from) return 0.0;
        return smoother(clamp((r.Y - from) / kTurnBlend, 0, 1));
    });
}

void rotateThumbToward(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, Vec3 target,
                       double amount, double maxAngle) {
    DigitCentre joint = thumbJointCentre(posed, rest);
    DigitCentre pad = thumbPadCentre(posed, rest);
    turnSectionToward(posed, rest, joint, pad, target, amount, maxAngle, [](Vec3 r) {
        if (!onThumb(r) || r.X < kThumbTurnFromX) return 0.0;
        return smoother(clamp((r.X - kThumbTurnFromX) / kTurnBlend, 0, 1));
    });
}

void seatAnatomicalDigitTips(std::vector<Vec3>& posed, const std::vector<Vec3>& rest,
                             const GripPiece& piece, double closure,
                             const PieceContactEnvelope& envelope) {
    double s = smoother(clamp((closure - kSeatFromClosure) / (1 - kSeatFromClosure), 0, 1));
    if (!(s > 0) || posed.size() != rest.size()) return;
    DigitContactAngles angles = pieceFingerContactAngles(piece.Kind);
    double h = piece.Target.Height;
    Vec3 targets[4];
    for (int i = 0; i < 4; ++i)
        targets[i] = pieceSurfaceContactLocal(piece, angles.Fingers[i], h, envelope);
    Vec3 thumbTarget = pieceSurfaceContactLocal(piece, angles.Thumb, h, envelope);

    for (int i = 0; i < 4; ++i) {
        rotateFingerSectionToward(posed, rest, i, kMiddleJointLo, kMiddleJointHi,
                                  kMiddleSectionFrom, targets[i], kMiddleSectionShare * s,
                                  kMiddleSectionMaxTurn);
        rotateFingerSectionToward(posed, rest, i, kTipJointLo, kTipJointHi, kTipSectionFrom,
                                  targets[i], kTipSectionShare * s, kTipSectionMaxTurn);
    }
    rotateThumbToward(posed, rest, thumbTarget, kThumbShare * s, kThumbMaxTurn);

    for (int i = 0; i < 4; ++i) {
        DigitCentre tip = fingerTipCentre(posed, rest, i);
        if (!tip.Found) continue;
        Vec3 delta = limitedTo(sub(targets[i], tip.Centre), kNudgeMax);
        for (size_t v = 0; v < posed.size(); ++v) {
            if (!onFinger(rest[v], i) || rest[v].Y < kFingerNudgeFromY) continue;
            double w = smoother(clamp((rest[v].Y - kFingerNudgeFromY) / kFingerNudgeBlend, 0, 1));
            posed[v] = add(posed[v], mul(delta, s * w));
        }
    }
    DigitCentre pad = thumbPadCentre(posed, rest);
    if (!pad.Found) return;
    Vec3 delta = limitedTo(sub(thumbTarget, pad.Centre), kNudgeMax);
    for (size_t v = 0; v < posed.size(); ++v) {
        if (!onThumb(rest[v]) || rest[v].X < kThumbNudgeFromX) continue;
        double w = smoother(clamp((rest[v].X - kThumbNudgeFromX) / kThumbNudgeBlend, 0, 1));
        posed[v] = add(posed[v], mul(delta, s * w));
    }
}

Vec3 stopDigitAtPieceSurface(const GripPiece& piece, Vec3 p, Vec3 rest, double closure,
                             const PieceContactEnvelope& envelope) {
    return stopDigitAtPieceSurface(digitStopFor(piece, closure), p, rest, envelope);
}

DigitStop digitStopFor(const GripPiece& piece, double closure) {
    return {closure,
            handGripAnchorLocal(piece.Target),
            kStopWidthShare * piece.Target.PieceWidth,
            smoother(clamp((closure - kStopFromClosure) / (1 - kStopFromClosure), 0, 1)),
            planeTurn(-kHandTilt),
            planeTurn(kHandTilt)};
}

Vec3 stopDigitAtPieceSurface(const DigitStop& stop, Vec3 p, Vec3 rest,
                             const PieceContactEnvelope& envelope) {
    if (!handVertexIsDigit(rest.X, rest.Y) || !(stop.Closure > kStopFromClosure)) return p;
    bool finger = anatomicalFingerIndex(rest.X, rest.Y) != kNoFinger;
    if (finger && rest.Y >= kStopFingerBelowY) return p;
    if (isAnatomicalThumb(rest.X, rest.Y) && rest.X >= kStopThumbBelowX) return p;
    const Vec3 anchor = stop.Anchor;
    Vec3 q = add(turnPointAroundX(p, {}, stop.ToPiece), anchor);
    double radius = envelope.radiusAt(q.X, q.Y, q.Z);
    if (radius <= 0) return p;
    double reach = radius + kStopGap + stop.WidthGap;
    double rho = std::hypot(q.X, q.Y);
    if (rho >= reach || rho < 1e-8) return p;
    Vec3 pushed = {q.X * reach / rho, q.Y * reach / rho, q.Z};
    Vec3 back = turnPointAroundX(sub(pushed, anchor), {}, stop.ToHand);
    return lerp3(p, back, stop.Blend);
}

void settleDigitTipsOnSurface(std::vector<Vec3>& posed, const std::vector<Vec3>& rest,
                              const GripPiece& piece, double closure,
                              const PieceContactEnvelope& envelope) {
    double s = smoother(clamp((closure - kSeatFromClosure) / (1 - kSeatFromClosure), 0, 1));
    if (!(s > 0) || posed.size() != rest.size()) return;
    std::vector<Vec3> settled = posed;
    for (int i = 0; i < 4; ++i) {
        auto section = weightedSection(rest, [i](Vec3 r) {
            if (!onFinger(r, i) || r.Y < kFingerSettleFromY) return 0.0;
            return smoother(clamp((r.Y - kFingerSettleFromY) / kFingerSettleBlend, 0, 1));
        });
        settleSectionOnSurface(settled, section, piece, envelope, kFingerSettleMinWeight);
    }
    auto thumb = weightedSection(rest, [](Vec3 r) {
        if (!onThumb(r) || r.X < kThumbSettleFromX) return 0.0;
        return smoother(clamp((r.X - kThumbSettleFromX) / kThumbSettleBlend, 0, 1));
    });
    settleSectionOnSurface(settled, thumb, piece, envelope, kThumbSettleMinWeight);
    for (size_t i = 0; i < posed.size(); ++i)
        posed[i] = lerp3(posed[i], settled[i], s);
}
