#include "hand/digit_seating.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/scalar.h"
#include "hand/grip_targets.h"
#include "hand/hand_frame.h"
#include "hand/hand_regions.h"

namespace {

// Contact points lie this far outside the surface: a fixed gap and a share of the piece's width.
constexpr double kContactGap = 0.01;
constexpr double kContactWidthShare = 0.006;
constexpr double kStopGap = 0.012;
constexpr double kStopWidthShare = 0.01;

// Seating: each finger's middle section turns about its middle joint, then its tip section
// about its tip joint; then the thumb; then the tips are nudged.
constexpr double kMiddleJointLo = 0.38;
constexpr double kMiddleJointHi = 0.46;
constexpr double kMiddleSectionFrom = 0.4;
constexpr double kMiddleSectionShare = 0.74;
constexpr double kMiddleSectionMaxTurn = 20 * kDegree;
constexpr double kTipJointLo = 0.67;
constexpr double kTipJointHi = 0.74;
constexpr double kTipSectionFrom = 0.69;
constexpr double kTipSectionShare = 0.98;
constexpr double kTipSectionMaxTurn = 26 * kDegree;
constexpr double kThumbShare = 0.9;
constexpr double kFingerNudgeFromY = 0.72;
constexpr double kFingerNudgeBlend = 0.055;
constexpr double kThumbNudgeFromX = 0.44;
constexpr double kThumbNudgeBlend = 0.05;

// Settling: the tip sections move about the piece's axis until their closest vertex stands the
// contact gap off the surface; a few rounds, as the radius changes with the direction, until a
// round hardly moves it.
constexpr double kSettleMaxShift = 0.2;
// A vertex nearer the axis than this share of the piece's radius there has sunk deep.
constexpr double kSettleDeepShare = 0.5;
constexpr int kSettleRounds = 4;
constexpr double kSettledShift = 1e-5;
// The fingers' tips are judged by the pad; the thumb lies along the piece and is judged by all
// but its very base.
constexpr double kFingerSettleMinWeight = 0.5;
constexpr double kThumbSettleMinWeight = 0.5;
constexpr double kThumbSettleBlend = 0.05;
constexpr double kFingerSettleBlend = 0.055;

// Thumb reach: the thumb's knuckle and tip joint lie across these rest heights (model y), each
// bending over a band this wide on either side.
constexpr double kThumbKnuckleY = 0.126;
constexpr double kThumbTipJointY = 0.288;
constexpr double kThumbJointBand = 0.035;
// The way the thumb's pad faces on the rest hand: towards the palm's side and the index finger.
constexpr Vec3 kThumbPadFacing = {-0.8, 0, -0.6};
// How far each of the two joints may flex.
constexpr double kThumbMostFlex = 70 * kDegree;
constexpr int kThumbFlexSteps = 12;
// Rounds of moving the contact point out until the thumb's closest part keeps the gap; a secant
// step flatter than this is not trusted.
constexpr int kThumbReachRounds = 3;
constexpr double kThumbReachLeastSlope = 0.2;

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
// the closest stands at it. A vertex sunk near the axis says little about the way out: then the
// section moves towards its contact angle instead, so that a finger curled deep into a small piece
// comes out on its own side rather than across the others.
void settleSectionOnSurface(std::vector<Vec3>& posed, const std::vector<WeightedVertex>& section,
                            const GripPiece& piece, const PieceContactEnvelope& envelope,
                            double minWeight, double contactAngle) {
    const Vec3 anchor = handGripAnchorLocal(piece.Target);
    const double gap = kContactGap + kContactWidthShare * piece.Target.PieceWidth;
    const PlaneTurn untilt = planeTurn(-kHandTilt);
    for (int round = 0; round < kSettleRounds; ++round) {
        double needed = -std::numeric_limits<double>::infinity();
        Vec3 neediest = {};
        double neediestRadius = 0;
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
                neediestRadius = radius;
            }
        }
        if (!std::isfinite(needed)) return;
        double shift = clamp(needed, -kSettleMaxShift, kSettleMaxShift);
        double rho = std::hypot(neediest.X, neediest.Y);
        Vec3 way = {neediest.X / rho, neediest.Y / rho, 0};
        if (rho < kSettleDeepShare * neediestRadius) {
            way = {std::cos(contactAngle), std::sin(contactAngle), 0};
        }
        Vec3 outward = rotatePointAroundX(way, {}, kHandTilt);
        for (const WeightedVertex& v : section)
            posed[v.Index] = add(posed[v.Index], mul(outward, shift * v.Weight));
        if (std::fabs(shift) < kSettledShift) return;
    }
}

