// Hand pose fitting: bends the anatomical hand into the grip poses of each piece kind, from open
// (pose 0) to closed around the piece (the last pose). Scene construction builds the poses once
// per kind; the hand drawing only picks the pose matching its closure.
#pragma once

#include <map>
#include <vector>

#include "chess/pieces.h"
#include "geometry/vec.h"
#include "hand/contact_envelope.h"
#include "hand/grip_targets.h"
#include "hand/hand_frame.h"

// How far each joint of the hand bends for a kind, as factors of the full curl.
struct HandGripMotion {
    double Knuckle;
    double MiddleJoint;
    double TipJoint;
    double ThumbSwing;
    double ThumbBend;
    double Gathering;  // fingers drawn together
};

// One pose mesh kept as the hand's vertices posed in the hand frame, in table order; its faces are
// the hand's triangles over them (handPoseMesh). Stored so rather than as faces by value, which
// take six times the memory for the same 198 poses.
struct HandPose {
    std::vector<Vec3> Positions;
};

// Poses per kind, entry i at closure i / (count - 1). Built once by scene construction, read only
// afterwards.
using HandPoses = std::map<PieceKind, std::vector<HandPose>>;

constexpr int kHandPoseCount = 33;

HandGripMotion handGripMotion(PieceKind kind);
// Forearm below the wrist (y -0.25) squeezed to 45 % of its length; the rest position every
// region test of the fitting reads.
double compressedForearmY(double y);
// Fingers above the knuckle line (y -0.02) shortened to 65 %.
double shortenedAnatomicalFingerY(double y);
// The rest hand with its forearm compressed, in table order (model units).
const std::vector<Vec3>& anatomicalHandRestPositions();

// The curled position of one rest vertex for the kind at the closure, in model units.
Vec3 deformAnatomicalHandVertexForPiece(PieceKind kind, double x, double y, double z,
                                        double closure);

// A pose's faces: one triangle per hand triangle, in table order.
Mesh handPoseMesh(const HandPose& pose);

// One pose in the hand frame: shortened and curled, digit tips seated on the piece and the inner
// digits kept out of it.
HandPose makeHandPoseForPiece(const GripPiece& piece, double closure,
                              const PieceContactEnvelope& envelope);
// The same pose as faces.
Mesh makeHandPoseMeshForPiece(const GripPiece& piece, double closure,
                              const PieceContactEnvelope& envelope);
// count poses (at least 3) from open to closed around the kind's mesh.
std::vector<HandPose> makeHandPoseMeshesForPiece(const GripPiece& piece, const Mesh* mesh,
                                                 int count);
// The same poses one at a time: the envelope of the kind's mesh they are fitted against, then
// pose i of kHandPoseCount, as makeHandPoseMeshesForPiece makes it to the bit.
PieceContactEnvelope handPoseEnvelopeFor(const Mesh* mesh);
HandPose makeHandPoseAt(const GripPiece& piece, int index, const PieceContactEnvelope& envelope);
