// Where the hand grips each piece kind and how large the piece is: measured once per kind from
// its mesh when the scene is built, then looked up by the hand fitting, the hand drawing and the
// captured-piece gallery.
#pragma once

#include <map>
#include <optional>

#include "chess/pieces.h"
#include "geometry/vec.h"

struct PieceGripTarget {
    double Height;       // mesh z at which the hand grips the piece
    double Radius;       // half the piece's width at that height
    double PieceWidth;   // the larger of the mesh's x and y extents
    double PieceHeight;  // the mesh's z extent
};

// Per kind, measured once when the scene is built.
using GripTargets = std::map<PieceKind, PieceGripTarget>;

// What the fitting and the hand's placement know of a kind: the kind itself (its motion and
// contact angles) and its grip target.
struct GripPiece {
    PieceKind Kind;
    PieceGripTarget Target;
};

// The widest slice of the mesh's upper half (the lowest such slice on a tie); the defaults
// (1, 0.25, 0.5, 1) for a missing or empty mesh.
PieceGripTarget measureUpperHalfGripTarget(const Mesh* mesh);

// The kind's target, or none when it was not measured.
std::optional<PieceGripTarget> pieceGripTarget(const GripTargets& targets, PieceKind kind);
// The kind with its target, or with the defaults (1, 0.25, 0.5, 1) when it was not measured.
GripPiece gripPieceFor(const GripTargets& targets, PieceKind kind);
double pieceGripHeight(const GripTargets& targets, PieceKind kind);     // 1 when not measured
double pieceOverallWidth(const GripTargets& targets, PieceKind kind);   // 0.5 when not measured
double pieceOverallHeight(const GripTargets& targets, PieceKind kind);  // 1 when not measured
double pieceGripRadius(const GripTargets& targets, PieceKind kind);     // 0.25 when not measured