// A turn about an axis through a point; no turn for a vanishing axis.
struct AxisTurn {
    Vec3 Pivot;
    Vec3 Axis;
    double Angle;
};

// The turn about the pivot that points from-pivot along target-pivot.
AxisTurn turnAiming(Vec3 pivot, Vec3 from, Vec3 target) {
    Vec3 u = normalize(sub(from, pivot));
    Vec3 v = normalize(sub(target, pivot));
    return {pivot, cross(u, v), std::acos(clamp(dot(u, v), -1, 1))};
}

// rotatePointAroundAxis with the cosine and sine worked out once, for turning many points alike.
struct Rotation {
    Vec3 Pivot;
    Vec3 Axis;  // unit, or zero for no turn
    double Cos;
    double Sin;
};

Rotation rotationFor(Vec3 pivot, Vec3 axis, double angle) {
    double len = length(axis);
    if (len < 1e-9 || std::fabs(angle) < 1e-12) return {pivot, {}, 1, 0};
    return {pivot, mul(axis, 1 / len), std::cos(angle), std::sin(angle)};
}

Vec3 rotated(const Rotation& r, Vec3 p) {
    if (r.Axis.X == 0 && r.Axis.Y == 0 && r.Axis.Z == 0) return p;
    Vec3 v = sub(p, r.Pivot);
    const Vec3 k = r.Axis;
    return add(r.Pivot,
               add(add(mul(v, r.Cos), mul(cross(k, v), r.Sin)), mul(k, dot(k, v) * (1 - r.Cos))));
}

// How much of a joint's bend a thumb vertex takes: none below its band, all above it.
double thumbJointWeight(double restY, double jointY) {
    return smoother(clamp((restY - jointY + kThumbJointBand) / (2 * kThumbJointBand), 0, 1));
}

// The thumb's vertices (by rest position) with their posed positions, which the reach works on
// apart from the rest of the hand, and what each takes of the bends at the two joints.
struct ThumbPart {
    std::vector<size_t> Index;
    std::vector<Vec3> Rest;
    std::vector<Vec3> Posed;
    std::vector<double> TipJointWeight;
    std::vector<double> KnuckleWeight;
    std::vector<size_t> Pad;  // positions in the lists of the pad's vertices
};

ThumbPart thumbPart(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest) {
    ThumbPart t;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (!onThumb(rest[i])) continue;
        if (rest[i].X >= kThumbPadMinX) t.Pad.push_back(t.Index.size());
        t.Index.push_back(i);
        t.Rest.push_back(rest[i]);
        t.Posed.push_back(posed[i]);
        t.TipJointWeight.push_back(thumbJointWeight(rest[i].Y, kThumbTipJointY));
        t.KnuckleWeight.push_back(thumbJointWeight(rest[i].Y, kThumbKnuckleY));
    }
    return t;
}

void turnThumb(ThumbPart& t, const AxisTurn& turn, double share) {
    const Rotation r = rotationFor(turn.Pivot, turn.Axis, share * turn.Angle);
    for (Vec3& p : t.Posed)
        p = rotated(r, p);
}

