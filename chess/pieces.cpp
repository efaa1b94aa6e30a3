/*
 * Turns piece kinds into names, meshes and board positions, and builds the 32 pieces of a new
 * game. standardPieceSpecs lays out the start by square alone; resetStandardPieces adds each
 * kind's mesh and world position and numbers the pieces by their place in that list. An ID is
 * therefore also an index, which isPieceIndex relies on.
 */
#include "chess/pieces.h"

#include "geometry/scalar.h"

namespace {

constexpr double kPieceStandHeight = 0.02;
// Indexed by file from a to h, and used for both colours, so queens face each other on file d and
// kings on file e.
constexpr PieceKind kBackRank[8] = {PieceKind::Rook,   PieceKind::Knight, PieceKind::Bishop,
                                    PieceKind::Queen,  PieceKind::King,   PieceKind::Bishop,
                                    PieceKind::Knight, PieceKind::Rook};

}  // namespace

const char* pieceKindName(PieceKind kind) {
    switch (kind) {
        case PieceKind::Pawn:
            return "Pawn";
        case PieceKind::Rook:
            return "Rook";
        case PieceKind::Knight:
            return "Knight";
        case PieceKind::Bishop:
            return "Bishop";
        case PieceKind::Queen:
            return "Queen";
        case PieceKind::King:
            return "King";
    }
    // Reached only by a value outside the six kinds, so the caller still gets a valid, empty
    // string.
    return "";
}

// Compares against pieceKindName itself, so the two directions cannot drift apart. The match is
// exact, including case.
std::optional<PieceKind> pieceKindNamed(std::string_view name) {
    for (PieceKind kind : kPieceKinds) {
        if (name == pieceKindName(kind)) return kind;
    }
    return std::nullopt;
}

// Squares are one unit wide with the board centred on the origin: file 0 gives x = -3.5 and file 7
// gives x = 3.5.
Vec3 squarePos(int file, int rank) {
    return {file - 3.5, rank - 3.5, kPieceStandHeight};
}

const Mesh* meshForKind(const PieceMeshRefs& meshes, PieceKind kind) {
    auto it = meshes.find(kind);
    return it == meshes.end() ? nullptr : it->second;
}

std::vector<PieceSpec> standardPieceSpecs() {
    std::vector<PieceSpec> specs;
    specs.reserve(32);
    for (int f = 0; f < 8; ++f)
        specs.push_back({kBackRank[f], true, f, 0, 0});
    for (int f = 0; f < 8; ++f)
        specs.push_back({PieceKind::Pawn, true, f, 1, 0});
    for (int f = 0; f < 8; ++f)
        specs.push_back({PieceKind::Pawn, false, f, 6, kPi});
    for (int f = 0; f < 8; ++f)
        specs.push_back({kBackRank[f], false, f, 7, kPi});
    return specs;
}

// The new list is built aside and moved in at the end, replacing the old records and with them any
// pointers into the list.
void resetStandardPieces(std::vector<PieceInstance>& pieces, const PieceMeshRefs& meshes) {
    std::vector<PieceInstance> fresh;
    std::vector<PieceSpec> specs = standardPieceSpecs();
    fresh.reserve(specs.size());
    for (size_t i = 0; i < specs.size(); ++i) {
        const PieceSpec& s = specs[i];
        fresh.push_back({static_cast<int>(i), meshForKind(meshes, s.Kind),
                         squarePos(s.File, s.Rank), s.Rot, s.White, s.Kind, s.File, s.Rank, true});
    }
    pieces = std::move(fresh);
}

bool isPieceIndex(const std::vector<PieceInstance>& pieces, int id) {
    return id >= 0 && id < static_cast<int>(pieces.size());
}
