#include "hand/hand_pose.h"

#include <algorithm>
#include <cmath>

#include "geometry/scalar.h"
#include "hand/digit_seating.h"
#include "hand/grip_targets.h"
#include "hand/hand_model.h"
#include "hand/hand_regions.h"

namespace {

// Envelope resolution used for every kind.
constexpr int kEnvelopeHeightBins = 72;
constexpr int kEnvelopeAngleBins = 48;
constexpr int kMinPoseCount = 3;

constexpr double kWristY = -0.25;
constexpr double kForearmKeep = 0.45;
constexpr double kKnuckleLineY = -0.02;
constexpr double kFingerKeep = 0.65;

// Curl at full closure and factor 1.
constexpr double kThumbSwing = 0.6283185307179586;        // 36 degrees about z
constexpr double kThumbBend = -0.5585053606381855;        // -32 degrees about x
constexpr double kKnuckleBend = -0.4886921905584123;      // -28 degrees
constexpr double kMiddleJointBend = -0.8377580409572782;  // -48 degrees
constexpr double kTipJointBend = -0.5934119456780721;     // -34 degrees
constexpr double kKnucklePivotZ = 0.09;
constexpr double kTipJointPivotZ = 0.08;
// Bend lines of the two inner finger joints, on the rest y and on the shortened y.
constexpr double kMiddleJointY = 0.4;
constexpr double kMiddleJointShortY = 0.253;
constexpr double kTipJointY = 0.72;
constexpr double kTipJointShortY = 0.46099999999999997;
// Gathering pulls the fingers together by up to 10 % of their x, fully from 0.35 above the
// knuckle line.
constexpr double kGatherShare = 0.1;
constexpr double kGatherReach = 0.35;

const std::vector<IndexTriple>& handTriangleList() {
    static const std::vector<IndexTriple> triangles(anatomicalHandTriangles.begin(),
                                                    anatomicalHandTriangles.end());
    return triangles;
}

}  // namespace

Mesh handPoseMesh(const HandPose& pose) {
    Mesh mesh;
    mesh.Faces = buildIndexedFaces(pose.Positions, handTriangleList());
    return mesh;
}

HandGripMotion handGripMotion(PieceKind kind) {
    switch (kind) {
        case PieceKind::King:
        case PieceKind::Rook:
            return {0.82, 0.78, 0.72, 0.84, 0.76, 0.78};
        case PieceKind::Pawn:
            return {1, 1, 0.94, 1, 0.96, 1};
        case PieceKind::Queen:
            return {0.86, 0.82, 0.76, 0.88, 0.8, 0.82};
        case PieceKind::Bishop:
            return {0.91, 0.87, 0.8, 0.92, 0.85, 0.88};
        case PieceKind::Knight:
            return {0.94, 0.9, 0.82, 0.94, 0.88, 0.9};
    }
    return {1, 1, 1, 1, 1, 1};
}

double compressedForearmY(double y) {
    return y < kWristY ? (y - kWristY) * kForearmKeep + kWristY : y;
}

double shortenedAnatomicalFingerY(double y) {
    return kFingerKeep * (y - kKnuckleLineY) + kKnuckleLineY;
}

const std::vector<Vec3>& anatomicalHandRestPositions() {
    static const std::vector<Vec3> rest = [] {
        std::vector<Vec3> r;
        r.reserve(anatomicalHandVertices.size());
        for (Vec3 v : anatomicalHandVertices)
            r.push_back({v.X, compressedForearmY(v.Y), v.Z});
        return r;
    }();
    return rest;
}

