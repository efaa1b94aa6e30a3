// Where the hand grips each piece kind and how large the piece is: measured once per kind from
// its mesh when the scene is built, then looked up by the hand fitting, the hand drawing and the
// captured-piece gallery.
#pragma once

#include <map>
#include <string>

#include "geometry/vec.h"

struct PieceGripTarget {
    double Height;       // mesh z at which the hand grips the piece
    double Radius;       // half the piece's width at that height
    double PieceWidth;   // the larger of the mesh's x and y extents
    double PieceHeight;  // the mesh's z extent
};

// Per kind name ("Pawn" ... "King"), filled once by the scene.
extern std::map<std::string, PieceGripTarget> gripTargets;

// The widest slice of the mesh's upper half (the lowest such slice on a tie); the defaults
// (1, 0.25, 0.5, 1) for a missing or empty mesh.
PieceGripTarget measureUpperHalfGripTarget(const Mesh* mesh);

struct GripTargetLookup {
    PieceGripTarget Target;
    bool Found;
};

GripTargetLookup pieceGripTarget(const std::string& kind);
double pieceGripHeight(const std::string& kind);     // 1 for a missing kind
double pieceOverallWidth(const std::string& kind);   // 0.5 for a missing kind
double pieceOverallHeight(const std::string& kind);  // 1 for a missing kind
double pieceGripRadius(const std::string& kind);     // 0.25 for a missing kind
