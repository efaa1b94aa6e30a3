// The FEN placement field of a position, for tests that compare a final position with a FEN
// written by another program.
#pragma once

#include <optional>
#include <string>

#include "chess/position.h"

inline std::string fenPlacement(const ChessPosition& position) {
    std::string fen;
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            bool white = false;
            const std::optional<PieceKind> kind = pieceOn(position, rank * 8 + file, &white);
            if (!kind) {
                ++empty;
                continue;
            }
            if (empty) fen += std::to_string(empty);
            empty = 0;
            const char letter = pieceKindLetter(*kind);
            fen += white ? static_cast<char>(letter - 'a' + 'A') : letter;
        }
        if (empty) fen += std::to_string(empty);
        if (rank > 0) fen += '/';
    }
    return fen;
}
