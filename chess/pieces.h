// The pieces on the board: the six kinds, the starting position, and the record of each piece in
// play. The playback moves these records; the drawing passes, the hand and the gallery read them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "geometry/vec.h"

// One byte, so that the move lists of the rules stay small.
enum class PieceKind : uint8_t { Pawn, Rook, Knight, Bishop, Queen, King };

constexpr std::array<PieceKind, 6> kPieceKinds = {PieceKind::Pawn,   PieceKind::Rook,
                                                  PieceKind::Knight, PieceKind::Bishop,
                                                  PieceKind::Queen,  PieceKind::King};

// "Pawn", "Rook", "Knight", "Bishop", "Queen" or "King".
const char* pieceKindName(PieceKind kind);
// The kind of one of those names; none for any other text.
std::optional<PieceKind> pieceKindNamed(std::string_view name);
// The kind's letter in lower case, as FEN writes Black's pieces: 'p', 'r', 'n', 'b', 'q', 'k'.
char pieceKindLetter(PieceKind kind);
// The kind of one of those letters; none for any other character.
std::optional<PieceKind> pieceKindOfLetter(char letter);

// Each kind's mesh as the pieces point at it, shared by all the pieces of the kind; the meshes
// themselves belong to the scene. A kind missing here has no mesh.
using PieceMeshRefs = std::map<PieceKind, const Mesh*>;

// A piece of the starting position.
struct PieceSpec {
    PieceKind Kind;
    bool White;
    int File;    // 0..7, files a..h
    int Rank;    // 0..7, White's back rank is 0
    double Rot;  // yaw about +z, radians: 0 for White, pi for Black
};

// A piece in play. Invariant: its index in the run's piece list equals ID.
struct PieceInstance {
    int ID;
    const ::Mesh* Mesh;  // the kind's mesh, shared by every piece of the kind; null without one
    Vec3 Pos;            // base centre in the world; squarePos of its square when at rest
    double Rot;
    bool White;
    PieceKind Kind;
    int File;
    int Rank;
    bool Alive;  // on the board
};

// Centre of a square, 0.02 above the board plane.
Vec3 squarePos(int file, int rank);
// The kind's mesh, or null when there is none for it.
const Mesh* meshForKind(const PieceMeshRefs& meshes, PieceKind kind);
// The 32 pieces of the starting position: White's back rank, White's pawns, Black's pawns,
// Black's back rank, each from file a to h.
std::vector<PieceSpec> standardPieceSpecs();
// Replaces the pieces by a fresh starting position whose pieces share the kinds' meshes.
void resetStandardPieces(std::vector<PieceInstance>& pieces, const PieceMeshRefs& meshes);
// Whether id names a piece of the list.
bool isPieceIndex(const std::vector<PieceInstance>& pieces, int id);
