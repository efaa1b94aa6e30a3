// Digit seating: contact points on the piece, turning digits towards them, the tip nudge, the
// thumb's reach round to its contact, the settling on the surface and the stop that keeps the
// inner digits out of the piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/scalar.h"
#include "hand/digit_seating.h"
#include "hand/grip_targets.h"
#include "hand/hand_pose.h"
#include "hand/hand_regions.h"
#include "tests/helpers/stand_in_pieces.h"

namespace {

void expectVec(Vec3 actual, Vec3 expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

Vec3 toPieceFrame(Vec3 p, const GripPiece& piece) {
    return add(rotatePointAroundX(p, {}, -kHandTilt), handGripAnchorLocal(piece.Target));
}

Vec3 toHandFrame(Vec3 q, const GripPiece& piece) {
    return rotatePointAroundX(sub(q, handGripAnchorLocal(piece.Target)), {}, kHandTilt);
}

// The kind gripped with the target measured from the mesh.
GripPiece gripOf(PieceKind kind, const Mesh& mesh) {
    return {kind, measureUpperHalfGripTarget(&mesh)};
}

// A straight upright cylinder, finely ringed so its envelope has samples at every level.
Mesh ringedCylinder(double radius, double height) {
    StandInProfile profile;
    for (int i = 0; i <= 24; ++i)
        profile.push_back({radius, height * i / 24});
    return makeTurnedStandIn(profile, 48);
}

TEST(DigitSeating, RotatePointAroundAxisIsRodriguesAndIgnoresVanishingTurns) {
    expectVec(rotatePointAroundAxis({1, 0, 0}, {}, {0, 0, 2}, kPi / 2), {0, 1, 0});
    expectVec(rotatePointAroundAxis({2, 1, 7}, {1, 1, 0}, {0, 0, 1}, kPi), {0, 1, 7});
    expectVec(rotatePointAroundAxis({1, 2, 3}, {}, {1e-10, 0, 0}, 1), {1, 2, 3});
    expectVec(rotatePointAroundAxis({1, 2, 3}, {}, {0, 1, 0}, 1e-13), {1, 2, 3});
}

TEST(DigitSeating, ContactAnglesPerKindHoldTheFingersOppositeTheThumb) {
    for (PieceKind kind : kPieceKinds) {
        SCOPED_TRACE(pieceKindName(kind));
        const DigitContactAngles degrees = digitContactDegrees(kind);
        const DigitContactAngles a = pieceFingerContactAngles(kind);
        EXPECT_DOUBLE_EQ(a.Thumb, degrees.Thumb * kPi / 180);
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(a.Fingers[i], degrees.Fingers[i] * kPi / 180);
        // The fingers fan out on one side, the little finger furthest round, within a half turn
        // that leaves the thumb's side free; the thumb stands across the piece from the middle of
        // the fingers.
        for (int i = 1; i < 4; ++i)
            EXPECT_GT(degrees.Fingers[i - 1], degrees.Fingers[i]);
        EXPECT_GT(degrees.Fingers[3], 0);
        EXPECT_LT(degrees.Fingers[0], 180);
        EXPECT_LT(degrees.Thumb, 0);
        const double across = (degrees.Fingers[1] + degrees.Fingers[2]) / 2 - degrees.Thumb;
        EXPECT_GT(across, 120);
        EXPECT_LT(across, 180);
    }
    // The king and the rook are gripped alike.
    EXPECT_EQ(digitContactDegrees(PieceKind::King).Fingers,
              digitContactDegrees(PieceKind::Rook).Fingers);
}

TEST(DigitSeating, ContactPointsLieJustOutsideTheSurfaceOrTheDefaultRadius) {
    // No grip target and an empty envelope: radius 0.25 plus the gap for the default width.
    const GripPiece unmeasured = gripPieceFor({}, PieceKind::Queen);
    PieceContactEnvelope empty = makePieceContactEnvelope(nullptr, 72, 48);
    double a = 100 * kDegree;
    double r = 0.25 + 0.01 + 0.006 * 0.5;
    expectVec(toPieceFrame(pieceSurfaceContactLocal(unmeasured, a, 1, empty), unmeasured),
              {r * std::cos(a), r * std::sin(a), 1}, 1e-12);
    // On a cylinder the contact sits its radius plus the gap from the axis.
    Mesh cylinder = ringedCylinder(0.3, 1.2);
    const GripPiece rook = gripOf(PieceKind::Rook, cylinder);
    PieceContactEnvelope e = makePieceContactEnvelope(&cylinder, 72, 48);
    Vec3 q = toPieceFrame(pieceSurfaceContactLocal(rook, a, 0.7, e), rook);
    double reach = e.radiusAt(std::cos(a), std::sin(a), 0.7) + 0.01 + 0.006 * 0.6;
    EXPECT_NEAR(std::hypot(q.X, q.Y), reach, 1e-12);
    EXPECT_NEAR(std::atan2(q.Y, q.X), a, 1e-12);
    EXPECT_NEAR(q.Z, 0.7, 1e-12);
}

// Finger 2: one vertex at its middle joint (the pivot) and one on its tip pad.
struct TwoVertexFinger {
    std::vector<Vec3> Rest = {{0, 0.42, 0}, {0, 0.9, 0}};
    std::vector<Vec3> Posed = {{0, 0, 0}, {0, 1, 0}};
};

TEST(DigitSeating, FingerSectionTurnsTowardsTheTargetAtMostByItsLimit) {
    TwoVertexFinger f;
    // 90 degrees away, limited to 20.
    rotateFingerSectionToward(f.Posed, f.Rest, 2, 0.38, 0.46, 0.4, {0, 0, 5}, 1, 20 * kDegree);
    expectVec(f.Posed[1], {0, std::cos(20 * kDegree), std::sin(20 * kDegree)});
    expectVec(f.Posed[0], {0, 0, 0});  // the joint stays
    // Within the limit the turn is the given share of the angle.
    TwoVertexFinger g;
    rotateFingerSectionToward(g.Posed, g.Rest, 2, 0.38, 0.46, 0.4, {0, 1, 1}, 0.5, kPi);
    expectVec(g.Posed[1], {0, std::cos(22.5 * kDegree), std::sin(22.5 * kDegree)});
    // A tip already pointing at its target, or another finger's target, turns nothing.
    TwoVertexFinger h;
    rotateFingerSectionToward(h.Posed, h.Rest, 2, 0.38, 0.46, 0.4, {0, 3, 0}, 1, kPi);
    expectVec(h.Posed[1], {0, 1, 0});
    rotateFingerSectionToward(h.Posed, h.Rest, 1, 0.38, 0.46, 0.4, {0, 0, 5}, 1, kPi);
    expectVec(h.Posed[1], {0, 1, 0});
}

TEST(DigitSeating, ThumbTurnsBeyondItsJoint) {
    // Joint at x 0.35 (the pivot), pad at x 0.5; the thumb's base at x 0.29 does not turn,
    // nor does a finger.
    std::vector<Vec3> rest = {{0.35, 0.1, 0}, {0.5, 0.3, 0}, {0.29, 0.2, 0}, {0.2, 0.9, 0}};
    std::vector<Vec3> posed = {{0, 0, 0}, {0, 1, 0}, {0, -0.5, 0}, {0, 2, 0}};
    rotateThumbToward(posed, rest, {0, 0, 1}, 1, 10 * kDegree);
    expectVec(posed[1], {0, std::cos(10 * kDegree), std::sin(10 * kDegree)});
    expectVec(posed[2], {0, -0.5, 0});
    expectVec(posed[3], {0, 2, 0});
}

TEST(DigitSeating, SeatingStartsAboveClosure04) {
    Mesh piece = standInPieceMesh(PieceKind::King);
    const GripPiece king = gripOf(PieceKind::King, piece);
    PieceContactEnvelope e = makePieceContactEnvelope(&piece, 72, 48);
    const std::vector<Vec3>& rest = anatomicalHandRestPositions();
    for (double closure : {0.0, 0.2, 0.4}) {
        std::vector<Vec3> posed;
        for (Vec3 r : rest)
            posed.push_back(mul(
                deformAnatomicalHandVertexForPiece(PieceKind::King, r.X, r.Y, r.Z, closure), 1.5));
        std::vector<Vec3> before = posed;
        seatAnatomicalDigitTips(posed, rest, king, closure, e);
        for (size_t i = 0; i < posed.size(); ++i)
            ASSERT_EQ(length(sub(posed[i], before[i])), 0) << "closure " << closure;
    }
    // Lists of different lengths are left alone.
    std::vector<Vec3> shorter = {{0, 1, 0}};
    seatAnatomicalDigitTips(shorter, rest, king, 1, e);
    expectVec(shorter[0], {0, 1, 0});
}

TEST(DigitSeating, TipNudgeMovesAtMost0022TimesTheSeatingShare) {
    // Only tip and pad vertices, so no joint is found and nothing turns: what moves is the
    // nudge, towards targets far away. Closure 0.7 gives the share s = smoother(0.5) = 0.5.
    PieceContactEnvelope empty = makePieceContactEnvelope(nullptr, 72, 48);
    std::vector<Vec3> rest = {{-0.3, 0.85, 0}, {-0.13, 0.95, 0}, {0.03, 1.05, 0},   {0.2, 0.9, 0},
                              {0.03, 0.74, 0}, {0.5, 0.4, -0.1}, {0.46, 0.45, -0.1}};
    std::vector<Vec3> posed(rest.size(), Vec3{40, 40, 40});
    seatAnatomicalDigitTips(posed, rest, gripPieceFor({}, PieceKind::Queen), 0.7, empty);
    const double s = 0.5;
    for (size_t i = 0; i < rest.size(); ++i) {
        double moved = length(sub(posed[i], {40, 40, 40}));
        EXPECT_LE(moved, 0.022 * s + 1e-12) << i;
    }
    for (size_t i : {0, 1, 2, 3, 5})
        EXPECT_NEAR(length(sub(posed[i], {40, 40, 40})), 0.022 * s, 1e-12) << i;
    // Partly on the tip pad's ramp: less.
    EXPECT_NEAR(length(sub(posed[4], {40, 40, 40})), 0.022 * s * smoother(0.02 / 0.055), 1e-12);
    EXPECT_NEAR(length(sub(posed[6], {40, 40, 40})), 0.022 * s * smoother(0.02 / 0.05), 1e-12);
}

TEST(DigitSeating, StopPushesInnerDigitsRadiallyOutOfThePiece) {
    Mesh cylinder = ringedCylinder(0.3, 1.2);
    const GripPiece rook = gripOf(PieceKind::Rook, cylinder);
    PieceContactEnvelope e = makePieceContactEnvelope(&cylinder, 72, 48);
    const Vec3 inside = {0.1, 0.05, 0.6};
    Vec3 p = toHandFrame(inside, rook);
    const Vec3 upperPalm = {0, 0.1, 0};
    double reach = e.radiusAt(inside.X, inside.Y, inside.Z) + 0.012 + 0.01 * 0.6;
    double rho = std::hypot(inside.X, inside.Y);
    Vec3 pushed = {inside.X * reach / rho, inside.Y * reach / rho, inside.Z};
    expectVec(toPieceFrame(stopDigitAtPieceSurface(rook, p, upperPalm, 1, e), rook), pushed, 1e-12);
    // Part way closed, part way pushed.
    double share = smoother((0.6 - 0.35) / 0.65);
    expectVec(stopDigitAtPieceSurface(rook, p, upperPalm, 0.6, e),
              lerp3(p, toHandFrame(pushed, rook), share), 1e-12);

    struct Untouched {
        const char* Why;
        Vec3 Posed;
        Vec3 Rest;
        double Closure;
    };
    const Untouched cases[] = {
        {"closure 0.35", p, upperPalm, 0.35},
        {"palm below the knuckle line", p, {0, -0.1, 0}, 1},
        {"outer finger section", p, {0, 0.56, 0}, 1},
        {"outer thumb", p, {0.4, 0.2, 0}, 1},
        {"already outside", toHandFrame({0.5, 0, 0.6}, rook), upperPalm, 1},
        {"on the axis", toHandFrame({0, 0, 0.6}, rook), upperPalm, 1},
        {"above the piece", toHandFrame({0.1, 0, 1.3}, rook), upperPalm, 1},
    };
    for (const Untouched& c : cases) {
        SCOPED_TRACE(c.Why);
        expectVec(stopDigitAtPieceSurface(rook, c.Posed, c.Rest, c.Closure, e), c.Posed, 0);
    }
    // Just inside the outer sections' limits the stop still applies.
    Vec3 stopped = stopDigitAtPieceSurface(rook, p, {0, 0.5599, 0}, 1, e);
    EXPECT_GT(length(sub(stopped, p)), 0.1);
}

}  // namespace

namespace {

// Tip vertices of one finger (rest y from 0.78) and one vertex below its tip joint, set at
// distances from a cylinder's axis at its middle height, on the +y side.
struct SettleFixture {
    Mesh Cylinder = ringedCylinder(0.3, 1.2);
    PieceContactEnvelope Envelope;
    std::vector<Vec3> Rest = {{-0.13, 0.8, 0}, {-0.13, 0.9, 0}, {-0.13, 0.5, 0}};
    GripPiece Rook = gripOf(PieceKind::Rook, Cylinder);
    double Gap;  // the contact points' gap

