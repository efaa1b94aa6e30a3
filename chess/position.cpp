/*
 * Keeps a chess position as bitboards, one per side and one per piece kind, and works out attacks,
 * legal moves and the position after a move. Attack tables are built at compile time; sliding
 * pieces cut their table rays at the nearest blocker. Moves are first generated without regard to
 * the king, then filtered by leavesKingSafe, and playMove applies one to the position in place.
 * readFen is the checked way in from text, and the move code leans on what it checks, such as no
 * pawn standing on a last rank. Mate, stalemate and perft are built on legalMoves and kingInCheck.
 */
#include "chess/position.h"

#include <cstdlib>
#include <vector>

namespace {

// The sides index Sides and the pawn table, and 1 - side gives the opponent, so the two values
// must stay 0 and 1.
constexpr int kWhiteSide = 0;
constexpr int kBlackSide = 1;
constexpr int kBoardSide = 8;

constexpr int kindIndex(PieceKind kind) {
    return static_cast<int>(kind);
}

// Squares count along the ranks from a1 = 0 to h8 = 63, so e4 is 3 * 8 + 4 = 28. The square must
// be in 0..63, since a wider shift is undefined.
constexpr Bitboard bit(int square) {
    return Bitboard{1} << square;
}

// The board must not be empty: the builtin has no defined result for zero. The same holds for
// highestSquare and popLowest.
int lowestSquare(Bitboard b) {
    return __builtin_ctzll(b);
}

int highestSquare(Bitboard b) {
    return 63 - __builtin_clzll(b);
}

// Subtracting one flips the lowest set bit and the zeros below it, so the AND clears just that
// bit: 1100 & 1011 leaves 1000. Callers loop on this until the board is zero.
int popLowest(Bitboard& b) {
    const int square = lowestSquare(b);
    b &= b - 1;
    return square;
}

int fileOf(int square) {
    return square % kBoardSide;
}

int rankOf(int square) {
    return square / kBoardSide;
}

// ---------------------------------------------------------------------------------------------
// Attack tables, built at compile time

struct Step {
    int File;
    int Rank;
};

constexpr Step kKnightSteps[8] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                  {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr Step kKingSteps[8] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

constexpr bool onBoard(int file, int rank) {
    return file >= 0 && file < kBoardSide && rank >= 0 && rank < kBoardSide;
}

// File and rank are stepped separately so that a step over the edge is dropped instead of wrapping
// to the next rank. A knight on a1 (0) keeps only b3 (17) and c2 (10).
constexpr std::array<Bitboard, 64> stepTargets(const Step (&steps)[8]) {
    std::array<Bitboard, 64> table{};
    for (int square = 0; square < 64; ++square) {
        for (const Step& s : steps) {
            const int file = square % kBoardSide + s.File;
            const int rank = square / kBoardSide + s.Rank;
            if (onBoard(file, rank)) table[square] |= bit(rank * kBoardSide + file);
        }
    }
    return table;
}

// The squares a pawn of each side attacks from each square.
constexpr std::array<std::array<Bitboard, 64>, 2> pawnAttackTable() {
    std::array<std::array<Bitboard, 64>, 2> table{};
    for (int side = 0; side < 2; ++side) {
        const int forward = side == kWhiteSide ? 1 : -1;
        for (int square = 0; square < 64; ++square) {
            // From the last rank this leaves the board, so onBoard rejects both files and the
            // entry stays empty.
            const int rank = square / kBoardSide + forward;
            for (int df : {-1, 1}) {
                const int file = square % kBoardSide + df;
                if (onBoard(file, rank)) table[side][square] |= bit(rank * kBoardSide + file);
            }
        }
    }
    return table;
}

// The eight rays; the first four run toward higher squares, so their nearest blocker is the
// lowest set bit, the last four toward lower squares.
constexpr Step kRaySteps[8] = {{0, 1},  {1, 0},  {1, 1},   {-1, 1},
                               {0, -1}, {-1, 0}, {-1, -1}, {1, -1}};
// Indices into kRaySteps; reordering the steps means changing these lists and the ray < 4 test in
// rayAttacks.
constexpr int kRookRays[4] = {0, 1, 4, 5};
constexpr int kBishopRays[4] = {2, 3, 6, 7};

// A ray leaves out its own square and runs to the edge of the empty board; rayAttacks needs both
// properties to cut it correctly.
constexpr std::array<std::array<Bitboard, 64>, 8> rayTable() {
    std::array<std::array<Bitboard, 64>, 8> table{};
    for (int ray = 0; ray < 8; ++ray) {
        for (int square = 0; square < 64; ++square) {
            int file = square % kBoardSide + kRaySteps[ray].File;
            int rank = square / kBoardSide + kRaySteps[ray].Rank;
            while (onBoard(file, rank)) {
                table[ray][square] |= bit(rank * kBoardSide + file);
                file += kRaySteps[ray].File;
                rank += kRaySteps[ray].Rank;
            }
        }
    }
    return table;
}

// Where each castling right's king and rook stand, and its letter in FEN.
struct CastlingHome {
    char Letter;
    uint8_t Right;
    int Side;
    int King;
    int Rook;
};

// Squares 4 and 60 are e1 and e8, and the rook squares are the corners of the same rank.
// addCastlingMoves and playMove repeat this geometry as offsets from the king, so a change here
// must be made there too.
constexpr CastlingHome kCastlingHomes[] = {{'K', kWhiteKingSide, kWhiteSide, 4, 7},
                                           {'Q', kWhiteQueenSide, kWhiteSide, 4, 0},
                                           {'k', kBlackKingSide, kBlackSide, 60, 63},
                                           {'q', kBlackQueenSide, kBlackSide, 60, 56}};

// The castling rights that survive a move from or to each square: a king or a rook that moves
// loses its rights, and so does a rook captured on its corner.
constexpr std::array<uint8_t, 64> castlingKeptTable() {
    std::array<uint8_t, 64> table{};
    for (uint8_t& kept : table)
        kept = kWhiteKingSide | kWhiteQueenSide | kBlackKingSide | kBlackQueenSide;
    // A king's square appears in two homes and so loses both rights, while a corner loses one.
    // Other squares keep the full mask and leave the rights unchanged when ANDed in.
    for (const CastlingHome& home : kCastlingHomes) {
        table[home.King] &= ~home.Right;
        table[home.Rook] &= ~home.Right;
    }
    return table;
}

constexpr std::array<Bitboard, 64> kKnightTargets = stepTargets(kKnightSteps);
constexpr std::array<Bitboard, 64> kKingTargets = stepTargets(kKingSteps);
constexpr std::array<std::array<Bitboard, 64>, 2> kPawnAttacks = pawnAttackTable();
constexpr std::array<std::array<Bitboard, 64>, 8> kRays = rayTable();
constexpr std::array<uint8_t, 64> kCastlingKept = castlingKeptTable();

constexpr Bitboard kRank1 = 0xFFull;
constexpr Bitboard kRank8 = kRank1 << 56;

// The blocker's own ray is the part of this ray beyond it, so the XOR removes just that part and
// leaves the blocker as a target. For a rook on a1 with a piece on a4, a2..a8 XOR a5..a8 leaves
// a2, a3 and a4. The blocker may be of either colour; callers mask out their own pieces.
Bitboard rayAttacks(int ray, int square, Bitboard occupied) {
    Bitboard attacks = kRays[ray][square];
    const Bitboard blockers = attacks & occupied;
    if (blockers) {
        const int nearest = ray < 4 ? lowestSquare(blockers) : highestSquare(blockers);
        attacks ^= kRays[ray][nearest];
    }
    return attacks;
}

Bitboard rookAttacks(int square, Bitboard occupied) {
    Bitboard attacks = 0;
    for (int ray : kRookRays)
        attacks |= rayAttacks(ray, square, occupied);
    return attacks;
}

Bitboard bishopAttacks(int square, Bitboard occupied) {
    Bitboard attacks = 0;
    for (int ray : kBishopRays)
        attacks |= rayAttacks(ray, square, occupied);
    return attacks;
}

// ---------------------------------------------------------------------------------------------
// Positions

int sideToMove(const ChessPosition& p) {
    return p.WhiteToMove ? kWhiteSide : kBlackSide;
}

Bitboard occupancy(const ChessPosition& p) {
    return p.Sides[kWhiteSide] | p.Sides[kBlackSide];
}

Bitboard piecesOf(const ChessPosition& p, int side, PieceKind kind) {
    return p.Sides[side] & p.Kinds[kindIndex(kind)];
}

// Whether the pieces of `them` (a subset of one side's pieces) attack the square, with the board
// occupied as given; bySide is the side they belong to, which fixes the pawns' direction.
bool attackedBy(const ChessPosition& p, int square, int bySide, Bitboard them, Bitboard occupied) {
    // The search runs outward from the square: a knight there would reach the same squares from
    // which a knight attacks it. This costs a few lookups instead of a walk over every enemy
    // piece.
    if (kKnightTargets[square] & them & p.Kinds[kindIndex(PieceKind::Knight)]) return true;
    if (kKingTargets[square] & them & p.Kinds[kindIndex(PieceKind::King)]) return true;
    // A pawn of bySide attacks the square when a pawn of the other side on it would attack it.
    if (kPawnAttacks[1 - bySide][square] & them & p.Kinds[kindIndex(PieceKind::Pawn)]) return true;
    const Bitboard queens = p.Kinds[kindIndex(PieceKind::Queen)];
    const Bitboard straight = them & (p.Kinds[kindIndex(PieceKind::Rook)] | queens);
    // The test for any straight-moving piece comes first to spare the ray work when there is none.
    if (straight && (rookAttacks(square, occupied) & straight)) return true;
    const Bitboard diagonal = them & (p.Kinds[kindIndex(PieceKind::Bishop)] | queens);
    return diagonal && (bishopAttacks(square, occupied) & diagonal);
}

bool squareAttacked(const ChessPosition& p, int square, int bySide, Bitboard occupied) {
    return attackedBy(p, square, bySide, p.Sides[bySide], occupied);
}

// A full list drops further moves instead of writing past the array.
void addMove(MoveList& moves, int from, int to, PieceKind mover) {
    if (moves.Count < kMostLegalMoves)
        moves.Moves[moves.Count++] = {static_cast<uint8_t>(from), static_cast<uint8_t>(to), mover,
                                      std::nullopt};
}

// A pawn's move, as four moves when it reaches the last rank.
void addPawnMove(MoveList& moves, int from, int to) {
    if (!(bit(to) & (kRank1 | kRank8))) {
        addMove(moves, from, to, PieceKind::Pawn);
        return;
    }
    // The promotion piece goes in its own field while the mover stays a pawn, because playMove
    // clears the pawn from its old square by that kind.
    for (PieceKind kind :
         {PieceKind::Queen, PieceKind::Rook, PieceKind::Bishop, PieceKind::Knight}) {
        if (moves.Count < kMostLegalMoves)
            moves.Moves[moves.Count++] = {static_cast<uint8_t>(from), static_cast<uint8_t>(to),
                                          PieceKind::Pawn, kind};
    }
}

// Blockers of both colours are included, so the caller removes its own pieces. A pawn gives no
// targets here because its advances and captures follow different rules; addPawnMoves handles
// them.
Bitboard pieceTargets(PieceKind kind, int from, Bitboard occupied) {
    switch (kind) {
        case PieceKind::Knight:
            return kKnightTargets[from];
        case PieceKind::Bishop:
            return bishopAttacks(from, occupied);
        case PieceKind::Rook:
            return rookAttacks(from, occupied);
        case PieceKind::Queen:
            return rookAttacks(from, occupied) | bishopAttacks(from, occupied);
        case PieceKind::King:
            return kKingTargets[from];
        case PieceKind::Pawn:
            break;
    }
    return 0;
}

void addPawnMoves(const ChessPosition& p, MoveList& moves) {
    const int us = sideToMove(p);
    const Bitboard occupied = occupancy(p);
    const int forward = us == kWhiteSide ? kBoardSide : -kBoardSide;
    const int startRank = us == kWhiteSide ? 1 : 6;
    Bitboard pawns = piecesOf(p, us, PieceKind::Pawn);
    Bitboard targets = p.Sides[1 - us];
    // The en passant square is empty, so it has to be added to the enemy squares for a pawn to
    // capture onto it.
    if (p.EnPassant >= 0) targets |= bit(p.EnPassant);
    while (pawns) {
        const int from = popLowest(pawns);
        const int ahead = from + forward;
        if (ahead >= 0 && ahead < 64 && !(occupied & bit(ahead))) {
            addPawnMove(moves, from, ahead);
            // This may lie off the board, but the start rank test comes first and keeps it from
            // reaching bit. A white pawn on e7 (52) gives 68, and its rank 6 is not the start rank
            // 1.
            const int twoAhead = ahead + forward;
            if (rankOf(from) == startRank && !(occupied & bit(twoAhead)))
                addMove(moves, from, twoAhead, PieceKind::Pawn);
        }
        // Captures go through addPawnMove as well, so taking a piece on the last rank also yields
        // four promotions.
        Bitboard captures = kPawnAttacks[us][from] & targets;
        while (captures)
            addPawnMove(moves, from, popLowest(captures));
    }
}

// Castling: the rights held, the king and rook on their squares, the squares between them empty,
// and the king neither in check nor passing or landing on an attacked square.
void addCastlingMoves(const ChessPosition& p, MoveList& moves) {
    const int us = sideToMove(p);
    const int them = 1 - us;
    const int king = us == kWhiteSide ? 4 : 60;
    const uint8_t kingSide = us == kWhiteSide ? kWhiteKingSide : kBlackKingSide;
    const uint8_t queenSide = us == kWhiteSide ? kWhiteQueenSide : kBlackQueenSide;
    if (!(p.Castling & (kingSide | queenSide))) return;
    if (!(piecesOf(p, us, PieceKind::King) & bit(king))) return;
    const Bitboard occupied = occupancy(p);
    // Testing the king's square first also makes the tests below sound with the king still in
    // place. A line attack that reached f1 only through e1 would already be a check and end here.
    if (squareAttacked(p, king, them, occupied)) return;
    const Bitboard rooks = piecesOf(p, us, PieceKind::Rook);
    if ((p.Castling & kingSide) && (rooks & bit(king + 3)) &&
        !(occupied & (bit(king + 1) | bit(king + 2))) &&
        !squareAttacked(p, king + 1, them, occupied) &&
        !squareAttacked(p, king + 2, them, occupied)) {
        addMove(moves, king, king + 2, PieceKind::King);
    }
    // Three squares must be empty, but only two must be free of attack: the rook crosses the b
    // file and the king does not, so an attack on b1 does not prevent castling.
    if ((p.Castling & queenSide) && (rooks & bit(king - 4)) &&
        !(occupied & (bit(king - 1) | bit(king - 2) | bit(king - 3))) &&
        !squareAttacked(p, king - 1, them, occupied) &&
        !squareAttacked(p, king - 2, them, occupied)) {
        addMove(moves, king, king - 2, PieceKind::King);
    }
}

// These moves follow the way each piece moves but may leave the king in check; legalMoves filters
// them afterwards.
void addPseudoLegalMoves(const ChessPosition& p, MoveList& moves) {
    const int us = sideToMove(p);
    const Bitboard occupied = occupancy(p);
    addPawnMoves(p, moves);
    for (PieceKind kind : {PieceKind::Knight, PieceKind::Bishop, PieceKind::Rook, PieceKind::Queen,
                           PieceKind::King}) {
        Bitboard pieces = piecesOf(p, us, kind);
        while (pieces) {
            const int from = popLowest(pieces);
            Bitboard targets = pieceTargets(kind, from, occupied) & ~p.Sides[us];
            while (targets)
                addMove(moves, from, popLowest(targets), kind);
        }
    }
    addCastlingMoves(p, moves);
}

// The square is given as a one-bit board. An empty square has its bit in no kind and gives none.
std::optional<PieceKind> kindAt(const ChessPosition& p, Bitboard square) {
    for (PieceKind kind : kPieceKinds) {
        if (p.Kinds[kindIndex(kind)] & square) return kind;
    }
    return std::nullopt;
}

// The kind is looked up from the board, so the caller need not know it. An empty square is left as
// it was.
void removePiece(ChessPosition& p, int side, Bitboard square) {
    if (std::optional<PieceKind> kind = kindAt(p, square)) p.Kinds[kindIndex(*kind)] &= ~square;
    p.Sides[side] &= ~square;
}

// This only sets bits. Anything already on the square must be removed first, or the square would
// hold two kinds at once.
void putPiece(ChessPosition& p, int side, PieceKind kind, int square) {
    p.Kinds[kindIndex(kind)] |= bit(square);
    p.Sides[side] |= bit(square);
}

// ---------------------------------------------------------------------------------------------
// FEN

std::vector<std::string_view> fenFields(std::string_view fen) {
    // Runs of spaces count as one separator, and no field is empty. The fields are views into the
    // given text, which must outlive them.
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < fen.size()) {
        while (i < fen.size() && fen[i] == ' ')
            ++i;
        const size_t start = i;
        while (i < fen.size() && fen[i] != ' ')
            ++i;
        if (i > start) fields.push_back(fen.substr(start, i - start));
    }
    return fields;
}

// FEN lists ranks from 8 down to 1, each from file a, so rank starts at 7 and falls at each slash.
// For example, 4P3 on rank index 3 skips four files and puts a white pawn on 3 * 8 + 4 = 28, which
// is e4. Pieces are only added, so p must come in with an empty board.
bool readPlacement(std::string_view placement, ChessPosition& p) {
    int rank = 7;
    int file = 0;
    for (char c : placement) {
        if (c == '/') {
            // Each rank must be filled exactly before the next begins, and a slash after the
            // eighth rank is refused.
            if (file != kBoardSide || rank == 0) return false;
            --rank;
            file = 0;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
            if (file > kBoardSide) return false;
        } else if (std::optional<PieceKind> kind = pieceKindOfLetter(static_cast<char>(c | 0x20))) {
            // The check comes before the placing, as a ninth piece would land on file a of the
            // next rank up.
            if (file >= kBoardSide) return false;
            putPiece(p, c >= 'a' ? kBlackSide : kWhiteSide, *kind, rank * kBoardSide + file);
            ++file;
        } else {
            return false;
        }
    }
    // Too few ranks leave rank above 0, and a short last rank leaves file below 8.
    return rank == 0 && file == kBoardSide;
}

// The pieces must have been placed already, since the rights are checked against them. A repeated
// letter sets the same bit again and changes nothing.
bool readCastling(std::string_view field, ChessPosition& p) {
    if (field == "-") return true;
    for (char c : field) {
        const CastlingHome* home = nullptr;
        for (const CastlingHome& h : kCastlingHomes) {
            if (h.Letter == c) home = &h;
        }
        if (!home) return false;
        p.Castling |= home->Right;
    }
    // A right whose king or rook is not at home cannot be used; drop it.
    for (const CastlingHome& h : kCastlingHomes) {
        const bool kingHome = piecesOf(p, h.Side, PieceKind::King) & bit(h.King);
        const bool rookHome = piecesOf(p, h.Side, PieceKind::Rook) & bit(h.Rook);
        if (!kingHome || !rookHome) p.Castling &= ~h.Right;
    }
    return true;
}

// The en passant square when a pawn of the side not to move can just have passed over it.
int readEnPassant(std::string_view field, const ChessPosition& p) {
    // A result of -1 means no en passant, not a failure, so readFen still accepts the position.
    if (field.size() != 2 || field[0] < 'a' || field[0] > 'h' || field[1] < '1' || field[1] > '8')
        return -1;
    const int square = (field[1] - '1') * kBoardSide + (field[0] - 'a');
    // The side that moved last is the one not to move, so WhiteToMove must be set before this
    // call. With Black to move and e3 (20), the mover is White, the passed rank is 2 and the pawn
    // must stand on e4 (28).
    const int mover = 1 - sideToMove(p);
    const int passedRank = mover == kWhiteSide ? 2 : 5;
    const int pawnSquare = square + (mover == kWhiteSide ? kBoardSide : -kBoardSide);
    // Checking the rank first keeps pawnSquare on the board for the shift on the next line.
    if (rankOf(square) != passedRank) return -1;
    if (!(piecesOf(p, mover, PieceKind::Pawn) & bit(pawnSquare))) return -1;
    if (occupancy(p) & bit(square)) return -1;
    return square;
}

// Six digits at most keep the value under a million, so the multiplication cannot overflow an int.
// A sign is refused like any other character that is not a digit. The count may be partly written
// when this fails.
bool readCount(std::string_view field, int& count) {
    if (field.empty() || field.size() > 6) return false;
    count = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
        count = count * 10 + (c - '0');
    }
    return true;
}

}  // namespace

