// The rules of chess on their own positions: perft counts of the standard test positions, the
// FEN reader, checkmate and stalemate, castling rights and their loss, and the moves in standard
// algebraic notation that a user's games are written in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/position.h"
#include "chess/san.h"
#include "tests/helpers/print_vocabulary.h"

namespace {

// All six FEN fields are present because the cases below pass this text through the reader, while
// other tests build the same position directly with startingPosition().
constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// A text that cannot be read records a failure but doesn't stop the test. The caller then gets the
// starting position instead of an empty optional, so further mismatches for the same case may
// simply follow from the first.
ChessPosition fen(const char* text) {
    std::optional<ChessPosition> p = readFen(text);
    EXPECT_TRUE(p.has_value()) << text;
    return p.value_or(startingPosition());
}

// Plays the moves, in standard algebraic notation, from the position; fails the test at the
// first that cannot be read.
ChessPosition played(ChessPosition p, const std::vector<std::string>& sans) {
    // Each text is read against the position left by the moves before it, so the list must
    // alternate sides, beginning with the side to move in p. The position is taken by value, so
    // the caller's copy stays as it was.
    for (const std::string& san : sans) {
        const SanReading r = readSanMove(p, san);
        // A fatal ASSERT can't be used here, since it returns without a value and this function
        // returns a position. Hence the non-fatal check followed by an explicit break.
        EXPECT_TRUE(r.Move.has_value()) << san << " " << r.Problem;
        // Leaving the loop keeps the empty move from being dereferenced. The result is then the
        // position reached before the unreadable move.
        if (!r.Move) break;
        playMove(p, *r.Move);
    }
    return p;
}

// The figures every move generator is checked against (Chess Programming Wiki, "Perft
// Results"); "Kiwipete" is the second position there.
TEST(Perft, StandardPositionsCountEverySequence) {
    struct Case {
        const char* Name;
        const char* Fen;
        int Depth;
        // Counts the move sequences of exactly Depth single moves, each side's turn being one, so
        // the number grows very quickly with depth.
        uint64_t Count;
    };
    const Case cases[] = {
        {"start", kStart, 5, 4865609},
        {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4,
         4085603},
        {"position 3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, 674624},
        {"position 4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4,
         422333},
        {"position 5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
        {"position 6", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
         3, 89890},
    };
    // These positions go through the FEN reader, so a mismatch can come from reading as well as
    // from move generation. The shallow loop below starts from startingPosition() and leaves the
    // reader out.
    for (const Case& c : cases)
        EXPECT_EQ(perft(fen(c.Fen), c.Depth), c.Count) << c.Name;
    // The shallow counts of the start position tell a missing move from a surplus one early.
    const uint64_t shallow[] = {1, 20, 400, 8902, 197281};
    // The depth is also the index into the array. Depth 0 gives 1, the empty sequence; depth 1
    // gives 20, from 16 pawn moves and 4 knight moves; depth 2 gives 20 * 20 = 400, as no first
    // move changes the number of replies.
    for (int depth = 0; depth < 5; ++depth)
        EXPECT_EQ(perft(startingPosition(), depth), shallow[depth]) << depth;
}

TEST(Fen, TextsThatDescribeNoPositionAreRefused) {
    // Most entries are the starting position with one thing changed, so an entry that is accepted
    // points to the check that let it through. The pawn on h8 also leaves Black's king-side right
    // without its rook, but that alone wouldn't refuse the text: the next test shows such rights
    // being dropped.
    const char* bad[] = {
        "",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",              // seven ranks
        "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",     // nine files
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNRR w KQkq - 0 1",    // nine pieces
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",     // no side
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkx - 0 1",     // castling letter
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - zero 1",  // clock
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQQBNR w KQkq - 0 1",     // no white king
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKKBNR w KQkq - 0 1",     // two white kings
        "rnbqkbnP/pppppppp/8/8/8/8/PPPPPPP1/RNBQKBNR w KQkq - 0 1",     // a pawn on the last rank
        "R3k3/8/8/8/8/8/8/4K3 w - - 0 1",  // black, not to move, is in check
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 extra",
    };
    for (const char* text : bad)
        EXPECT_FALSE(readFen(text).has_value()) << text;
}

TEST(Fen, RightsAndEnPassantThatCannotBeUsedAreDropped) {
    // The white king's rook is gone, and no black pawn passed over e6.
    const ChessPosition p = fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN1 w KQkq e6 0 1");
    // Exact equality also checks that the other three rights survive; only White's king side
    // depends on the empty h1.
    EXPECT_EQ(p.Castling, kWhiteQueenSide | kBlackKingSide | kBlackQueenSide);
    EXPECT_EQ(p.EnPassant, -1);
    const ChessPosition q = fen("rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq e6 0 2");
    // Squares count from a1 = 0 as rank * 8 + file, so e6 is 5 * 8 + 4 = 44. The square is kept
    // although no white pawn can capture there: what matters here is the black pawn on e5 that has
    // just passed it.
    EXPECT_EQ(q.EnPassant, 44);
    EXPECT_EQ(q.FullmoveNumber, 2);
}

TEST(GameEnd, CheckmateAndStalemateOnTheBoard) {
    struct Case {
        const char* Name;
        const char* Fen;
        bool Mate;
        bool Stalemate;
    };
    // Close pairs separate the conditions. Without the h7 pawn the back-rank king escapes to h7,
    // so the check is no mate. With the king on a8, White's own king on b6 blocks the rook from
    // b8, leaving one move and no stalemate. In the last case the f2 pawn covers e1 and g1 but
    // doesn't check f1.
    const Case cases[] = {
        {"start", kStart, false, false},
        {"fool's mate", "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", true,
         false},
        {"back-rank mate", "3R2k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", true, false},
        {"check with a way out", "3R2k1/5pp1/8/8/8/8/8/6K1 b - - 0 1", false, false},
        {"queen stalemate", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", false, true},
        {"a king with one square", "k7/8/1K6/8/8/8/8/1R6 b - - 0 1", false, false},
        {"pawn blocked stalemate", "8/8/8/8/8/5k2/5p2/5K2 w - - 0 1", false, true},
    };
    for (const Case& c : cases) {
        // Both questions are asked of every position, so a mate reported as stalemate as well, or
        // the reverse, also fails.
        const ChessPosition p = fen(c.Fen);
        EXPECT_EQ(isCheckmate(p), c.Mate) << c.Name;
        EXPECT_EQ(isStalemate(p), c.Stalemate) << c.Name;
    }
}

TEST(Castling, RightsAreLostByKingAndRookMovesAndByACapturedCornerRook) {
    struct Case {
        const char* Name;
        std::vector<std::string> Moves;
        // The complete set of rights left after the moves, compared exactly, so losing one too
        // many fails just as keeping one too many does.
        uint8_t Rights;
    };
    const uint8_t all = kWhiteKingSide | kWhiteQueenSide | kBlackKingSide | kBlackQueenSide;
    // In the second case both kings are back on their own squares with the rooks untouched, yet
    // the result is 0. Rights therefore have to be carried along with the position and can't be
    // worked out again from where the pieces stand.
    const Case cases[] = {
        {"nothing moved", {"e4", "e5"}, all},
        {"white king moved and back", {"e4", "e5", "Ke2", "Ke7", "Ke1", "Ke8"}, 0},
        {"king's rook moved", {"h4", "a5", "Rh3", "Ra6"}, kWhiteQueenSide | kBlackKingSide},
        {"castled",
         {"e4", "e5", "Nf3", "Nf6", "Bc4", "Bc5", "O-O"},
         kBlackKingSide | kBlackQueenSide},
        // Black's bishop takes the rook on h1: White's king side is gone, though nothing of
        // White's moved.
        {"rook captured on its corner",
         {"g4", "b6", "Nh3", "Bb7", "a3", "Bxh1"},
         kWhiteQueenSide | kBlackKingSide | kBlackQueenSide},
    };
    for (const Case& c : cases)
        EXPECT_EQ(played(startingPosition(), c.Moves).Castling, c.Rights) << c.Name;
}

TEST(PieceLetters, EachKindAndItsLetter) {
    // The enum value is used as the index, so reordering PieceKind means reordering this string
    // too.
    const char letters[] = "prnbqk";  // in the order of PieceKind
    for (PieceKind kind : kPieceKinds) {
        EXPECT_EQ(pieceKindLetter(kind), letters[static_cast<int>(kind)]) << kind;
        EXPECT_EQ(pieceKindOfLetter(pieceKindLetter(kind)), kind) << kind;
    }
    // The reverse lookup takes lower case only, so a caller holding a capital piece letter must
    // convert it first. The zero character is included because a search with strchr would match
    // the string's own terminator.
    for (char other : {'P', 'K', 'x', ' ', '\0'})
        EXPECT_FALSE(pieceKindOfLetter(other).has_value()) << other;
}

TEST(CoordinateText, AsTheBuiltInLibraryWritesMoves) {
    struct Case {
        const char* Fen;
        const char* San;
        const char* Text;
    };
    // Castling is written as the king's own two squares. En passant names the empty square the
    // pawn lands on, d6, and not d5 where the captured pawn stood. A promotion adds its letter in
    // lower case, and capture and check marks disappear.
    const Case cases[] = {
        {kStart, "e4", "e2e4"},
        {kStart, "Nf3", "g1f3"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O", "e1g1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "O-O-O", "e8c8"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "exd6", "e5d6"},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8=N", "a7a8n"},
        {"1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "axb8=Q+", "a7b8q"},
    };
    for (const Case& c : cases) {
        const SanReading r = readSanMove(fen(c.Fen), c.San);
        // The fatal form ends the test here, before the next line dereferences the move.
        ASSERT_TRUE(r.Move.has_value()) << c.San << " " << r.Problem;
        EXPECT_EQ(coordinateText(*r.Move), c.Text) << c.San;
    }
}

TEST(San, EveryWrittenFormReadsAsItsMove) {
    struct Case {
        const char* Name;
        const char* Fen;
        const char* San;
        const char* Text;  // the move, or the problem
    };
    // Knights on b1 and b5 both reach c3 and a3; on b1 and f3 both reach d2.
    const char* knights = "4k3/8/8/1N6/8/5N2/8/1N2K3 w - - 0 1";
    // The problem texts separate two stages: "is not a move" is for text with no valid form, such
    // as e9 or a8=K, and "is illegal" for a well-formed move that the position doesn't allow.
    // Legality is settled before ambiguity, so with the e2 knight pinned by the e7 rook, Nd4 can
    // only mean b3d4. The en passant capture on d6 takes both pawns off the fifth rank and opens
    // the h5 rook's line to the king on a5. Queen-side castling tolerates an attacked b1 because
    // only the rook crosses it.
    const Case cases[] = {
        {"piece move", kStart, "Nc3", "b1c3"},
        {"by file", knights, "Nfd2", "f3d2"},
        {"by rank", knights, "N5c3", "b5c3"},
        {"by file and rank", knights, "Nb1a3", "b1a3"},
        {"more than needed", kStart, "Ng1f3", "g1f3"},
        {"ambiguous", knights, "Na3", "is ambiguous"},
        {"ambiguous by file", knights, "Nbc3", "is ambiguous"},
        {"capture", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "exd5", "e4d5"},
        {"capture mark on a piece", "4k3/8/8/3p4/8/8/8/3RK3 w - - 0 1", "Rxd5", "d1d5"},
        {"check and mate marks", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "Ra8+", "a1a8"},
        {"mate mark", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "Ra8#", "a1a8"},
        {"annotation !", kStart, "e4!", "e2e4"},
        {"annotation ?", kStart, "e4?", "e2e4"},
        {"annotation !?", kStart, "e4!?", "e2e4"},
        {"annotation ?!", kStart, "e4?!", "e2e4"},
        {"annotation !!", kStart, "e4!!", "e2e4"},
        {"annotation ??", kStart, "e4??", "e2e4"},
        {"check and annotation", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "Ra8+!", "a1a8"},
        {"promotion =Q", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8=Q", "a7a8q"},
        {"promotion Q", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8Q", "a7a8q"},
        {"promotion =q", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8=q", "a7a8q"},
        {"promotion q", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8q", "a7a8q"},
        {"promotion to a bishop in lower case", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8b", "a7a8b"},
        {"underpromotion =R", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8=R", "a7a8r"},
        {"underpromotion =N", "8/P4k2/8/8/8/8/8/4K3 w - - 0 1", "a8=N", "a7a8n"},
        {"black promotes", "4k3/8/8/8/8/8/p7/4K3 b - - 0 1", "a1=Q+", "a2a1q"},
        {"promotion with capture", "1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "axb8=Q+", "a7b8q"},
        {"promotion left out", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8", "needs a promotion piece"},
        {"promotion of no pawn", "4k3/8/8/8/8/8/P7/4K3 w - - 0 1", "a3=Q", "is illegal"},
        {"promotion to a king", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8=K", "is not a move"},
        {"castling O-O", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O", "e1g1"},
        {"castling 0-0", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "0-0", "e1g1"},
        {"castling O-O-O", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O-O", "e1c1"},
        {"castling 0-0-0+", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "0-0-0+", "e8c8"},
        {"castling written as the king's move", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "Kg1",
         "is illegal"},
        {"castling without the right", "r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", "O-O", "is illegal"},
        {"castling through an attacked square", "r3kr2/8/8/8/8/8/8/R3K2R w KQq - 0 1", "O-O",
         "is illegal"},
        {"castling out of check", "4r1k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "O-O", "is illegal"},
        {"castling queen side past an attacked b1", "1r2k2r/8/8/8/8/8/8/R3K2R w KQk - 0 1", "O-O-O",
         "e1c1"},
        {"pinned piece does not count", "4k3/4r3/8/8/8/1N6/4N3/4K3 w - - 0 1", "Nd4", "b3d4"},
        {"pinned piece cannot move", "4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", "Nd4", "is illegal"},
        {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "exd6", "e5d6"},
        {"en passant exposing the king on the rank", "8/8/8/K2pP2r/8/8/8/4k3 w - d6 0 1", "exd6",
         "is illegal"},
        {"en passant too late", "4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", "exd6", "is illegal"},
        {"pawn capture needs its file", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "xd5",
         "is not a move"},
        {"pawn does not capture straight on", "4k3/8/8/3p4/3P4/8/8/4K3 w - - 0 1", "d5",
         "is illegal"},
        {"moving into check", "4k3/8/8/8/8/8/3r4/4K3 w - - 0 1", "Kd1", "is illegal"},
        {"wrong side", kStart, "e5", "is illegal"},
        {"off the board", kStart, "e9", "is not a move"},
        {"lower-case piece", kStart, "nf3", "is not a move"},
        {"a word", kStart, "Hello", "is not a move"},
        {"marks alone", kStart, "+!", "is not a move"},
        {"too many castles", kStart, "O-O-O-O", "is not a move"},
    };
    for (const Case& c : cases) {
        const SanReading r = readSanMove(fen(c.Fen), c.San);
        // Success and failure are folded into one string, so a single comparison covers both, and
        // a move found where a problem was expected shows up in the failure message.
        const std::string got = r.Move ? coordinateText(*r.Move) : r.Problem;
        EXPECT_EQ(got, c.Text) << c.Name << ": " << c.San;
    }
}

// No position is passed in, so acceptance says nothing about legality: Qh4xe1 passes on its form
// alone. A caller still needs readSanMove to learn whether the move can be played.
TEST(San, ShapeOfAMoveWhateverThePosition) {
    for (const char* move : {"e4", "Nf3", "exd5", "Nbd7", "R1e2", "Qh4xe1", "e8=Q+", "O-O", "0-0-0",
                             "Kxf7#", "a1=n!?"}) {
        EXPECT_TRUE(looksLikeSanMove(move)) << move;
    }
    // The whole text has to fit the form, not just its beginning: e4e and Nf3g start with valid
    // moves and are still refused. So are a game result such as 1-0 and a bare number, which can
    // stand beside moves in a written game.
    for (const char* word : {"", "Round", "1-0", "12", "e", "Zf3", "e4e", "Nf3g", "x", "Hello"})
        EXPECT_FALSE(looksLikeSanMove(word)) << word;
}

}  // namespace