    SettleFixture() {
        Envelope = makePieceContactEnvelope(&Cylinder, 72, 48);
        Gap = 0.01 + 0.006 * Rook.Target.PieceWidth;
    }
    std::vector<Vec3> posedAt(double tipRadius) const {
        return {toHandFrame({0, tipRadius, 0.6}, Rook),
                toHandFrame({0.02, tipRadius + 0.05, 0.62}, Rook),
                toHandFrame({0, 0.25, 0.7}, Rook)};
    }
    double radius() const { return Envelope.radiusAt(0, 1, 0.6); }
};

}  // namespace

TEST(DigitSeating, SettleMovesASunkOrShortTipToTheContactGapAndLeavesTheRestAlone) {
    SettleFixture f;
    for (double start : {f.radius() - 0.12, f.radius() + 0.06}) {
        SCOPED_TRACE(testing::Message() << "tip at radius " << start);
        std::vector<Vec3> posed = f.posedAt(start);
        const std::vector<Vec3> before = posed;
        settleDigitTipsOnSurface(posed, f.Rest, f.Rook, 1, f.Envelope);
        Vec3 tip = toPieceFrame(posed[0], f.Rook);
        EXPECT_NEAR(std::hypot(tip.X, tip.Y), f.radius() + f.Gap, 1e-9);
        EXPECT_NEAR(tip.Z, 0.6, 1e-9);  // moved about the axis, not up or down
        // The whole tip moves as one; the vertex below the tip joint stays.
        expectVec(sub(posed[1], before[1]), sub(posed[0], before[0]), 1e-9);
        expectVec(posed[2], before[2]);
    }
}

TEST(DigitSeating, SettleBringsATipSunkNearTheAxisOutTowardsItsContactAngle) {
    // Finger 1's tip curled in past the axis of the rook-like cylinder: its own direction from the
    // axis points away from where the finger grips (108 degrees).
    SettleFixture f;
    std::vector<Vec3> posed = {toHandFrame({0.02, -0.03, 0.6}, f.Rook),
                               toHandFrame({0.03, -0.02, 0.62}, f.Rook),
                               toHandFrame({0, 0.25, 0.7}, f.Rook)};
    settleDigitTipsOnSurface(posed, f.Rest, f.Rook, 1, f.Envelope);
    Vec3 tip = toPieceFrame(posed[0], f.Rook);
    EXPECT_NEAR(std::hypot(tip.X, tip.Y), f.radius() + f.Gap, 1e-6);
    EXPECT_NEAR(std::atan2(tip.Y, tip.X), 108 * kDegree, 10 * kDegree);
}

TEST(DigitSeating, SettleGrowsInWithTheSeating) {
    SettleFixture f;
    const double start = f.radius() - 0.1;
    for (double closure : {0.0, 0.4}) {
        std::vector<Vec3> posed = f.posedAt(start);
        settleDigitTipsOnSurface(posed, f.Rest, f.Rook, closure, f.Envelope);
        expectVec(posed[0], f.posedAt(start)[0]);
    }
    // At closure 0.7 the seating's share is one half: half the way out.
    std::vector<Vec3> posed = f.posedAt(start);
    settleDigitTipsOnSurface(posed, f.Rest, f.Rook, 0.7, f.Envelope);
    Vec3 tip = toPieceFrame(posed[0], f.Rook);
    EXPECT_NEAR(std::hypot(tip.X, tip.Y), start + 0.5 * (f.radius() + f.Gap - start), 1e-9);
}

namespace {

// The hand curled for a kind at a closure and seated, as the fitting has it just before the
// thumb's reach, around an upright cylinder gripped as that kind.
struct SeatedHand {
    Mesh Cylinder;
    GripPiece Rook;
    PieceContactEnvelope Envelope;
    std::vector<Vec3> Posed;
    const std::vector<Vec3>& Rest = anatomicalHandRestPositions();