ChessPosition startingPosition() {
    // The result is dereferenced without a check, so this text must go on passing every test in
    // readFen.
    return *readFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
}

// The order of the steps matters: castling rights need the pieces, and en passant needs both the
// pieces and the side to move. The last two fields may be absent, in which case the counts keep
// the values ChessPosition starts with. Any failure returns none, so a half-read position is not
// seen outside.
std::optional<ChessPosition> readFen(std::string_view fen) {
    const std::vector<std::string_view> fields = fenFields(fen);
    if (fields.size() < 4 || fields.size() > 6) return std::nullopt;
    ChessPosition p;
    if (!readPlacement(fields[0], p)) return std::nullopt;
    if (fields[1] != "w" && fields[1] != "b") return std::nullopt;
    p.WhiteToMove = fields[1] == "w";
    if (!readCastling(fields[2], p)) return std::nullopt;
    // Only the length is checked here. Two characters that name no usable square are read as no en
    // passant.
    if (fields[3] != "-" && fields[3].size() != 2) return std::nullopt;
    p.EnPassant = readEnPassant(fields[3], p);
    if (fields.size() > 4 && !readCount(fields[4], p.HalfmoveClock)) return std::nullopt;
    if (fields.size() > 5 && !readCount(fields[5], p.FullmoveNumber)) return std::nullopt;
    // One king a side lets the rest of the code take the lowest bit of the king's board as the
    // king's square.
    for (int side : {kWhiteSide, kBlackSide}) {
        if (__builtin_popcountll(piecesOf(p, side, PieceKind::King)) != 1) return std::nullopt;
    }
    // A pawn there would have no square ahead of it, and it should have been promoted on arrival.
    if (p.Kinds[kindIndex(PieceKind::Pawn)] & (kRank1 | kRank8)) return std::nullopt;
    // The side that just moved cannot have left its king in check.
    if (kingInCheck(p, !p.WhiteToMove)) return std::nullopt;
    return p;
}

