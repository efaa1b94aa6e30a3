// What stays fixed for a whole run: the board frame, one mesh per piece kind, each kind's grip
// target and the hand's poses fitted to it. buildScene makes it once before the window opens,
// the hand's poses aside: a run that shows the hand fits them a few per frame while it plays
// (fitNextHandPoses), since all of them take longer than many frames. The game's pieces point at
// its meshes and every drawing pass reads it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "chess/gallery.h"
#include "chess/pieces.h"
#include "geometry/vec.h"
#include "hand/contact_envelope.h"
#include "hand/grip_targets.h"
#include "hand/hand_pose.h"
#include "settings/settings.h"

// One mesh per kind, built for the run. A map, so that a mesh rebuilt in place keeps its address
// for the pieces and caches that point at it, and a moved scene keeps its meshes where they were.
using PieceMeshes = std::map<PieceKind, Mesh>;

// The kind whose poses are being fitted, those fitted so far and the envelope they fit against;
// a kind's poses join the scene only when all of them are there.
struct HandPoseFitting {
    bool Started = false;
    PieceKind Kind = PieceKind::Pawn;
    PieceContactEnvelope Envelope;
    std::vector<HandPose> Poses;
};

struct Scene {
    std::vector<Segment> BoardFrameSegments;
    ::PieceMeshes PieceMeshes;
    ::GripTargets GripTargets;
    HandPoses HandPoseMeshes;  // only kinds with all their poses
    HandPoseFitting Fitting;
};

// The order the kinds' poses are fitted in: those the first moves are likeliest to carry first.
constexpr std::array<PieceKind, 6> kHandFittingOrder = {PieceKind::Pawn,   PieceKind::Knight,
                                                        PieceKind::Bishop, PieceKind::Queen,
                                                        PieceKind::Rook,   PieceKind::King};

// Segments around a turned body for a PolygonDetail value: 8 Low, 15 High, 10 otherwise.
constexpr int kLowDetailSegments = 8;
constexpr int kMediumDetailSegments = 10;
constexpr int kHighDetailSegments = 15;
int segmentsForDetail(Detail polygonDetail);

// Builds everything that stays fixed for the run at the settings' detail but the hand's poses,
// which it drops (they belong to the meshes it replaces).
void buildScene(Scene& scene, const Settings& s);
// The six kinds' meshes with n segments around the axis.
void buildPieceMeshes(PieceMeshes& meshes, int n);
// Measures every kind's grip target from its mesh.
void measureGripTargets(Scene& scene);
// Fits the hand's poses to every kind's mesh and grip target, all at once.
void buildHandPoses(Scene& scene);
// Whether every kind has its poses.
bool handPosesComplete(const Scene& scene);
// Fits up to count more poses, kind after kind in kHandFittingOrder.
void fitNextHandPoses(Scene& scene, int count);
// Fits the rest of the kind's poses now, when the hand is about to carry it.
void completeHandPosesFor(Scene& scene, PieceKind kind);
// Each kind's overall width, from its grip target.
PieceWidths pieceWidthsOf(const GripTargets& targets);
// Each kind's mesh as the game's pieces point at it.
PieceMeshRefs meshRefsOf(const PieceMeshes& meshes);
