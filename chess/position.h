// The rules of chess on a position of their own: bitboards, the legal moves of the side to move
// (pins, checks, castling, en passant, promotions), playing a move, checkmate and stalemate, a
// FEN reader and perft. The PGN reader checks every move of a user's game with it; the playback
// never does, it applies the coordinate texts this module writes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "chess/pieces.h"

using Bitboard = uint64_t;  // bit n is square n (a1 = 0, h1 = 7, a8 = 56, h8 = 63)

// The castling rights, one bit each.
enum CastlingRight : uint8_t {
    kWhiteKingSide = 1,
    kWhiteQueenSide = 2,
    kBlackKingSide = 4,
    kBlackQueenSide = 8,
};

struct ChessPosition {
    std::array<Bitboard, 6> Kinds{};  // indexed by PieceKind, both colours
    std::array<Bitboard, 2> Sides{};  // [0] white, [1] black
    bool WhiteToMove = true;
    uint8_t Castling = 0;   // CastlingRight bits still held
    int EnPassant = -1;     // the square a pawn passed over on the last move; -1 for none
    int HalfmoveClock = 0;  // half-moves since the last capture or pawn move
    int FullmoveNumber = 1;
};

struct LegalMove {
    uint8_t From = 0;
    uint8_t To = 0;  // a castling king's two-file move names the king's square
    PieceKind Mover = PieceKind::Pawn;
    std::optional<PieceKind> Promotion;
};

// Enough room for the legal moves of any position (the most known is 218).
constexpr int kMostLegalMoves = 256;

struct MoveList {
    std::array<LegalMove, kMostLegalMoves> Moves;
    int Count = 0;

    const LegalMove* begin() const { return Moves.data(); }
    const LegalMove* end() const { return Moves.data() + Count; }
};

// The position every game starts from.
ChessPosition startingPosition();
// A position from its FEN text (placement, side, castling, en passant, and the two optional
// clocks); none for a text that does not describe a position with one king a side.
std::optional<ChessPosition> readFen(std::string_view fen);

// The piece on a square, none for an empty one; white tells its colour.
std::optional<PieceKind> pieceOn(const ChessPosition& position, int square, bool* white = nullptr);
// Whether the side's king is attacked by the other side.
bool kingInCheck(const ChessPosition& position, bool white);
// Every legal move of the side to move.
void legalMoves(const ChessPosition& position, MoveList& moves);
// Whether the move, of the side to move, leaves its own king unattacked. The move must be one of
// the piece's ways of moving on this position (as legalMoves makes them before the test).
bool leavesKingSafe(const ChessPosition& position, const LegalMove& move);
// The pseudo-legal moves of the side to move whose piece is of the kind and lands on the square,
// castling left out; the caller tests each with leavesKingSafe.
void movesOfKindTo(const ChessPosition& position, PieceKind kind, int to, MoveList& moves);
// The position after a legal move of the side to move.
void playMove(ChessPosition& position, const LegalMove& move);
// The side to move is in check and has no legal move.
bool isCheckmate(const ChessPosition& position);
// The side to move is not in check and has no legal move.
bool isStalemate(const ChessPosition& position);
// The number of move sequences of the given depth from the position.
uint64_t perft(const ChessPosition& position, int depth);

// "e2e4", "e7e8q", castling as the king's move "e1g1", as the built-in library writes moves.
std::string coordinateText(const LegalMove& move);
