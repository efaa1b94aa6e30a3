#include "chess/library.h"

#include "chess/game.h"
#include "scene/scene.h"
#include "shell/rng.h"

std::vector<int> historicalOrder;
int historicalOrderPos = 0;

namespace {

bool isPieceIndex(int id) {
    return id >= 0 && id < static_cast<int>(pieces.size());
}

int fileOf(int square) {
    return square % 8;
}

int rankStart(int square) {
    return square - square % 8;
}

// Fisher-Yates on uniform draws, so a seed gives the same order with every standard library.
std::vector<int> shuffledIndexes(int n) {
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i)
        order[i] = i;
    for (int i = n - 1; i > 0; --i) {
        int j = static_cast<int>(uniformDraw() * (i + 1));
        std::swap(order[i], order[j]);
    }
    return order;
}

HistoricalMoveReading failedMove() {
    return {ChessMove{}, false};
}

}  // namespace

HistoricalGameDeal nextHistoricalGameIndex() {
    const int n = historicalGames.size();
    if (n == 0) return {-1, false};
    if (static_cast<int>(historicalOrder.size()) != n) {
        historicalOrder = shuffledIndexes(n);
        historicalOrderPos = 0;
    }
    if (historicalOrderPos < static_cast<int>(historicalOrder.size()))
        return {historicalOrder[historicalOrderPos++], true};
    return {-1, false};
}

bool historicalGamesRemaining() {
    const int n = historicalGames.size();
    const int dealt = static_cast<int>(historicalOrder.size());
    return n > 0 && (dealt != n || historicalOrderPos < dealt);
}

std::string promotionKind(char letter) {
    switch (letter) {
        case 'q':
            return "Queen";
        case 'r':
            return "Rook";
        case 'b':
            return "Bishop";
        case 'n':
            return "Knight";
        default:
            return "";
    }
}

HistoricalMoveReading historicalMove(const std::string& text) {
    if (text.size() < 4) return failedMove();
    const int from = notationSquare(text[0], text[1]);
    const int to = notationSquare(text[2], text[3]);
    if (from < 0 || to < 0) return failedMove();

    const Board& board = gameState.Board;
    const int mover = board[from];
    if (!isPieceIndex(mover)) return failedMove();
    const PieceInstance& piece = pieces[mover];
    if (!piece.Alive || piece.White != gameState.WhiteToMove) return failedMove();

    ChessMove m;
    m.From = from;
    m.To = to;
    m.PieceID = mover;
    m.CaptureID = -1;
    m.CaptureSquare = to;
    if (text.size() > 4) m.Promotion = promotionKind(text[4]);

    const int base = rankStart(from);
    const int fileShift = fileOf(to) - fileOf(from);
    if (piece.Kind == "King" && (fileShift == 2 || fileShift == -2)) {
        m.Castle = true;
        const bool kingSide = from < to;
        m.RookFrom = kingSide ? base + 7 : base;
        m.RookTo = kingSide ? base + 5 : base + 3;
        m.RookID = board[m.RookFrom];
        if (!isPieceIndex(m.RookID) || pieces[m.RookID].Kind != "Rook") return failedMove();
        // The rook lands on the square the king passes, empty in any real castling; anything
        // else would leave the rook on top of another piece, which would vanish from the board.
        if (board[m.RookTo] != -1 || m.RookTo == to) return failedMove();
    }

    int target = board[to];
    if (piece.Kind == "Pawn" && target < 0 && fileShift != 0) {
        m.EnPassant = true;
        m.CaptureSquare = base + fileOf(to);
        target = board[m.CaptureSquare];
        if (!isPieceIndex(target) || pieces[target].Kind != "Pawn" ||
            pieces[target].White == piece.White)
            return failedMove();
    }

    if (target < 0) return {m, true};
    if (!isPieceIndex(target) || pieces[target].White == piece.White) return failedMove();
    m.CaptureID = target;
    return {m, true};
}
