// Test support for the chess and gallery tests: a fixture that saves and restores every
// process-wide record the game touches, and helpers that read positions off the board.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "chess/game.h"
#include "chess/library.h"
#include "hand/grip_targets.h"
#include "render/gallery.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "base/random.h"

// The process-wide game, scene, gallery, deal and generator state, saved and restored around
// each test, with one distinct small mesh per kind so promotions can be told apart.
class ChessStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedSettings_ = settings;
        savedPieces_ = pieces;
        savedMeshes_ = pieceMeshes;
        savedGrips_ = gripTargets;
        savedGame_ = gameState;
        savedOrder_ = historicalOrder;
        savedOrderPos_ = historicalOrderPos;
        savedByWhite_ = capturedByWhiteDisplays;
        savedByBlack_ = capturedByBlackDisplays;
        savedRng_ = rng;

        settings = defaultSettings();
        settings.MoveGapMode = MoveGapFixed;
        settings.MoveGapSec = 0.5;
        settings.ShowMovingHand = false;
        pieceMeshes.clear();
        double height = 1;
        for (const char* kind : {"Pawn", "Rook", "Knight", "Bishop", "Queen", "King"}) {
            Mesh m;
            m.Faces = {{{0, 0, 0}, {0.4, 0, 0}, {0, 0, height}}};
            pieceMeshes[kind] = m;
            height += 0.1;
        }
        gripTargets.clear();
        gameState = ChessGameState();
        historicalOrder.clear();
        historicalOrderPos = 0;
        clearCapturedDisplays();
        rng.seed(20240611);
        resetStandardPieces();
    }

    void TearDown() override {
        settings = savedSettings_;
        pieces = savedPieces_;
        pieceMeshes = savedMeshes_;
        gripTargets = savedGrips_;
        gameState = savedGame_;
        historicalOrder = savedOrder_;
        historicalOrderPos = savedOrderPos_;
        capturedByWhiteDisplays = savedByWhite_;
        capturedByBlackDisplays = savedByBlack_;
        rng = savedRng_;
    }

    // The starting position on gameState's board, white to move, outside any library game.
    static void startFreshBoard() {
        resetStandardPieces();
        gameState = ChessGameState();
        gameState.Active = true;
        for (const PieceInstance& p : pieces)
            gameState.Board[p.Rank * 8 + p.File] = p.ID;
    }

    // Moves a piece to a square on the board and in its record (or off the board for -1).
    static void putPiece(int id, int square) {
        PieceInstance& p = pieces[id];
        if (p.Alive) gameState.Board[p.Rank * 8 + p.File] = -1;
        if (square < 0) {
            p.Alive = false;
            return;
        }
        if (gameState.Board[square] >= 0) pieces[gameState.Board[square]].Alive = false;
        gameState.Board[square] = id;
        p.File = square % 8;
        p.Rank = square / 8;
        p.Pos = squarePos(p.File, p.Rank);
    }

  private:
    Settings savedSettings_{};
    std::vector<PieceInstance> savedPieces_;
    std::map<std::string, Mesh> savedMeshes_;
    std::map<std::string, PieceGripTarget> savedGrips_;
    ChessGameState savedGame_;
    std::vector<int> savedOrder_;
    int savedOrderPos_ = 0;
    std::vector<CapturedPieceDisplay> savedByWhite_;
    std::vector<CapturedPieceDisplay> savedByBlack_;
    std::mt19937_64 savedRng_;
};

// The FEN placement field (rank 8 first) of a board, read through the pieces' kinds.
inline std::string fenPlacement(const Board& board) {
    const std::map<std::string, char> letters = {{"Pawn", 'p'},   {"Rook", 'r'},  {"Knight", 'n'},
                                                 {"Bishop", 'b'}, {"Queen", 'q'}, {"King", 'k'}};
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
inline std::string boardRecordFault(const Board& board) {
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