Vec3 thumbBandCentre(const ThumbPart& t, double jointY) {
    Vec3 sum = {};
    int count = 0;
    for (size_t k = 0; k < t.Rest.size(); ++k) {
        if (std::fabs(t.Rest[k].Y - jointY) > kThumbJointBand) continue;
        sum = add(sum, t.Posed[k]);
        ++count;
    }
    return count > 0 ? mul(sum, 1.0 / count) : sum;
}

Vec3 thumbPartPad(const ThumbPart& t) {
    Vec3 sum = {};
    for (size_t k : t.Pad)
        sum = add(sum, t.Posed[k]);
    return t.Pad.empty() ? sum : mul(sum, 1.0 / t.Pad.size());
}

// The bend of the thumb by one angle at its tip joint and at its knuckle, which carries the
// tip: each vertex turns by its share of the angle about each joint's centre.
struct ThumbFlex {
    Vec3 TipJoint;
    Vec3 Knuckle;
    Vec3 Axis;
    double Angle;
    Rotation FullTip;
    Rotation FullKnuckle;
};

ThumbFlex thumbFlex(Vec3 tipJoint, Vec3 knuckle, Vec3 axis, double angle) {
    return {tipJoint,
            knuckle,
            axis,
            angle,
            rotationFor(tipJoint, axis, angle),
            rotationFor(knuckle, axis, angle)};
}

Vec3 flexed(const ThumbFlex& f, Vec3 p, double tipShare, double knuckleShare) {
    auto turn = [&](Vec3 q, const Rotation& full, Vec3 pivot, double share) {
        if (share <= 0) return q;
        return share >= 1 ? rotated(full, q)
                          : rotated(rotationFor(pivot, f.Axis, share * f.Angle), q);
    };
    return turn(turn(p, f.FullTip, f.TipJoint, tipShare), f.FullKnuckle, f.Knuckle, knuckleShare);
}

void flexThumb(ThumbPart& t, Vec3 axis, double angle) {
    const ThumbFlex f = thumbFlex(thumbBandCentre(t, kThumbTipJointY),
                                  thumbBandCentre(t, kThumbKnuckleY), axis, angle);
    for (size_t k = 0; k < t.Posed.size(); ++k)
        t.Posed[k] = flexed(f, t.Posed[k], t.TipJointWeight[k], t.KnuckleWeight[k]);
}