// For a square on the board, white is written even when the square is empty, and is then false;
// for a square off the board it is left untouched. The returned kind tells whether there is a
// piece.
std::optional<PieceKind> pieceOn(const ChessPosition& position, int square, bool* white) {
    if (square < 0 || square >= 64) return std::nullopt;
    const Bitboard b = bit(square);
    if (white) *white = (position.Sides[kWhiteSide] & b) != 0;
    return kindAt(position, b);
}

bool kingInCheck(const ChessPosition& position, bool white) {
    const int side = white ? kWhiteSide : kBlackSide;
    const Bitboard king = piecesOf(position, side, PieceKind::King);
    // Without a king there is nothing to attack, and lowestSquare must not be given an empty
    // board.
    if (!king) return false;
    return squareAttacked(position, lowestSquare(king), 1 - side, occupancy(position));
}

bool leavesKingSafe(const ChessPosition& position, const LegalMove& move) {
    // The board after the move is only needed as far as the attacks on the king go: who stands
    // where, and which of the other side's pieces are left.
    const int us = sideToMove(position);
    const int them = 1 - us;
    const Bitboard from = bit(move.From);
    const Bitboard to = bit(move.To);
    // In an ordinary capture this is the piece on the target square; for a quiet move it is empty.
    Bitboard captured = position.Sides[them] & to;
    // En passant takes a pawn that is not on the target square but one rank behind it: white e5 to
    // d6 (43) captures on d5 (35).
    if (move.Mover == PieceKind::Pawn && move.To == position.EnPassant)
        captured = bit(move.To + (us == kWhiteSide ? -kBoardSide : kBoardSide));
    // The mover leaves its square and fills the target, and a captured pawn elsewhere is lifted
    // too. After e5 takes d6 en passant, both e5 and d5 are empty, so a rook on a5 can now reach a
    // king on h5. The final mask keeps the target occupied in an ordinary capture, where the mover
    // replaces the piece taken.
    const Bitboard occupied = ((occupancy(position) & ~from) | to) & ~(captured & ~to);
    // A moving king is tested on its new square. Its old square is already empty in occupied, so
    // stepping straight back from a rook along the same line is still found to be in check.
    const Bitboard king =
        move.Mover == PieceKind::King ? to : piecesOf(position, us, PieceKind::King);
    if (!king) return true;
    // Captured pieces are taken out of the attackers, so capturing the checking piece counts as an
    // answer to the check.
    return !attackedBy(position, lowestSquare(king), them, position.Sides[them] & ~captured,
                       occupied);
}

