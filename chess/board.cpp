#include "chess/board.h"

int notationSquare(char file, char rank) {
    // Unsigned bytes: characters below 'a' or '1' wrap to large values and fail the same test.
    unsigned char f = static_cast<unsigned char>(file - 'a');
    unsigned char r = static_cast<unsigned char>(rank - '1');
    if (f > 7 || r > 7) return -1;
    return r * 8 + f;
}

int findKingID(bool white, const Board& board, const std::vector<PieceInstance>& pieces) {
    for (int id : board) {
        if (!isPieceIndex(pieces, id)) continue;
        const PieceInstance& p = pieces[id];
        if (p.Alive && p.White == white && p.Kind == PieceKind::King) return id;
    }
    return -1;
}