// The flex that brings the pad to the given distance from the root, or the most flex when
// even that leaves it farther; no flex when the thumb is too short already.
double thumbFlexFor(const ThumbPart& t, Vec3 axis, Vec3 root, double reach) {
    const Vec3 tipJoint = thumbBandCentre(t, kThumbTipJointY);
    const Vec3 knuckle = thumbBandCentre(t, kThumbKnuckleY);
    auto padDistance = [&](double angle) {
        const ThumbFlex f = thumbFlex(tipJoint, knuckle, axis, angle);
        Vec3 sum = {};
        for (size_t k : t.Pad)
            sum = add(sum, flexed(f, t.Posed[k], t.TipJointWeight[k], t.KnuckleWeight[k]));
        return length(sub(mul(sum, 1.0 / t.Pad.size()), root));
    };
    if (t.Pad.empty() || padDistance(0) <= reach) return 0;
    if (padDistance(kThumbMostFlex) >= reach) return kThumbMostFlex;
    double lo = 0;
    double hi = kThumbMostFlex;
    for (int step = 0; step < kThumbFlexSteps; ++step) {
        double mid = 0.5 * (lo + hi);
        (padDistance(mid) > reach ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// Smallest gap to the surface among the thumb's vertices that the settling watches.
double closestThumbGap(const ThumbPart& t, const GripPiece& piece,
                       const PieceContactEnvelope& envelope) {
    const Vec3 anchor = handGripAnchorLocal(piece.Target);
    const PlaneTurn untilt = planeTurn(-kHandTilt);
    double closest = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < t.Posed.size(); ++k) {
        double w = smoother(clamp((t.Rest[k].X - kThumbSettleFromX) / kThumbSettleBlend, 0, 1));
        if (w < kThumbSettleMinWeight) continue;
        Vec3 q = toPieceFrame(t.Posed[k], anchor, untilt);
        double radius = envelope.radiusAt(q.X, q.Y, q.Z);
        if (radius > 0) closest = std::min(closest, std::hypot(q.X, q.Y) - radius);
    }
    return closest;
}

// Orthonormal axes read from the thumb's knuckle, tip joint and pad: along the thumb, across
// it towards the pad's side, and their cross product.
struct ThumbAxes {
    Vec3 Along;
    Vec3 Across;
    Vec3 Third;
};

ThumbAxes thumbAxes(Vec3 knuckle, Vec3 tipJoint, Vec3 pad) {
    Vec3 along = normalize(sub(tipJoint, knuckle));
    Vec3 off = sub(pad, tipJoint);
    Vec3 across = normalize(sub(off, mul(along, dot(off, along))));
    return {along, across, cross(along, across)};
}

// Which way the thumb's pad faces in the pose: the rest direction turned as the thumb has been.
Vec3 thumbPadFacing(const ThumbPart& t, const ThumbAxes& atRest) {
    ThumbAxes now = thumbAxes(thumbBandCentre(t, kThumbKnuckleY),
                              thumbBandCentre(t, kThumbTipJointY), thumbPartPad(t));
    return add(add(mul(now.Along, dot(atRest.Along, kThumbPadFacing)),
                   mul(now.Across, dot(atRest.Across, kThumbPadFacing))),
               mul(now.Third, dot(atRest.Third, kThumbPadFacing)));
}

// The turn about the axis that brings the direction's part across it round to the wanted one's.
double angleAbout(Vec3 axis, Vec3 from, Vec3 wanted) {
    axis = normalize(axis);
    Vec3 a = sub(from, mul(axis, dot(from, axis)));
    Vec3 b = sub(wanted, mul(axis, dot(wanted, axis)));
    return std::atan2(dot(axis, cross(a, b)), dot(a, b));
}

// The reach at full closure: a turn pointing the pad at the contact, a turn of the thumb about
// that line (its opposition) so its pad faces the piece, the flex that fits the thumb's length to
// the contact, and a turn pointing the bent thumb's pad at it again.
struct ThumbReach {
    AxisTurn Aim;
    AxisTurn Opposition;
    Vec3 FlexAxis;
    double Flex;
    AxisTurn Correction;
};

// Works the reach out on the thumb part, which it leaves reached.
ThumbReach thumbReachTo(ThumbPart& t, const ThumbAxes& atRest, Vec3 target, Vec3 outward) {
    const Vec3 root = mul(kThumbPivot, kHandFrameScale);
    const Vec3 inward = mul(outward, -1);
    ThumbReach r;
    r.Aim = turnAiming(root, thumbPartPad(t), target);
    turnThumb(t, r.Aim, 1);
    Vec3 along = sub(target, root);
    r.Opposition = {root, along, angleAbout(along, thumbPadFacing(t, atRest), inward)};
    turnThumb(t, r.Opposition, 1);
    // The tip curls towards the piece and the middle of the thumb bows away from it.
    r.FlexAxis = normalize(cross(along, inward));
    r.Flex = thumbFlexFor(t, r.FlexAxis, root, length(along));
    flexThumb(t, r.FlexAxis, r.Flex);
    r.Correction = turnAiming(root, thumbPartPad(t), target);
    turnThumb(t, r.Correction, 1);
    return r;
}

void applyThumbReach(ThumbPart& t, const ThumbReach& r, double share) {
    turnThumb(t, r.Aim, share);
    turnThumb(t, r.Opposition, share);
    flexThumb(t, r.FlexAxis, share * r.Flex);
    turnThumb(t, r.Correction, share);
}

}  // namespace

DigitContactAngles digitContactDegrees(PieceKind kind) {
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

DigitContactAngles pieceFingerContactAngles(PieceKind kind) {
    const DigitContactAngles degrees = digitContactDegrees(kind);
    DigitContactAngles a{degrees.Thumb * kDegree, {}};
    for (int i = 0; i < 4; ++i)
        a.Fingers[i] = degrees.Fingers[i] * kDegree;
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

void reachThumbToContact(std::vector<Vec3>& posed, const std::vector<Vec3>& rest,
                         const GripPiece& piece, double closure,
                         const PieceContactEnvelope& envelope) {
    double s = smoother(clamp((closure - kSeatFromClosure) / (1 - kSeatFromClosure), 0, 1));
    if (!(s > 0) || posed.size() != rest.size()) return;
    const ThumbPart start = thumbPart(posed, rest);
    if (start.Pad.empty()) return;
    ThumbPart atRest = start;
    atRest.Posed = start.Rest;
    const ThumbAxes restAxes =
        thumbAxes(thumbBandCentre(atRest, kThumbKnuckleY), thumbBandCentre(atRest, kThumbTipJointY),
                  thumbPartPad(atRest));
    const double angle = pieceFingerContactAngles(piece.Kind).Thumb;
    const Vec3 contact = pieceSurfaceContactLocal(piece, angle, piece.Target.Height, envelope);
    const Vec3 outward = rotatePointAroundX({std::cos(angle), std::sin(angle), 0}, {}, kHandTilt);
    const double gap = kContactGap + kContactWidthShare * piece.Target.PieceWidth;
    // The pad's centre lies inside the thumb: aim it beyond the contact point by as much as makes
    // the thumb's closest part keep the gap, found by secant steps from the contact point itself.
    double beyond = 0;
    double lastBeyond = 0;
    double lastMiss = 0;
    ThumbReach reach;
    for (int round = 0; round < kThumbReachRounds; ++round) {
        const Vec3 target = add(contact, mul(outward, beyond));
        ThumbPart reached = start;
        reach = thumbReachTo(reached, restAxes, target, outward);
        double closest = closestThumbGap(reached, piece, envelope);
        if (!std::isfinite(closest)) break;
        double miss = closest - gap;
        double slope =
            round > 0 && beyond != lastBeyond ? (miss - lastMiss) / (beyond - lastBeyond) : 1.0;
        if (!(slope > kThumbReachLeastSlope)) slope = 1;
        lastBeyond = beyond;
        lastMiss = miss;
        beyond -= miss / slope;
    }
    ThumbPart t = start;
    applyThumbReach(t, reach, s);
    for (size_t k = 0; k < t.Index.size(); ++k)
        posed[t.Index[k]] = t.Posed[k];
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
    const DigitContactAngles angles = pieceFingerContactAngles(piece.Kind);
    for (int i = 0; i < 4; ++i) {
        auto section = weightedSection(rest, [i](Vec3 r) {
            if (!onFinger(r, i) || r.Y < kFingerSettleFromY) return 0.0;
            return smoother(clamp((r.Y - kFingerSettleFromY) / kFingerSettleBlend, 0, 1));
        });
        settleSectionOnSurface(settled, section, piece, envelope, kFingerSettleMinWeight,
                               angles.Fingers[i]);
    }
    auto thumb = weightedSection(rest, [](Vec3 r) {
        if (!onThumb(r) || r.X < kThumbSettleFromX) return 0.0;
        return smoother(clamp((r.X - kThumbSettleFromX) / kThumbSettleBlend, 0, 1));
    });
    settleSectionOnSurface(settled, thumb, piece, envelope, kThumbSettleMinWeight, angles.Thumb);
    for (size_t i = 0; i < posed.size(); ++i)
        posed[i] = lerp3(posed[i], settled[i], s);
}