void legalMoves(const ChessPosition& position, MoveList& moves) {
    moves.Count = 0;
    addPseudoLegalMoves(position, moves);
    // The list is filtered in place. kept never passes i, so a move is copied down only over
    // entries already tested, and the order is preserved.
    int kept = 0;
    for (int i = 0; i < moves.Count; ++i) {
        if (leavesKingSafe(position, moves.Moves[i])) moves.Moves[kept++] = moves.Moves[i];
    }
    moves.Count = kept;
}

// Works backward from the target square, which avoids generating the whole move list when the kind
// and the target are known. The moves are not tested for leaving the king in check, so that is
// left to leavesKingSafe, and castling is not among them.
void movesOfKindTo(const ChessPosition& position, PieceKind kind, int to, MoveList& moves) {
    moves.Count = 0;
    if (to < 0 || to >= 64) return;
    const int us = sideToMove(position);
    const Bitboard target = bit(to);
    // No piece can land on its own side's piece, so the list stays empty.
    if (position.Sides[us] & target) return;
    const Bitboard occupied = occupancy(position);
    if (kind != PieceKind::Pawn) {
        // Every piece but the pawn moves as it attacks, both ways alike.
        Bitboard from = pieceTargets(kind, to, occupied) & piecesOf(position, us, kind);
        while (from)
            addMove(moves, popLowest(from), to, kind);
        return;
    }
    const Bitboard pawns = piecesOf(position, us, PieceKind::Pawn);
    const int back = us == kWhiteSide ? -kBoardSide : kBoardSide;
    // A pawn advances only to an empty square. For White to e4 (28), one is e3 (20) and two is e2
    // (12): a pawn on e3 moves one step, and a pawn on e2 moves two only when e3 is empty.
    if (!(occupied & target)) {
        const int one = to + back;
        if (one >= 0 && one < 64 && (pawns & bit(one))) {
            addPawnMove(moves, one, to);
        } else if (one >= 0 && one < 64 && !(occupied & bit(one))) {
            const int two = one + back;
            const int startRank = us == kWhiteSide ? 1 : 6;
            if (two >= 0 && two < 64 && (pawns & bit(two)) && rankOf(two) == startRank)
                addMove(moves, two, to, PieceKind::Pawn);
        }
    }
    if ((position.Sides[1 - us] & target) || to == position.EnPassant) {
        // The squares from which our pawns attack the target are those an enemy pawn on the target
        // would attack, hence the opponent's table.
        Bitboard from = kPawnAttacks[1 - us][to] & pawns;
        while (from)
            addPawnMove(moves, popLowest(from), to);
    }
}

