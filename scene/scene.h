// What stays fixed for a whole run: the board frame, one mesh per piece kind, each kind's grip
// target and the hand's poses fitted to it. buildScene makes it once before the window opens;
// the game's pieces point at its meshes and every drawing pass reads it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "chess/gallery.h"
#include "chess/pieces.h"
#include "geometry/vec.h"
#include "hand/grip_targets.h"
#include "hand/hand_pose.h"
#include "settings/settings.h"

// One mesh per kind, built for the run. A map, so that a mesh rebuilt in place keeps its address
// for the pieces and caches that point at it, and a moved scene keeps its meshes where they were.
using PieceMeshes = std::map<PieceKind, Mesh>;

struct Scene {
    std::vector<Segment> BoardFrameSegments;
    ::PieceMeshes PieceMeshes;
    ::GripTargets GripTargets;
    HandPoses HandPoseMeshes;  // empty until the poses are fitted
};

// Segments around a turned body for a PolygonDetail value: 8 Low, 15 High, 10 otherwise.
constexpr int kLowDetailSegments = 8;
constexpr int kMediumDetailSegments = 10;
constexpr int kHighDetailSegments = 15;
int segmentsForDetail(Detail polygonDetail);

// Builds everything that stays fixed for the run at the settings' detail, the hand's poses
// included.
void buildScene(Scene& scene, const Settings& s);
// The six kinds' meshes with n segments around the axis.
void buildPieceMeshes(PieceMeshes& meshes, int n);
// Measures every kind's grip target from its mesh.
void measureGripTargets(Scene& scene);
// Fits the hand's poses to every kind's mesh and grip target.
void buildHandPoses(Scene& scene);
// Each kind's overall width, from its grip target.
PieceWidths pieceWidthsOf(const GripTargets& targets);
// Each kind's mesh as the game's pieces point at it.
PieceMeshRefs meshRefsOf(const PieceMeshes& meshes);
