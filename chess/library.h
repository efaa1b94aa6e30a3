// The built-in library of historical games: the generated game and place tables, the deal of
// one game after another without repetition, and the reading of a stored move text on the
// current board. Called by the playback; the title reads the texts through the game's state.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "chess/board.h"

// A constant table built into the program: a pointer and a count, so the generated data needs
// no start-up work and no allocation.
template <class T>
struct ConstList {
    const T* Items;
    int Count;

    const T* begin() const { return Items; }
    const T* end() const { return Items + Count; }
    int size() const { return Count; }
    const T& operator[](int i) const { return Items[i]; }
};

struct HistoricalGame {
    const char* White;             // the white player's name, UTF-8
    const char* Black;             // the black player's name, UTF-8
    const char* Year;              // four digits
    const char* Result;            // "1-0", "0-1" or "*"
    bool Mate;                     // the final position is checkmate
    ConstList<const char*> Moves;  // half-moves in coordinate notation, white's first
};

struct HistoricalGamePlace {
    const char* Event;     // may be empty
    const char* Location;  // never empty
};

// Parallel tables: entry k of the places describes game k. Generated into
// data/historical_games_table.cpp by tools/games/generate_games.py. Views of constant arrays,
// handed out by value, so that no writable object stands for them.
ConstList<HistoricalGame> historicalGames();
ConstList<HistoricalGamePlace> historicalGamePlaces();

// The deal of a run: a permutation of the game indexes, drawn on the first deal, and how many of
// it have been dealt.
struct HistoricalDeal {
    std::vector<int> Order;
    int Pos = 0;
};

// The next game of the run; none for an empty library or when every game has been dealt.
std::optional<int> nextHistoricalGameIndex(HistoricalDeal& deal, RandomSource& random);
// Whether games are left to deal in this run.
bool historicalGamesRemaining(const HistoricalDeal& deal);
// The move that the text describes on the board for the side to move; none when the text cannot
// be applied. Only the origin, the corner rook of a castling, the victim of an en passant capture
// and the colour of a captured piece are checked; legality is not.
std::optional<ChessMove> historicalMove(const std::string& text, const Board& board,
                                        bool whiteToMove, const std::vector<PieceInstance>& pieces);
// Queen, rook, bishop or knight for 'q', 'r', 'b', 'n'; none for anything else.
std::optional<PieceKind> promotionKind(char letter);