// The move is taken to fit the position and is not checked here, so it should come from the
// generators above and have passed leavesKingSafe.
void playMove(ChessPosition& position, const LegalMove& move) {
    ChessPosition& p = position;
    const int us = sideToMove(p);
    const int them = 1 - us;
    const Bitboard from = bit(move.From);
    const Bitboard to = bit(move.To);
    bool capture = false;
    // The captured piece goes before the mover arrives. Both share the kind boards, and with two
    // kinds on one square removePiece could clear the wrong one.
    if (p.Sides[them] & to) {
        removePiece(p, them, to);
        capture = true;
    }
    // The mover's kind is trusted from the move rather than looked up, so a wrong Mover would
    // leave a stale bit behind.
    p.Kinds[kindIndex(move.Mover)] &= ~from;
    p.Sides[us] &= ~from;
    // On a promotion the new kind is placed, and the pawn's bit has already been cleared.
    putPiece(p, us, move.Promotion.value_or(move.Mover), move.To);
    // This needs the old en passant square, so it must run before EnPassant is replaced below.
    if (move.Mover == PieceKind::Pawn && move.To == p.EnPassant) {
        removePiece(p, them, bit(move.To + (us == kWhiteSide ? -kBoardSide : kBoardSide)));
        capture = true;
    }
    // A king moves two files only when castling, so the distance alone marks it. From e1 (4) to g1
    // (6) the rook goes from 7 to 5; to c1 (2) it goes from 0 to 3.
    if (move.Mover == PieceKind::King && std::abs(fileOf(move.To) - fileOf(move.From)) == 2) {
        const bool kingSide = move.To > move.From;
        const int rookFrom = kingSide ? move.From + 3 : move.From - 4;
        const int rookTo = kingSide ? move.From + 1 : move.From - 1;
        removePiece(p, us, bit(rookFrom));
        putPiece(p, us, PieceKind::Rook, rookTo);
    }
    // Both squares count: a rook going from a1 to capture on a8 ends White's queen-side right and
    // Black's as well.
    p.Castling &= kCastlingKept[move.From] & kCastlingKept[move.To];
    const bool doubleStep =
        move.Mover == PieceKind::Pawn && std::abs(move.To - move.From) == 2 * kBoardSide;
    // The midpoint is the square passed over: e2 (12) to e4 (28) gives e3 (20). It is set whether
    // or not an enemy pawn can capture there, and any other move clears it, since the right lasts
    // one turn.
    p.EnPassant = doubleStep ? (move.From + move.To) / 2 : -1;
    // The clock counts moves by either side since the last capture or pawn move, which is the
    // count the fifty-move rule uses.
    p.HalfmoveClock = capture || move.Mover == PieceKind::Pawn ? 0 : p.HalfmoveClock + 1;
    // The number rises after Black's move, so this must read WhiteToMove before it is flipped.
    if (!p.WhiteToMove) ++p.FullmoveNumber;
    p.WhiteToMove = !p.WhiteToMove;
}

