/*
 * Turns the text of a move into the one legal move it names, in two stages. The text is first
 * taken apart without looking at the position, so a malformed text fails early and that stage
 * alone can recognise move-like words. The resulting shape then filters moves generated for the
 * position: castling is sought among the legal moves, other moves among those of the right piece
 * and destination, which are tested for king safety. A single survivor is the reading; otherwise a
 * short reason is returned.
 */
#include "chess/san.h"

namespace {

constexpr const char* kNotAMove = "is not a move";
constexpr const char* kIllegal = "is illegal";
constexpr const char* kAmbiguous = "is ambiguous";
constexpr const char* kNeedsPromotion = "needs a promotion piece";

// A move's text taken apart, before the position is looked at.
struct SanShape {
    bool Castle = false;
    bool KingSide = false;
    PieceKind Kind = PieceKind::Pawn;
    int FromFile = -1;  // -1 when the text does not say
    int FromRank = -1;
    int To = -1;
    std::optional<PieceKind> Promotion;
};

bool isFile(char c) {
    return c >= 'a' && c <= 'h';
}

bool isRank(char c) {
    return c >= '1' && c <= '8';
}

// A piece's letter, in capitals only: a lower-case b is the b-file.
std::optional<PieceKind> pieceLetter(char c) {
    // A capital P is refused, so "Pe4" keeps its P as leftover text and sanShape rejects it.
    if (c < 'A' || c > 'Z' || c == 'P') return std::nullopt;
    return pieceKindOfLetter(static_cast<char>(c - 'A' + 'a'));
}

// The letter of the piece a pawn becomes, in either case.
std::optional<PieceKind> promotionLetter(char c) {
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    const std::optional<PieceKind> kind = pieceKindOfLetter(lower);
    if (kind == PieceKind::Pawn || kind == PieceKind::King) return std::nullopt;
    return kind;
}

// The text without the check, mate and annotation marks after it.
std::string_view withoutMarks(std::string_view san) {
    while (!san.empty()) {
        const char c = san.back();
        if (c != '+' && c != '#' && c != '!' && c != '?') break;
        san.remove_suffix(1);
    }
    return san;
}

std::optional<SanShape> sanShape(std::string_view san) {
    // Marks go first, since the castling, promotion and destination tests all depend on where the
    // text ends.
    san = withoutMarks(san);
    SanShape shape;
    if (san == "O-O" || san == "0-0" || san == "O-O-O" || san == "0-0-0") {
        shape.Castle = true;
        shape.KingSide = san.size() == 3;
        return shape;
    }
    if (san.empty()) return std::nullopt;
    if (std::optional<PieceKind> kind = pieceLetter(san.front())) {
        shape.Kind = *kind;
        san.remove_prefix(1);
    }
    // A promotion letter follows "=" or the last rank's digit directly.
    if (san.size() >= 3 && shape.Kind == PieceKind::Pawn) {
        const char last = san.back();
        const char before = san[san.size() - 2];
        if (std::optional<PieceKind> promotion = promotionLetter(last)) {
            if (before == '=') {
                shape.Promotion = promotion;
                san.remove_suffix(2);
            } else if (before == '1' || before == '8') {
                shape.Promotion = promotion;
                san.remove_suffix(1);
            }
        }
    }
    // The destination is read from the end because what stands before it is optional: "Nbd7" is
    // "bd7" by now, giving 6 * 8 + 3 = 51 and leaving "b" as the file of origin.
    if (san.size() < 2 || !isFile(san[san.size() - 2]) || !isRank(san.back())) return std::nullopt;
    shape.To = (san.back() - '1') * 8 + (san[san.size() - 2] - 'a');
    san.remove_suffix(2);
    const bool capture = !san.empty() && san.back() == 'x';
    if (capture) san.remove_suffix(1);
    if (!san.empty() && isFile(san.front())) {
        shape.FromFile = san.front() - 'a';
        san.remove_prefix(1);
    }
    if (!san.empty() && isRank(san.front())) {
        shape.FromRank = san.front() - '1';
        san.remove_prefix(1);
    }
    if (!san.empty()) return std::nullopt;
    if (shape.Kind == PieceKind::Pawn) {
        // A pawn's capture names the file it leaves; without one the pawn moves straight on.
        if (capture && shape.FromFile < 0) return std::nullopt;
        // A plain "e4" takes file 4 from its square 28, so a pawn capturing onto e4 from the d- or
        // f-file cannot match it.
        if (shape.FromFile < 0) shape.FromFile = shape.To % 8;
    }
    return shape;
}

SanReading problem(const char* what) {
    return {std::nullopt, what};
}

SanReading readCastling(const ChessPosition& position, bool kingSide) {
    MoveList moves;
    legalMoves(position, moves);
    for (const LegalMove& m : moves) {
        if (m.Mover != PieceKind::King) continue;
        // An ordinary king step changes the file by at most one, so 2 (e1 to g1) or -2 (e1 to c1)
        // picks out castling.
        const int step = m.To % 8 - m.From % 8;
        if (step == (kingSide ? 2 : -2)) return {m, ""};
    }
    return problem(kIllegal);
}

}  // namespace

SanReading readSanMove(const ChessPosition& position, std::string_view san) {
    const std::optional<SanShape> shape = sanShape(san);
    if (!shape) return problem(kNotAMove);
    if (shape->Castle) return readCastling(position, shape->KingSide);

    MoveList candidates;
    movesOfKindTo(position, shape->Kind, shape->To, candidates);
    std::optional<LegalMove> found;
    bool promotionMissing = false;
    int matches = 0;
    for (const LegalMove& m : candidates) {
        if (shape->FromFile >= 0 && m.From % 8 != shape->FromFile) continue;
        if (shape->FromRank >= 0 && m.From / 8 != shape->FromRank) continue;
        // An empty promotion equals only another empty one: "e8" skips the promoting candidates
        // and notes why, while "e4=Q" skips the plain ones and ends as illegal.
        if (m.Promotion != shape->Promotion) {
            promotionMissing = promotionMissing || (m.Promotion && !shape->Promotion);
            continue;
        }
        if (!leavesKingSafe(position, m)) continue;
        // Counting goes on after the first match, because a second one makes the text ambiguous.
        if (++matches == 1) found = m;
    }
    if (matches == 1) return {found, ""};
    if (matches > 1) return problem(kAmbiguous);
    return problem(promotionMissing ? kNeedsPromotion : kIllegal);
}

bool looksLikeSanMove(std::string_view san) {
    return sanShape(san).has_value();
}