namespace {

// Fingers and the upper palm lose a third of their length in every pose; the thumb, the palm
// and the forearm keep theirs.
double shortenAnatomicalFingerVertex(double x, double y) {
    if (isAnatomicalThumb(x, y) || y <= kKnuckleLineY) return y;
    return shortenedAnatomicalFingerY(y);
}

// The curl of one kind at one closure, worked out once for all the vertices of a pose: the
// eased closure, the kind's factors and the turn of every joint.
struct HandCurl {
    double Ease;
    HandGripMotion Motion;
    PlaneTurn ThumbSwing;
    PlaneTurn ThumbBend;
    PlaneTurn Knuckle;
    PlaneTurn MiddleJoint;
    PlaneTurn TipJoint;
};

HandCurl handCurlFor(PieceKind kind, double closure) {
    HandCurl c;
    const double e = smoother(clamp(closure, 0, 1));
    const HandGripMotion m = handGripMotion(kind);
    c.Ease = e;
    c.Motion = m;
    c.ThumbSwing = planeTurn(kThumbSwing * e * m.ThumbSwing);
    c.ThumbBend = planeTurn(kThumbBend * e * m.ThumbBend);
    c.Knuckle = planeTurn(kKnuckleBend * e * m.Knuckle);
    c.MiddleJoint = planeTurn(kMiddleJointBend * e * m.MiddleJoint);
    c.TipJoint = planeTurn(kTipJointBend * e * m.TipJoint);
    return c;
}

Vec3 curlThumb(Vec3 p, const HandCurl& c) {
    Vec3 swung = turnPointAroundZ(p, kThumbPivot, c.ThumbSwing);
    return turnPointAroundX(swung, kThumbPivot, c.ThumbBend);
}

// Bends a finger (or upper palm) vertex at the knuckle, and beyond the bend lines of the inner
// joints at those too; the thresholds compare the unshortened rest y.
Vec3 curlFinger(double x, double y, double ys, double z, const HandCurl& c) {
    double gather = clamp((y - kKnuckleLineY) / kGatherReach, 0, 1);
    double xg = x * (1 - gather * kGatherShare * c.Ease * c.Motion.Gathering);
    Vec3 knuckle = {xg, kKnuckleLineY, kKnucklePivotZ};
    Vec3 p = turnPointAroundX({xg, ys, z}, knuckle, c.Knuckle);
    if (y > kMiddleJointY) {
        Vec3 j1 = turnPointAroundX({xg, kMiddleJointShortY, kKnucklePivotZ}, knuckle, c.Knuckle);
        p = turnPointAroundX(p, j1, c.MiddleJoint);
        if (y > kTipJointY) {
            Vec3 j2 = turnPointAroundX(
                turnPointAroundX({xg, kTipJointShortY, kTipJointPivotZ}, knuckle, c.Knuckle), j1,
                c.MiddleJoint);
            p = turnPointAroundX(p, j2, c.TipJoint);
        }
    }
    return p;
}

Vec3 curlVertex(const HandCurl& c, double x, double y, double z) {
    double ys = shortenAnatomicalFingerVertex(x, y);
    if (isAnatomicalThumb(x, y)) return curlThumb({x, ys, z}, c);
    if (y <= kKnuckleLineY) return {x, y, z};
    return curlFinger(x, y, ys, z, c);
}

}  // namespace

Vec3 deformAnatomicalHandVertexForPiece(PieceKind kind, double x, double y, double z,
                                        double closure) {
    return curlVertex(handCurlFor(kind, closure), x, y, z);
}

HandPose makeHandPoseForPiece(const GripPiece& piece, double closure,
                              const PieceContactEnvelope& envelope) {
    const std::vector<Vec3>& rest = anatomicalHandRestPositions();
    const HandCurl curl = handCurlFor(piece.Kind, closure);
    std::vector<Vec3> posed;
    posed.reserve(rest.size());
    for (Vec3 r : rest)
        posed.push_back(mul(curlVertex(curl, r.X, r.Y, r.Z), kHandFrameScale));
    seatAnatomicalDigitTips(posed, rest, piece, closure, envelope);
    reachThumbToContact(posed, rest, piece, closure, envelope);
    settleDigitTipsOnSurface(posed, rest, piece, closure, envelope);
    const DigitStop stop = digitStopFor(piece, closure);
    for (size_t i = 0; i < posed.size(); ++i)
        posed[i] = stopDigitAtPieceSurface(stop, posed[i], rest[i], envelope);
    return {std::move(posed)};
}

Mesh makeHandPoseMeshForPiece(const GripPiece& piece, double closure,
                              const PieceContactEnvelope& envelope) {
    return handPoseMesh(makeHandPoseForPiece(piece, closure, envelope));
}

PieceContactEnvelope handPoseEnvelopeFor(const Mesh* mesh) {
    return makePieceContactEnvelope(mesh, kEnvelopeHeightBins, kEnvelopeAngleBins);
}

HandPose makeHandPoseAt(const GripPiece& piece, int index, const PieceContactEnvelope& envelope) {
    return makeHandPoseForPiece(piece, static_cast<double>(index) / (kHandPoseCount - 1), envelope);
}

std::vector<HandPose> makeHandPoseMeshesForPiece(const GripPiece& piece, const Mesh* mesh,
                                                 int count) {
    PieceContactEnvelope envelope = handPoseEnvelopeFor(mesh);
    count = std::max(count, kMinPoseCount);
    std::vector<HandPose> poses;
    poses.reserve(count);
    for (int i = 0; i < count; ++i)
        poses.push_back(
            makeHandPoseForPiece(piece, static_cast<double>(i) / (count - 1), envelope));
    return poses;
}
