// What stays on the board for the whole run: the board frame, one mesh per piece kind, and the
// 32 pieces in play with the square-to-world mapping. buildScene fills it once per run; the
// game moves the pieces and every drawing pass reads them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "geometry/vec.h"

// A piece of the starting position.
struct PieceSpec {
    std::string Kind;  // "Pawn", "Rook", "Knight", "Bishop", "Queen" or "King"
    bool White;
    int File;    // 0..7, files a..h
    int Rank;    // 0..7, White's back rank is 0
    double Rot;  // yaw about +z, radians: 0 for White, pi for Black
};

// A piece in play. Invariant: pieces[i].ID == i.
struct PieceInstance {
    int ID;
    const ::Mesh* Mesh;  // the kind's mesh from pieceMeshes, shared by every piece of the kind
    Vec3 Pos;            // base centre in the world; squarePos of its square when at rest
    double Rot;
    bool White;
    std::string Kind;
    int File;
    int Rank;
    bool Alive;  // on the board
};

extern std::vector<PieceInstance> pieces;
extern std::map<std::string, Mesh> pieceMeshes;
extern std::vector<Segment> boardFrameSegments;

// Segments around a turned body for a PolygonDetail value: 8 Low, 15 High, 10 otherwise.
constexpr int kLowDetailSegments = 8;
constexpr int kMediumDetailSegments = 10;
constexpr int kHighDetailSegments = 15;
int segmentsForDetail(int64_t polygonDetail);

// Builds everything that stays fixed for the run; called once before the window opens.
void buildScene();
// The six kinds' meshes with n segments around the axis, into pieceMeshes.
void buildPieceMeshes(int n);
// The 32 pieces of the starting position: White's back rank, White's pawns, Black's pawns,
// Black's back rank, each from file a to h.
std::vector<PieceSpec> standardPieceSpecs();
// Replaces pieces by a fresh starting position.
void resetStandardPieces();
// Centre of a square, 0.02 above the board plane.
Vec3 squarePos(int file, int rank);
// The kind's mesh, or null when the scene has none for it.
const Mesh* meshForKind(const std::string& kind);
