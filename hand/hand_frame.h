// The hand frame and the turns the fitting and the seating share. The hand frame is the model
// frame scaled by 1.5 about its origin; a point p of the hand frame lies at
// rotatePointAroundX(p, origin, -kHandTilt) + handGripAnchorLocal(target) in the frame of the
// piece's mesh.
#pragma once

#include "geometry/scalar.h"
#include "geometry/vec.h"
#include "hand/grip_targets.h"

constexpr double kHandFrameScale = 1.5;
// The hand reaches down at the piece: the hand frame is the piece frame turned by this much about
// x (and moved to the anchor). In degrees for OpenGL, in radians for the fitting.
constexpr double kHandTiltDeg = 45;
constexpr double kHandTilt = kHandTiltDeg * kDegree;
// The thumb's root in the wrist (model units): the curl swings and bends the thumb about it, and
// the seating turns it about it to reach the piece.
constexpr Vec3 kThumbPivot = {0.24, -0.18, 0.05};

// The hand frame's origin in the piece frame, from the kind's grip target.
Vec3 handGripAnchorLocal(const PieceGripTarget& target);

// Rotations about an axis parallel to x or z through the pivot, counter-clockwise seen from the
// positive axis; radians.
Vec3 rotatePointAroundX(Vec3 p, Vec3 pivot, double angle);
Vec3 rotatePointAroundZ(Vec3 p, Vec3 pivot, double angle);

// The cosine and sine of an angle, worked out once for turning many points by it: the fitting
// turns every vertex of a pose by the same few angles. turnPointAroundX(p, pivot, planeTurn(a))
// is rotatePointAroundX(p, pivot, a) to the bit.
struct PlaneTurn {
    double Cos;
    double Sin;
};
PlaneTurn planeTurn(double angle);
Vec3 turnPointAroundX(Vec3 p, Vec3 pivot, PlaneTurn turn);
Vec3 turnPointAroundZ(Vec3 p, Vec3 pivot, PlaneTurn turn);
