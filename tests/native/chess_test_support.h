// Test support for the chess and gallery tests: a fixture holding a game and its settings, the
// game's pieces on one distinct small mesh per kind so promotions can be told apart, and helpers
// that read positions off the board.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chess/game.h"
#include "chess/library.h"
#include "settings/settings.h"
#include "tests/helpers/print_vocabulary.h"

class ChessStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        settings = defaultSettings();
        settings.MoveGapMode = MoveGap::Fixed;
        settings.MoveGapSec = 0.5;
        settings.ShowMovingHand = false;
        double height = 1;
        for (PieceKind kind : kPieceKinds) {
            Mesh m;
            m.Faces = {{{0, 0, 0}, {0.4, 0, 0}, {0, 0, height}}};
            meshes_[kind] = m;
            game.Meshes[kind] = &meshes_[kind];
            height += 0.1;
        }
        game.Random.seed(20240611);
        resetStandardPieces(game.Pieces, game.Meshes);
    }

    // The starting position on the game's board, white to move, outside any library game.
    void startFreshBoard() {
        resetStandardPieces(game.Pieces, game.Meshes);
        game.State = ChessGameState();
        game.State.Active = true;
        for (const PieceInstance& p : game.Pieces)
            game.State.Board[p.Rank * 8 + p.File] = p.ID;
    }

    // Moves a piece to a square on the board and in its record (or off the board for -1).
    void putPiece(int id, int square) {
        PieceInstance& p = game.Pieces[id];
        Board& board = game.State.Board;
        if (p.Alive) board[p.Rank * 8 + p.File] = -1;
        if (square < 0) {
            p.Alive = false;
            return;
        }
        if (board[square] >= 0) game.Pieces[board[square]].Alive = false;
        board[square] = id;
        p.File = square % 8;
        p.Rank = square / 8;
        p.Pos = squarePos(p.File, p.Rank);
    }

    // The move the text describes on the game's board for the side to move.
    std::optional<ChessMove> readMove(const std::string& text) const {
        return historicalMove(text, game.State.Board, game.State.WhiteToMove, game.Pieces);
    }

    Settings settings{};
    ChessGame game;

  private:
    std::map<PieceKind, Mesh> meshes_;
};

// The FEN placement field (rank 8 first) of a board, read through the pieces' kinds.
inline std::string fenPlacement(const Board& board, const std::vector<PieceInstance>& pieces) {
    const std::map<PieceKind, char> letters = {{PieceKind::Pawn, 'p'},   {PieceKind::Rook, 'r'},
                                               {PieceKind::Knight, 'n'}, {PieceKind::Bishop, 'b'},
                                               {PieceKind::Queen, 'q'},  {PieceKind::King, 'k'}};
    std::string fen;
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const int id = board[rank * 8 + file];
            if (id < 0) {
                ++empty;
                continue;
            }
            if (empty) fen += std::to_string(empty);
            empty = 0;
            const PieceInstance& p = pieces[id];
            auto it = letters.find(p.Kind);
            const char letter = it == letters.end() ? '?' : it->second;
            fen += p.White ? static_cast<char>(letter - 'a' + 'A') : letter;
        }
        if (empty) fen += std::to_string(empty);
        if (rank > 0) fen += '/';
    }
    return fen;
}

// Every piece on the board stands where its record says, alive, at rest; every captured piece
// is off the board. Empty when consistent, else the first fault.
inline std::string boardRecordFault(const Board& board, const std::vector<PieceInstance>& pieces) {
    std::vector<int> seen(pieces.size(), 0);
    for (int sq = 0; sq < 64; ++sq) {
        const int id = board[sq];
        if (id < 0) continue;
        if (id >= static_cast<int>(pieces.size())) return "bad id on square " + std::to_string(sq);
        const PieceInstance& p = pieces[id];
        if (++seen[id] > 1) return "piece " + std::to_string(id) + " stands twice";
        if (!p.Alive) return "captured piece " + std::to_string(id) + " on the board";
        if (p.Rank * 8 + p.File != sq) return "piece " + std::to_string(id) + " record off square";
        Vec3 at = squarePos(p.File, p.Rank);
        if (p.Pos.X != at.X || p.Pos.Y != at.Y || p.Pos.Z != at.Z)
            return "piece " + std::to_string(id) + " not at rest on its square";
    }
    for (const PieceInstance& p : pieces)
        if (p.Alive && !seen[p.ID]) return "alive piece " + std::to_string(p.ID) + " off the board";
    return "";
}