    SeatedHand(double radius, double closure)
        : Cylinder(ringedCylinder(radius, 1.2)), Rook(gripOf(PieceKind::Rook, Cylinder)) {
        Envelope = makePieceContactEnvelope(&Cylinder, 72, 48);
        for (Vec3 r : Rest) {
            Posed.push_back(mul(
                deformAnatomicalHandVertexForPiece(PieceKind::Rook, r.X, r.Y, r.Z, closure), 1.5));
        }
        seatAnatomicalDigitTips(Posed, Rest, Rook, closure, Envelope);
    }

    double padAngle() const {
        Vec3 q = toPieceFrame(thumbPadCentre(Posed, Rest).Centre, Rook);
        return std::atan2(q.Y, q.X);
    }

    // Smallest gap to the surface of the thumb's vertices from rest x `from` on.
    double thumbGap(double from) const {
        double closest = 1e9;
        for (size_t i = 0; i < Posed.size(); ++i) {
            if (!isAnatomicalThumb(Rest[i].X, Rest[i].Y) || Rest[i].X < from) continue;
            Vec3 q = toPieceFrame(Posed[i], Rook);
            closest = std::min(closest, std::hypot(q.X, q.Y) - Envelope.radiusAt(q.X, q.Y, q.Z));
        }
        return closest;
    }
};

// Distance between two thumb vertices that lie on its last phalanx, which moves as one piece.
double tipSpan(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest) {
    std::vector<size_t> tip;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (isAnatomicalThumb(rest[i].X, rest[i].Y) && rest[i].Y > 0.36) tip.push_back(i);
    }
    return length(sub(posed[tip.front()], posed[tip.back()]));
}

}  // namespace

