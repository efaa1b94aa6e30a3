/*
 * Deals the built-in games in a shuffled order and turns a coordinate text such as "e2e4" into a
 * move on a given board. The deal's state belongs to the caller, and the shuffle is made on the
 * first request. Reading a move changes neither the board nor the pieces: it returns squares and
 * piece indexes for the caller to apply.
 */
#include "chess/library.h"

namespace {

int fileOf(int square) {
    return square % 8;
}

int rankStart(int square) {
    return square - square % 8;
}

// Fisher-Yates on uniform draws, so a seed gives the same order with every standard library.
std::vector<int> shuffledIndexes(int n, RandomSource& random) {
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i)
        order[i] = i;
    for (int i = n - 1; i > 0; --i) {
        // j may equal i, which leaves the entry in place: with i = 3, a draw of 0.5 gives j = 2
        // and one of 0.9 gives 3.
        int j = static_cast<int>(uniformDraw(random) * (i + 1));
        std::swap(order[i], order[j]);
    }
    return order;
}

}  // namespace

std::optional<int> nextHistoricalGameIndex(HistoricalDeal& deal, RandomSource& random) {
    const int n = historicalGames().size();
    if (n == 0) return std::nullopt;
    // A fresh deal has an empty Order, so its size differs and the shuffle happens here. A
    // finished deal keeps its size and is not shuffled again; starting over takes a new
    // HistoricalDeal.
    if (static_cast<int>(deal.Order.size()) != n) {
        deal.Order = shuffledIndexes(n, random);
        deal.Pos = 0;
    }
    if (deal.Pos < static_cast<int>(deal.Order.size())) return deal.Order[deal.Pos++];
    return std::nullopt;
}

bool historicalGamesRemaining(const HistoricalDeal& deal) {
    const int n = historicalGames().size();
    const int dealt = static_cast<int>(deal.Order.size());
    // A deal not yet shuffled still has every game left, hence the test of the size.
    return n > 0 && (dealt != n || deal.Pos < dealt);
}

std::optional<PieceKind> promotionKind(char letter) {
    const std::optional<PieceKind> kind = pieceKindOfLetter(letter);
    // An empty optional equals neither kind, so an unknown letter passes through as none.
    if (kind == PieceKind::Pawn || kind == PieceKind::King) return std::nullopt;
    return kind;
}

std::optional<ChessMove> historicalMove(const std::string& text, const Board& board,
                                        bool whiteToMove,
                                        const std::vector<PieceInstance>& pieces) {
    if (text.size() < 4) return std::nullopt;
    const int from = notationSquare(text[0], text[1]);
    const int to = notationSquare(text[2], text[3]);
    if (from < 0 || to < 0) return std::nullopt;

    // The board holds indexes into pieces, with -1 for an empty square.
    const int mover = board[from];
    if (!isPieceIndex(pieces, mover)) return std::nullopt;
    const PieceInstance& piece = pieces[mover];
    if (!piece.Alive || piece.White != whiteToMove) return std::nullopt;

    ChessMove m;
    m.From = from;
    m.To = to;
    m.PieceID = mover;
    m.CaptureID = -1;
    m.CaptureSquare = to;
    if (text.size() > 4) m.Promotion = promotionKind(text[4]);

    const int base = rankStart(from);
    const int fileShift = fileOf(to) - fileOf(from);
    if (piece.Kind == PieceKind::King && (fileShift == 2 || fileShift == -2)) {
        m.Castle = true;
        const bool kingSide = from < to;
        // A king going from 60 to 62 has base 56, so its rook goes from 63 to 61; going to 58, the
        // rook goes from 56 to 59.
        m.RookFrom = kingSide ? base + 7 : base;
        m.RookTo = kingSide ? base + 5 : base + 3;
        m.RookID = board[m.RookFrom];
        if (!isPieceIndex(pieces, m.RookID) || pieces[m.RookID].Kind != PieceKind::Rook)
            return std::nullopt;
        // The rook lands on the square the king passes, empty in any real castling; anything
        // else would leave the rook on top of another piece, which would vanish from the board.
        if (board[m.RookTo] != -1 || m.RookTo == to) return std::nullopt;
    }

    int target = board[to];
    if (piece.Kind == PieceKind::Pawn && target < 0 && fileShift != 0) {
        m.EnPassant = true;
        // The victim stands on the mover's rank and the destination's file: from 28 to 19, base is
        // 24 and the victim is on 27.
        m.CaptureSquare = base + fileOf(to);
        target = board[m.CaptureSquare];
        if (!isPieceIndex(pieces, target) || pieces[target].Kind != PieceKind::Pawn ||
            pieces[target].White == piece.White)
            return std::nullopt;
    }

    // Nothing is captured, and CaptureID stays -1.
    if (target < 0) return m;
    if (!isPieceIndex(pieces, target) || pieces[target].White == piece.White) return std::nullopt;
    m.CaptureID = target;
    return m;
}
