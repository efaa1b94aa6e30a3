// The historical library: its tables, the deal without repetition, the reading of move texts
// and the replay of every game to its recorded final position.
#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

#include "chess_test_support.h"
#include "historical_final_positions.h"
#include "tests/fuzz/historical_move_case.h"

namespace {

using HistoricalLibrary = ChessStateTest;

TEST(HistoricalTables, TwoHundredWellFormedGames) {
    ASSERT_EQ(historicalGames().size(), 200);
    // The three tables are parallel and share one index, so a difference in length must stop the
    // test before the loop reads them.
    ASSERT_EQ(historicalGamePlaces().size(), historicalGames().size());
    ASSERT_EQ(historicalFinalPlacements().size(), historicalGames().size());
    // Holds each game's joined move texts. Names, year and place stay out of the key, so one game
    // listed under two headings would leave the set short of 200.
    std::set<std::string> distinct;
    for (int k = 0; k < historicalGames().size(); ++k) {
        const HistoricalGame& g = historicalGames()[k];
        SCOPED_TRACE(std::string(g.White) + " v " + g.Black + " " + g.Year);
        EXPECT_GT(std::string(g.White).size(), 0u);
        EXPECT_GT(std::string(g.Black).size(), 0u);
        EXPECT_EQ(std::string(g.Year).size(), 4u);
        EXPECT_TRUE(std::string(g.Result) == "1-0" || std::string(g.Result) == "0-1" ||
                    std::string(g.Result) == "*");
        EXPECT_GT(std::string(historicalGamePlaces()[k].Location).size(), 0u);
        ASSERT_GT(g.Moves.size(), 0);
        std::string all;
        for (const char* mv : g.Moves) {
            const std::string text = mv;
            // The length test comes first, so the fifth character is looked up only when there is
            // one.
            EXPECT_TRUE(text.size() == 4 ||
                        (text.size() == 5 && promotionKind(text[4]).has_value()))
                << text;
            // The space keeps the move boundaries, as texts may have four or five characters.
            all += text + " ";
        }
        distinct.insert(all);
    }
    EXPECT_EQ(distinct.size(), 200u);
}

TEST(HistoricalTables, KnownRowsKeepTheirUtf8Texts) {
    const HistoricalGame& first = historicalGames()[0];
    // The comparison is byte by byte, so the accents match only while the table and this source
    // are both stored as UTF-8.
    EXPECT_STREQ(first.Black, "François-André Philidor");
    EXPECT_STREQ(first.Year, "1783");
    EXPECT_STREQ(first.Result, "0-1");
    EXPECT_STREQ(historicalGamePlaces()[0].Location, "London, England");
    EXPECT_STREQ(first.Moves[0], "e2e4");
    bool reykjavik = false;
    for (const HistoricalGamePlace& p : historicalGamePlaces())
        reykjavik = reykjavik || std::string(p.Location) == "Reykjavík, Iceland";
    EXPECT_TRUE(reykjavik);
}

TEST(PromotionKind, LettersAndOthers) {
    EXPECT_EQ(promotionKind('q'), PieceKind::Queen);
    EXPECT_EQ(promotionKind('r'), PieceKind::Rook);
    EXPECT_EQ(promotionKind('b'), PieceKind::Bishop);
    EXPECT_EQ(promotionKind('n'), PieceKind::Knight);
    // The zero character matters because indexing a four-character std::string at 4 yields it. It
    // is printed as a number, since some of these characters would be invisible in the output.
    for (char c : {'Q', 'k', 'p', ' ', '\0', 'x'})
        EXPECT_FALSE(promotionKind(c).has_value()) << static_cast<int>(c);
}

TEST_F(HistoricalLibrary, DealsEveryGameOnceThenNothing) {
    EXPECT_TRUE(historicalGamesRemaining(game.Library.Famous));  // not drawn yet
    std::vector<int> dealt;
    for (int i = 0; i < 200; ++i) {
        std::optional<int> d = nextHistoricalGameIndex(game.Library.Famous, game.Random);
        ASSERT_TRUE(d.has_value());
        dealt.push_back(*d);
        // After pass i, i + 1 games are dealt, so games remain up to i = 198 and none after i =
        // 199.
        EXPECT_EQ(historicalGamesRemaining(game.Library.Famous), i < 199);
    }
    // A sorted copy equal to 0 to 199 proves that no game was repeated and none left out, while
    // the original keeps the dealt order for the shuffle check.
    std::vector<int> sorted = dealt;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(sorted[i], i);
    EXPECT_NE(sorted, dealt) << "the order is shuffled";

    EXPECT_FALSE(nextHistoricalGameIndex(game.Library.Famous, game.Random).has_value());
    // never reshuffled within a run
    EXPECT_FALSE(nextHistoricalGameIndex(game.Library.Famous, game.Random).has_value());
    // The two refused calls above must not have moved the position past the end.
    EXPECT_EQ(game.Library.Famous.Pos, 200);
}

TEST_F(HistoricalLibrary, TheSameSeedDealsTheSameOrder) {
    game.Random.seed(7);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(nextHistoricalGameIndex(game.Library.Famous, game.Random).value());
    // Emptying the order and rewinding the position puts the deck back to undrawn, so the reseeded
    // generator has to shuffle again. With the position alone rewound, the old order would be
    // dealt again and the test would say nothing about the seed.
    game.Library.Famous.Order.clear();
    game.Library.Famous.Pos = 0;
    game.Random.seed(7);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(nextHistoricalGameIndex(game.Library.Famous, game.Random).value(), first[i]);
}

// The readable moves: each row a position change, the text and the fields it must produce.
TEST_F(HistoricalLibrary, ReadsQuietCastlingEnPassantAndPromotionMoves) {
    // Squares count from a1 = 0 along each rank, so e2 is 4 + 8 = 12 and e4 is 28. White's pieces
    // start with IDs equal to their squares; Black's are 16 to 23 for the pawns on a7 to h7 and 24
    // to 31 for a8 to h8.
    startFreshBoard();
    std::optional<ChessMove> e4 = readMove("e2e4");
    ASSERT_TRUE(e4.has_value());
    EXPECT_EQ(e4->From, 12);
    EXPECT_EQ(e4->To, 28);
    EXPECT_EQ(e4->PieceID, 12);
    EXPECT_EQ(e4->CaptureID, -1);
    // A move without a capture still carries its target as the capture square; the ID of -1 is
    // what says nothing is taken.
    EXPECT_EQ(e4->CaptureSquare, 28);
    EXPECT_FALSE(e4->Promotion.has_value());
    EXPECT_FALSE(e4->Castle);
    EXPECT_FALSE(e4->EnPassant);
    EXPECT_EQ(e4->RookID, -1);

    // King side for white: clear f1 and g1.
    putPiece(5, -1);
    putPiece(6, -1);
    // Reading a move does not play it: White is still to move after e2e4 was read, so castling can
    // be read next on the same board.
    std::optional<ChessMove> oo = readMove("e1g1");
    ASSERT_TRUE(oo.has_value());
    EXPECT_TRUE(oo->Castle);
    EXPECT_EQ(oo->RookID, 7);
    EXPECT_EQ(oo->RookFrom, 7);
    EXPECT_EQ(oo->RookTo, 5);
    EXPECT_EQ(oo->CaptureID, -1);

    // Queen side for black: clear b8, c8, d8.
    game.State.WhiteToMove = false;
    putPiece(25, -1);
    putPiece(26, -1);
    putPiece(27, -1);
    std::optional<ChessMove> ooo = readMove("e8c8");
    ASSERT_TRUE(ooo.has_value());
    EXPECT_TRUE(ooo->Castle);
    EXPECT_EQ(ooo->RookID, 24);
    // The rook goes from a8, square 56, to d8, 59, while the king's target is c8, 58.
    EXPECT_EQ(ooo->RookFrom, 56);
    EXPECT_EQ(ooo->RookTo, 59);

    // En passant: white pawn on e5, black pawn just arrived on d5, d6 empty.
    game.State.WhiteToMove = true;
    putPiece(12, 36);
    // Piece 19 is Black's d7 pawn, set straight on d5; no double step is played beforehand.
    putPiece(19, 35);
    std::optional<ChessMove> ep = readMove("e5d6");
    ASSERT_TRUE(ep.has_value());
    EXPECT_TRUE(ep->EnPassant);
    // Here the capture square differs from the target: the pawn lands on d6, 43, but takes the
    // piece beside its origin on d5, 35.
    EXPECT_EQ(ep->CaptureSquare, 35);
    EXPECT_EQ(ep->CaptureID, 19);
    EXPECT_EQ(ep->To, 43);

    // Promotion letters; the letter is read whatever the piece and the rank.
    putPiece(12, 52);
    putPiece(20, -1);
    // Black's king leaves e8 so that the pawn on e7 can step straight ahead to an empty square.
    putPiece(28, -1);
    // An unknown letter such as k does not refuse the move; it is read as a move without
    // promotion, just like the four-character text.
    const std::pair<const char*, std::optional<PieceKind>> promotions[] = {
        {"e7e8q", PieceKind::Queen},  {"e7e8r", PieceKind::Rook}, {"e7e8b", PieceKind::Bishop},
        {"e7e8n", PieceKind::Knight}, {"e7e8k", std::nullopt},    {"e7e8", std::nullopt}};
    for (const auto& [text, kind] : promotions) {
        std::optional<ChessMove> r = readMove(text);
        ASSERT_TRUE(r.has_value()) << text;
        EXPECT_EQ(r->Promotion, kind) << text;
    }
    // An ordinary capture: the pawn on e7 takes the bishop on f8.
    std::optional<ChessMove> takes = readMove("e7f8");
    ASSERT_TRUE(takes.has_value());
    EXPECT_EQ(takes->CaptureID, 29);
    EXPECT_EQ(takes->CaptureSquare, 61);
    EXPECT_FALSE(takes->EnPassant);
}

TEST_F(HistoricalLibrary, RefusesUnreadableMoves) {
    struct Case {
        const char* Why;
        std::string Text;
        // The setup runs after the board is reset, which is why it is stored as a function and not
        // carried out while the table is built.
        std::function<void()> Setup;
    };
    const Case cases[] = {
        {"short text", "e2e", [this] {}},
        {"empty text", "", [this] {}},
        {"file beyond h", "i2e4", [this] {}},
        {"rank 0", "e0e4", [this] {}},
        {"rank 9", "e2e9", [this] {}},
        {"upper case", "E2E4", [this] {}},
        {"empty origin", "e4e5", [this] {}},
        {"other side to move", "e2e4", [this] { game.State.WhiteToMove = false; }},
        {"captured mover", "e2e4", [this] { game.Pieces[12].Alive = false; }},
        {"capture of an own piece", "d1d2", [this] {}},
        {"king side without its rook", "e1g1",
         [this] {
             // The bishop and knight leave as well, so the path is clear and the missing rook is
             // the one thing wrong.
             putPiece(5, -1);
             putPiece(6, -1);
             putPiece(7, -1);
         }},
        {"queen side without its rook", "e1c1",
         [this] {
             for (int id : {0, 1, 2, 3})
                 putPiece(id, -1);
         }},
        {"corner holds a knight", "e1g1",
         [this] {
             // The rook leaves h1 before the knight takes its place, so the corner is occupied but
             // not by a rook.
             putPiece(5, -1);
             putPiece(7, -1);
             putPiece(6, 7);
         }},
        {"castling rook would land on the bishop", "e1g1", [this] { putPiece(6, -1); }},
        {"castling king lands where its rook would", "d1f1",
         [this] {
             // The king starts from d1, so two files towards the h-file bring it to f1, the very
             // square the castling rook goes to. Accepting this would put two pieces on one
             // square.
             putPiece(3, -1);
             putPiece(5, -1);
             putPiece(6, -1);
             putPiece(4, 3);
         }},
        {"en passant with nothing beside", "e5d6", [this] { putPiece(12, 36); }},
        {"en passant beside a knight", "e5d6",
         [this] {
             // Piece 25 is Black's b8 knight: an enemy stands beside the pawn, but not one that
             // can be taken en passant.
             putPiece(12, 36);
             putPiece(25, 35);
         }},
        {"en passant beside an own pawn", "e5d6",
         [this] {
             // Piece 11 is White's own d2 pawn, so the kind is right and the side is wrong.
             putPiece(12, 36);
             putPiece(11, 35);
         }},
    };
    for (const Case& c : cases) {
        // Each case starts from a full board, so pieces removed by one setup cannot cause the
        // refusal in the next.
        startFreshBoard();
        c.Setup();
        std::optional<ChessMove> r = readMove(c.Text);
        EXPECT_FALSE(r.has_value()) << c.Why;
    }
}

// Every game of the library replays from the starting position through the playback's own
// reading and commit, and ends on the position pgn-extract recorded: castling, en passant and
// promotion work end to end.
TEST_F(HistoricalLibrary, EveryGameReplaysToItsRecordedFinalPosition) {
    int castlings = 0, enPassants = 0, promotions = 0, captures = 0;
    for (int k = 0; k < historicalGames().size(); ++k) {
        const HistoricalGame& g = historicalGames()[k];
        SCOPED_TRACE(std::string(g.White) + " v " + g.Black + " " + g.Year);
        startFreshBoard();
        game.State.Historical = true;
        game.State.HistoricalResult = g.Result;
        // The script holds the same moves the loop reads, so the playback's own index can be
        // checked against i before every move.
        game.State.Script.assign(g.Moves.begin(), g.Moves.end());
        for (int i = 0; i < g.Moves.size(); ++i) {
            ASSERT_EQ(game.State.ScriptIndex, i);
            std::optional<ChessMove> r = readMove(g.Moves[i]);
            ASSERT_TRUE(r.has_value()) << "move " << i + 1 << " " << g.Moves[i];
            castlings += r->Castle;
            enPassants += r->EnPassant;
            promotions += r->Promotion.has_value();
            // Piece ID 0 is a real piece, White's a1 rook, so a capture is any ID from 0 up, not
            // any nonzero value.
            captures += r->CaptureID >= 0;
            // The move must be pending before finishPendingMove is called, since that call takes
            // it from the state. The local copy stays readable for the promotion check that
            // follows.
            game.State.Pending = *r;
            finishPendingMove(game, settings, i);
            if (r->Promotion) {
                // A promoted pawn keeps its ID; its kind and its mesh change, and both must change
                // together or the board would show the wrong piece.
                EXPECT_EQ(game.Pieces[r->PieceID].Kind, *r->Promotion);
                EXPECT_EQ(game.Pieces[r->PieceID].Mesh, game.Meshes[*r->Promotion]);
            }
        }
        EXPECT_EQ(fenPlacement(game.State.Board, game.Pieces), historicalFinalPlacements()[k]);
        EXPECT_EQ(boardRecordFault(game.State.Board, game.Pieces), "");
        // White moves first, so an even number of moves leaves White to move: after one move it is
        // Black's turn, after two White's.
        EXPECT_EQ(game.State.WhiteToMove, g.Moves.size() % 2 == 0);
    }
    // The library's own counts, as the generator reports them.
    EXPECT_EQ(castlings, 342);
    EXPECT_EQ(enPassants, 8);
    EXPECT_EQ(promotions, 17);
    EXPECT_GT(captures, 0);
}

// Inputs the move-reading fuzz target found, replayed byte for byte: a board, its pieces and the
// move texts (tests/fuzz/historical_move_case.h); every accepted move must leave the board whole.
TEST_F(HistoricalLibrary, FuzzFindingsLeaveTheBoardWhole) {
    struct Finding {
        const char* What;
        std::vector<uint8_t> Input;
    };
    const Finding findings[] = {
        {"a king two files from c1 to e3 castles with a rook onto f1, where another king stands",
         {0x01, 0x81, 0x82, 0x83, 0x84, 0x85, 0x83, 0x82, 0x81, 0x80, 0x80, 0x80, 0x80, 0x80,
          0x80, 0x80, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xfc, 0x01, 0x03,
          0x04, 0x05, 0x03, 0x02, 0x01, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xe7, 0x08,
          0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
          0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x32, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
          0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x10, 0x11, 0x12,
          0x13, 0x14, 0x0a, 0x62, 0x31, 0x63, 0x33, 0x0a, 0x64, 0x38, 0x64, 0x37, 0x0a, 0x63,
          0x31, 0x65, 0x33, 0x0a, 0x65, 0x38, 0x63, 0x38}},
    };
    for (const Finding& f : findings) {
        // The case gets nothing but these bytes, so neither the fixture's board nor an earlier
        // finding affects it. The description is printed when the check fails.
        EXPECT_EQ(historical_move_case::runHistoricalMoveCase(f.Input.data(), f.Input.size()), "")
            << f.What;
    }
}

}  // namespace
