// The chess vocabulary shared by the library and the playback: the board array of piece IDs,
// the move record, and the two lookups on a board.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "chess/pieces.h"

// 64 piece IDs indexed by rank * 8 + file (a1 = 0, h8 = 63); -1 for an empty square.
using Board = std::array<int, 64>;

// A move as the library reads it and the playback animates and commits it.
struct ChessMove {
    int From = -1;
    int To = -1;
    int PieceID = -1;
    int CaptureID = -1;                  // -1 when nothing is captured
    int CaptureSquare = -1;              // To, except for en passant: From's rank, To's file
    std::optional<PieceKind> Promotion;  // queen, rook, bishop or knight; none for none
    bool EnPassant = false;
    bool Castle = false;  // a castling king move; the rook moves too
    int RookID = -1;
    int RookFrom = -1;
    int RookTo = -1;
};

// The square of a file letter "a".."h" and a rank digit "1".."8"; -1 otherwise.
int notationSquare(char file, char rank);
// The ID of the alive king of that colour on the board, scanning squares 0..63; -1 for none.
int findKingID(bool white, const Board& board, const std::vector<PieceInstance>& pieces);
