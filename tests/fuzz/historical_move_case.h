// One fuzz case of the move reader: a board and its pieces built from bytes, then move texts
// read with historicalMove and, when accepted, committed with finishPendingMove, checking the
// board after each commit. Shared by the fuzz target and the native regression test, so a
// finding replays there byte for byte. Each case plays on a game of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "chess/game.h"
#include "chess/library.h"
#include "settings/settings.h"

namespace historical_move_case {

constexpr int kPieceCount = 32;
constexpr int kPieceBytes = kPieceCount;  // one byte per piece: kind and colour
constexpr int kBoardBytes = 64;           // one byte per square: which piece, if any
constexpr size_t kHeaderBytes = 1 + kPieceBytes + kBoardBytes;

// What is wrong with the board after a commit; empty when nothing is.
inline std::string boardFault(const ChessGame& game) {
    const std::vector<PieceInstance>& pieces = game.Pieces;
    const int n = static_cast<int>(pieces.size());
    std::vector<int> seen(pieces.size(), -1);
    for (int square = 0; square < 64; ++square) {
        const int id = game.State.Board[square];
        if (id == -1) continue;
        if (id < 0 || id >= n)
            return "square " + std::to_string(square) + " holds " + std::to_string(id);
        if (seen[id] >= 0) {
            return "piece " + std::to_string(id) + " on squares " + std::to_string(seen[id]) +
                   " and " + std::to_string(square);
        }
        seen[id] = square;
        if (!pieces[id].Alive)
            return "captured piece " + std::to_string(id) + " still on the board";
    }
    for (int i = 0; i < n; ++i) {
        if (pieces[i].ID != i)
            return "piece " + std::to_string(i) + " has ID " + std::to_string(pieces[i].ID);
        if (pieces[i].Alive && seen[i] < 0)
            return "piece " + std::to_string(i) + " in play on no square";
        if (seen[i] >= 0 && seen[i] != pieces[i].Rank * 8 + pieces[i].File)
            return "piece " + std::to_string(i) + " stands elsewhere than its square";
    }
    return "";
}

// Header byte 0: bit 0 white to move, bit 1 a decisive result after the last text. Bytes 1..32:
// kind (value % 6) and colour (bit 7) of each piece. Bytes 33..96: per square, value % 40 names
// a piece unless that piece already stands elsewhere or the value is 32 or more (empty). A piece
// on no square starts captured. The rest: move texts separated by newlines.
inline std::string runHistoricalMoveCase(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) return "";
    ChessGame game;
    const Settings settings = defaultSettings();
    std::vector<PieceInstance>& pieces = game.Pieces;
    ChessGameState& gameState = game.State;
    resetStandardPieces(pieces, game.Meshes);
    gameState.Active = true;
    gameState.Historical = true;
    gameState.WhiteToMove = (data[0] & 1) != 0;
    gameState.HistoricalResult = (data[0] & 2) != 0 ? "1-0" : "1/2-1/2";
    for (int i = 0; i < kPieceCount; ++i) {
        const uint8_t b = data[1 + i];
        pieces[i].Kind = kPieceKinds[b % 6];
        pieces[i].White = (b & 0x80) != 0;
        pieces[i].Mesh = meshForKind(game.Meshes, pieces[i].Kind);
        pieces[i].Alive = false;
    }
    for (int square = 0; square < 64; ++square) {
        const int id = data[1 + kPieceBytes + square] % 40;
        if (id >= kPieceCount || pieces[id].Alive) continue;
        gameState.Board[square] = id;
        pieces[id].Alive = true;
        pieces[id].File = square % 8;
        pieces[id].Rank = square / 8;
        pieces[id].Pos = squarePos(square % 8, square / 8);
    }
    std::string texts(reinterpret_cast<const char*>(data + kHeaderBytes), size - kHeaderBytes);
    size_t start = 0;
    while (start <= texts.size()) {
        size_t end = texts.find('\n', start);
        if (end == std::string::npos) end = texts.size();
        gameState.Script.push_back(texts.substr(start, end - start));
        start = end + 1;
    }
    double now = 1;
    for (const std::string& text : gameState.Script) {
        const std::optional<ChessMove> move =
            historicalMove(text, gameState.Board, gameState.WhiteToMove, pieces);
        if (!move) break;  // the playback fades the game out here
        gameState.Pending = *move;
        gameState.Phase = Phase::MoveAnimation;
        finishPendingMove(game, settings, now);
        const std::string fault = boardFault(game);
        if (!fault.empty()) return "after \"" + text + "\": " + fault;
        now += 1;
    }
    return "";
}

}  // namespace historical_move_case
