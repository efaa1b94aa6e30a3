// Digit seating: makes the closing hand touch its piece. Turns each finger and the thumb towards
// a contact point on the piece's surface and nudges their tips onto it, and pushes the inner
// digits and the upper palm radially out of the piece. Called by the pose fitting once per pose
// on the posed vertices (hand frame), with the rest positions (model frame) choosing the regions.
#pragma once

#include <array>
#include <vector>

#include "geometry/vec.h"
#include "chess/pieces.h"
#include "hand/contact_envelope.h"
#include "hand/grip_targets.h"
#include "hand/hand_frame.h"

// Where the seating acts: landmarks on the rest hand (model units) and the closures (0 open, 1
// closed) from which each step works.
constexpr double kFingerTipMinY = 0.78;   // a finger's tip pad
constexpr double kThumbPadMinX = 0.48;    // the thumb's pad
constexpr double kThumbJointMinX = 0.3;   // the thumb's joint
constexpr double kThumbJointMaxX = 0.39;  //
constexpr double kThumbTurnFromX = 0.34;  // the part of the thumb that turns about its joint
constexpr double kTurnBlend = 0.055;      // of rest height, over which a turn blends in
constexpr double kSeatFromClosure = 0.4;
constexpr double kNudgeMax = 0.022;  // how far a tip is nudged onto its contact point per pose
constexpr double kThumbMaxTurn = 24 * kDegree;  // the seating's turn of the thumb about its joint
constexpr double kFingerSettleFromY = 0.66;     // a finger settles from its tip joint on
// The thumb settles from a little inside the part the stopping keeps out, so that no vertex is
// left to neither.
constexpr double kThumbSettleFromX = 0.36;
constexpr double kStopFromClosure = 0.35;
constexpr double kStopFingerBelowY = 0.56;  // the stopping leaves the outer sections from here
constexpr double kStopThumbBelowX = 0.4;    // and the thumb from here to the seating

// Angles about the piece's vertical axis where the digits touch it, measured like atan2(y, x)
// in the piece frame; radians, or degrees where a function says so.
struct DigitContactAngles {
    double Thumb;
    std::array<double, 4> Fingers;  // finger 0 (little) to 3 (index)
};

// Mean posed position of a set of vertices chosen by their rest positions.
struct DigitCentre {
    bool Found;
    Vec3 Centre;
};

// The angles of each kind in degrees: the fingers on one side of the piece, the little finger
// furthest round, the thumb on the other.
DigitContactAngles digitContactDegrees(PieceKind kind);
// The same in radians.
DigitContactAngles pieceFingerContactAngles(PieceKind kind);

// The point just outside the piece's surface at the angle and height (piece frame), in the hand
// frame.
Vec3 pieceSurfaceContactLocal(const GripPiece& piece, double angle, double height,
                              const PieceContactEnvelope& envelope);

// Finger vertices on the tip pad (rest y >= kFingerTipMinY), and within rest y lo..hi.
DigitCentre fingerTipCentre(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest,
                            int finger);
DigitCentre fingerJointCentre(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest,
                              int finger, double lo, double hi);
// Thumb vertices on its pad (rest x >= kThumbPadMinX), and at its joint (rest x kThumbJointMinX to
// kThumbJointMaxX).
DigitCentre thumbPadCentre(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest);
DigitCentre thumbJointCentre(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest);

// Rodrigues rotation of the point about the axis through the pivot; the point unchanged for a
// vanishing axis or angle.
Vec3 rotatePointAroundAxis(Vec3 point, Vec3 pivot, Vec3 axis, double angle);

// Turns the finger's section beyond rest y `from` about its joint (the centre of rest y lo..hi)
// so its tip points towards the target, by amount times the angle between, at most maxAngle;
// the turn blends in over kTurnBlend of rest height.
void rotateFingerSectionToward(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, int finger,
                               double lo, double hi, double from, Vec3 target, double amount,
                               double maxAngle);
// The same for the thumb beyond rest x kThumbTurnFromX, about its joint, aiming its pad.
void rotateThumbToward(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, Vec3 target,
                       double amount, double maxAngle);

// From closure kSeatFromClosure on: turns the fingers' middle and tip sections and the thumb
// towards their contact points at the grip height and nudges the tips onto them (at most
// kNudgeMax per pose).
void seatAnatomicalDigitTips(std::vector<Vec3>& posed, const std::vector<Vec3>& rest,
                             const GripPiece& piece, double closure,
                             const PieceContactEnvelope& envelope);
// From closure kSeatFromClosure on, after the seating: brings the thumb's pad to its contact point
// opposite the fingers, the contact points' gap off the surface. The seating turns the thumb by at
// most kThumbMaxTurn about its joint, which leaves it beside a wide piece in the air; this turns
// the whole thumb about its root in the wrist (kThumbPivot) as far as the contact needs, and where
// the contact lies nearer than the thumb is long, flexes its knuckle and tip joint alike, the
// middle of the thumb bowing out from the piece. Turn and flex grow in with the seating and are
// complete at closure 1.
void reachThumbToContact(std::vector<Vec3>& posed, const std::vector<Vec3>& rest,
                         const GripPiece& piece, double closure,
                         const PieceContactEnvelope& envelope);
// From closure kSeatFromClosure on, after the seating: moves each finger's tip section (from rest
// y kFingerSettleFromY) and the thumb from the stopped part on (from rest x kThumbSettleFromX)
// about the piece's axis so that its closest
// vertex stands the contact points' gap off the surface: the seating aims the tips' centres at the
// contact points, which would sink the pads by half a finger's thickness, or leave a short finger
// off the piece. The move grows in with the seating and is complete at closure 1.
void settleDigitTipsOnSurface(std::vector<Vec3>& posed, const std::vector<Vec3>& rest,
                              const GripPiece& piece, double closure,
                              const PieceContactEnvelope& envelope);
// From closure kStopFromClosure on: a vertex of the inner digits or the upper palm (not the outer
// finger sections from rest y kStopFingerBelowY, nor the thumb from rest x kStopThumbBelowX) inside
// the piece is pushed radially out to just beyond its surface, fully at closure 1.
Vec3 stopDigitAtPieceSurface(const GripPiece& piece, Vec3 posed, Vec3 rest, double closure,
                             const PieceContactEnvelope& envelope);

// What stopping reads of the kind and the closure, looked up once for all the vertices of a pose.
struct DigitStop {
    double Closure;
    Vec3 Anchor;        // handGripAnchorLocal
    double WidthGap;    // the gap's share of the piece's width
    double Blend;       // how far a stopped vertex moves out at this closure
    PlaneTurn ToPiece;  // the hand frame's tilt, undone
    PlaneTurn ToHand;
};
DigitStop digitStopFor(const GripPiece& piece, double closure);
// stopDigitAtPieceSurface of the pose the stop was made for, to the bit.
Vec3 stopDigitAtPieceSurface(const DigitStop& stop, Vec3 posed, Vec3 rest,
                             const PieceContactEnvelope& envelope);
