#include "hand/hand_frame.h"

#include <cmath>

namespace {

// The anchor puts the closed hand's origin at this offset from the grip point; the drawing opens
// the hand by sliding it back and up by the same amount.
constexpr double kGripSlide = 0.28584791629466183;
constexpr double kAnchorBackReach = 0.36;
constexpr double kAnchorLift = 0.46;
constexpr double kAnchorHeightShare = 0.3;

}  // namespace

Vec3 handGripAnchorLocal(const PieceGripTarget& target) {
    double w = target.PieceWidth;
    double h = target.Height;
    double ph = target.PieceHeight;
    return {0, kGripSlide - (kAnchorBackReach - 0.5 * w),
            kAnchorLift + h + kAnchorHeightShare * ph - kGripSlide};
}

Vec3 rotatePointAroundX(Vec3 p, Vec3 c, double a) {
    return turnPointAroundX(p, c, planeTurn(a));
}

Vec3 rotatePointAroundZ(Vec3 p, Vec3 c, double a) {
    return turnPointAroundZ(p, c, planeTurn(a));
}

PlaneTurn planeTurn(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

Vec3 turnPointAroundX(Vec3 p, Vec3 c, PlaneTurn t) {
    const double cs = t.Cos;
    const double sn = t.Sin;
    return {p.X, c.Y + cs * (p.Y - c.Y) - sn * (p.Z - c.Z),
            c.Z + sn * (p.Y - c.Y) + cs * (p.Z - c.Z)};
}

Vec3 turnPointAroundZ(Vec3 p, Vec3 c, PlaneTurn t) {
    const double cs = t.Cos;
    const double sn = t.Sin;
    return {c.X + cs * (p.X - c.X) - sn * (p.Y - c.Y), c.Y + sn * (p.X - c.X) + cs * (p.Y - c.Y),
            p.Z};
}