TEST(DigitSeating, ThumbReachesItsContactOppositeTheFingersOnWideAndNarrowPieces) {
    const double thumbAngle = -48 * kDegree;  // the rook's
    for (double radius : {0.36, 0.15}) {
        SCOPED_TRACE(testing::Message() << "cylinder radius " << radius);
        SeatedHand h(radius, 1);
        const std::vector<Vec3> seated = h.Posed;
        const Vec3 root = mul(kThumbPivot, 1.5);
        const double seatedReach = length(sub(thumbPadCentre(seated, h.Rest).Centre, root));
        if (radius > 0.3) {
            EXPECT_GT(std::fabs(h.padAngle() - thumbAngle), 30 * kDegree);
        }

        reachThumbToContact(h.Posed, h.Rest, h.Rook, 1, h.Envelope);
        EXPECT_NEAR(h.padAngle(), thumbAngle, 3 * kDegree);
        // The closest part of the thumb beyond what the stop keeps out keeps about the contact
        // points' gap; the settling takes the last thousandths.
        const double gap = 0.01 + 0.006 * h.Rook.Target.PieceWidth;
        EXPECT_NEAR(h.thumbGap(0.385), gap, 0.003);
        // Only the thumb moves, and its last phalanx keeps its shape.
        for (size_t i = 0; i < seated.size(); ++i) {
            if (isAnatomicalThumb(h.Rest[i].X, h.Rest[i].Y)) continue;
            ASSERT_EQ(length(sub(h.Posed[i], seated[i])), 0) << i;
        }
        EXPECT_NEAR(tipSpan(h.Posed, h.Rest), tipSpan(seated, h.Rest), 1e-9);
        // Round a narrow piece the thumb flexes: its pad comes nearer its root.
        const double reach = length(sub(thumbPadCentre(h.Posed, h.Rest).Centre, root));
        if (radius < 0.2) {
            EXPECT_LT(reach, seatedReach - 0.1);
        }
    }
}

TEST(DigitSeating, ThumbReachGrowsInWithTheSeating) {
    for (double closure : {0.0, 0.4}) {
        SeatedHand h(0.36, closure);
        const std::vector<Vec3> before = h.Posed;
        reachThumbToContact(h.Posed, h.Rest, h.Rook, closure, h.Envelope);
        for (size_t i = 0; i < before.size(); ++i)
            ASSERT_EQ(length(sub(h.Posed[i], before[i])), 0) << "closure " << closure;
    }
    // Part way closed, the pad has come part of the way round to its contact angle.
    SeatedHand h(0.36, 0.7);
    const double seated = h.padAngle();
    reachThumbToContact(h.Posed, h.Rest, h.Rook, 0.7, h.Envelope);
    EXPECT_LT(h.padAngle(), seated - 10 * kDegree);
    EXPECT_GT(h.padAngle(), -48 * kDegree + 5 * kDegree);
    // Lists of different lengths are left alone.
    std::vector<Vec3> shorter = {{0, 1, 0}};
    reachThumbToContact(shorter, h.Rest, h.Rook, 1, h.Envelope);
    expectVec(shorter[0], {0, 1, 0});
}