bool isCheckmate(const ChessPosition& position) {
    // The check test is much cheaper than listing moves and settles most positions at once.
    if (!kingInCheck(position, position.WhiteToMove)) return false;
    MoveList moves;
    legalMoves(position, moves);
    return moves.Count == 0;
}

bool isStalemate(const ChessPosition& position) {
    if (kingInCheck(position, position.WhiteToMove)) return false;
    MoveList moves;
    legalMoves(position, moves);
    return moves.Count == 0;
}

// Counts the lines of play of the given length, to compare with known totals and so test the move
// generator. From the starting position, depth 1 gives 20 and depth 2 gives 400, as each first
// move has 20 replies.
uint64_t perft(const ChessPosition& position, int depth) {
    if (depth <= 0) return 1;
    MoveList moves;
    legalMoves(position, moves);
    // The last level takes the size of the list without playing its moves, which saves the largest
    // share of the work.
    if (depth == 1) return static_cast<uint64_t>(moves.Count);
    uint64_t count = 0;
    for (const LegalMove& m : moves) {
        // Each move is played on a fresh copy, because playMove changes its position and there is
        // no undo.
        ChessPosition next = position;
        playMove(next, m);
        count += perft(next, depth - 1);
    }
    return count;
}

// Gives the from and to squares, then the promotion letter in lower case: 12 to 28 reads e2e4, and
// a pawn queening from e7 reads e7e8q. Castling appears as the king's move, such as e1g1.
std::string coordinateText(const LegalMove& move) {
    std::string text = {
        static_cast<char>('a' + fileOf(move.From)), static_cast<char>('1' + rankOf(move.From)),
        static_cast<char>('a' + fileOf(move.To)), static_cast<char>('1' + rankOf(move.To))};
    if (move.Promotion) text += pieceKindLetter(*move.Promotion);
    return text;
}
