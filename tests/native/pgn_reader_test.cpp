// The PGN reader: the library's own PGN source read back as the built-in games, a file of hard
// cases with each game accepted or refused for its reason, every accepted game played through
// the playback's move reading, the import format's tokens one by one, the bounds that keep
// a broken file from holding memory, and the titles taken from the tags.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "chess/pgn_reader.h"
#include "chess/san.h"
#include "chess_test_support.h"
#include "tests/fuzz/pgn_reader_case.h"
#include "tests/helpers/fen_placement.h"
#include "tests/helpers/source_tree.h"

namespace {

// Every game of the text, fed to the reader in pieces of the given size.
std::vector<PgnGameEnd> readAll(std::string_view text, size_t piece = std::string_view::npos) {
    // Feeding goes through the fuzz target's helper, so these tests and the fuzzing drive the
    // reader the same way. The default size hands over the text in one piece.
    return pgn_reader_case::readGames(text, piece);
}

std::string joined(const std::vector<std::string>& moves) {
    std::string text;
    for (const std::string& m : moves)
        text += (text.empty() ? "" : " ") + m;
    return text;
}

// A game as one line: its moves, or why it is skipped.
std::string outcome(const PgnGameEnd& g) {
    // Accepted and refused games become plain strings of one form, so a table can list either and
    // a mismatch prints readably.
    return g.Game ? joined(g.Game->Moves) : "skip: " + g.Skip;
}

TEST(PgnReader, TheLibrarysPgnSourceReadsAsTheBuiltInGames) {
    const std::string text = sourceTreeFile("data/historical_games.pgn");
    // Reports a file that could not be read by its path, before it shows up as a puzzling count of
    // zero games.
    ASSERT_FALSE(text.empty()) << sourceTreePath("data/historical_games.pgn");
    const std::vector<PgnGameEnd> games = readAll(text);
    // The loop indexes games by the library's numbering, so the counts must agree before it
    // starts. The order must agree too: game k of the file is compared with entry k of both
    // built-in lists.
    ASSERT_EQ(games.size(), static_cast<size_t>(historicalGames().size()));
    size_t moves = 0;
    for (int k = 0; k < historicalGames().size(); ++k) {
        const HistoricalGame& built = historicalGames()[k];
        SCOPED_TRACE(std::string(built.White) + " v " + built.Black + " " + built.Year);
        ASSERT_TRUE(games[k].Game.has_value()) << games[k].Skip;
        const PlayableGame& read = *games[k].Game;
        EXPECT_EQ(read.White, built.White);
        EXPECT_EQ(read.Black, built.Black);
        EXPECT_EQ(read.Year, built.Year);
        EXPECT_EQ(read.Result, built.Result);
        EXPECT_EQ(read.Mate, built.Mate);
        EXPECT_EQ(read.Event, historicalGamePlaces()[k].Event);
        EXPECT_EQ(read.Place, historicalGamePlaces()[k].Location);
        EXPECT_EQ(read.Moves, std::vector<std::string>(built.Moves.begin(), built.Moves.end()));
        moves += read.Moves.size();
    }
    EXPECT_EQ(moves, 15861u);  // the library's half-moves, as its generator counts them
}

// What each game of tests/pgn/hard_cases.pgn gives; pgn-extract accepts and refuses the same
// games with the same moves (tests/linux/pgn_extract_compare_test.cpp).
TEST(PgnReader, HardCasesAreAcceptedOrRefusedForTheirReasons) {
    struct Case {
        const char* Event;
        const char* Outcome;  // the first moves of the game, or "skip: " and the reason
    };
    // In the order of the file, since games are matched to rows by index; a game added to the file
    // needs its row at the same place. Moves are coordinates, with castling as the king's move
    // (e1g1) and a promotion's piece as a fifth letter (a7b8q). In a reason "5." is White's fifth
    // move and "6...", with three dots, Black's sixth. In the row of the pinned knight, the bishop
    // on b4 pins the knight on c3, so only the one on g1 can go to e2 and the move needs no file
    // letter.
    const Case cases[] = {
        {"disambiguation by file", "d2d4 g8f6 c2c4 e7e6 b1c3 d7d5 c1g5 b8d7"},
        {"disambiguation by rank", "g1f3 h7h6 f3d4 h6h5 d4b5 g7g6 b1c3"},
        {"disambiguation by file and rank", "g1f3 d7d5 b1c3 g8f6"},
        {"ambiguous knight move refused", "skip: move 4.: \"Na3\" is ambiguous"},
        {"pinned knight left undisambiguated", "e2e3 e7e5 b1c3 f8b4 d2d3 d7d6 g1e2"},
        {"promotion with capture and check",
         "a2a4 b7b5 a4b5 a7a6 b5a6 e7e6 a6a7 d8e7 b1c3 c8b7 "
         "a7b8q"},
        {"promotion without equals sign and lower case",
         "h2h4 g7g5 h4g5 g8f6 g5f6 h8g8 f6e7 "
         "g8g6 e7f8q"},
        {"underpromotions", "b2b4 a7a5 b4a5 a8a6 b1c3 a6b6 a5a6 b6b4 a6b7 b4b6 b7c8n"},
        {"castling both ways and zero notation", "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1"},
        {"castling through check refused", "skip: move 5.: \"O-O\" is illegal"},
        {"castling out of check refused", "skip: move 5.: \"O-O\" is illegal"},
        {"castling after the rook was captured refused", "skip: move 9.: \"O-O\" is illegal"},
        {"en passant accepted", "e2e4 a7a6 e4e5 d7d5 e5d6"},
        {"en passant of a pinned pawn refused", "skip: move 6...: \"dxe3\" is illegal"},
        {"en passant exposing the king along the rank refused",
         "skip: move 8.: \"bxc6\" is illegal"},
        {"nested variations", "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6"},
        {"comments with clocks, semicolons and brackets", "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6"},
        {"escape lines", "d2d4 d7d5 g1f3 g8f6"},
        {"annotations and NAGs", "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1"},
        {"move numbers in every form", "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6"},
        {"missing result", "skip: ends without a result (1-0, 0-1, 1/2-1/2 or *)"},
        {"after a game without result", "d2d4 d7d5 c2c4 c7c6"},
        {"crlf lines", "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6"},
        {"Latin-1 names", "c2c4 e7e5 b1c3 g8f6"},
        {"UTF-8 names", "g1f3 d7d5 g2g3 g8f6"},
        {"fools mate", "f2f3 e7e5 g2g4 d8h4"},
        {"illegal move refused", "skip: move 2.: \"Ke3\" is illegal"},
        {"move of the wrong side refused", "skip: move 2.: \"e6\" is illegal"},
        {"scholars mate with a wrong result tag", "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7"},
    };
    const std::vector<PgnGameEnd> games = readAll(sourceTreeFile("tests/pgn/hard_cases.pgn"));
    ASSERT_EQ(games.size(), std::size(cases));
    for (size_t i = 0; i < games.size(); ++i) {
        SCOPED_TRACE(cases[i].Event);
        // Numbers start at 1 and count refused games as well, so a number always points to the
        // same game of the file.
        EXPECT_EQ(games[i].Number, static_cast<int64_t>(i + 1));
        // A refused game carries no tags to compare, only its reason, so its event name is checked
        // by position alone.
        if (games[i].Game) {
            EXPECT_EQ(games[i].Game->Event, cases[i].Event);
        }
        const std::string got = outcome(games[i]);
        // Only as much as the row gives is compared, which lets a row stop after the moves that
        // matter.
        EXPECT_EQ(got.substr(0, std::string(cases[i].Outcome).size()), cases[i].Outcome);
    }
    // The letter ü is the single byte FC in Latin-1 and C3 BC in UTF-8; the reader hands on UTF-8
    // whichever of the two the file used.
    EXPECT_EQ(games[23].Game->White, "J\xC3\xBCrgen M\xC3\xBCller");  // from Latin-1 bytes
    EXPECT_EQ(games[24].Game->Black, "Алексей Широв");
}

TEST(PgnReader, MateComesFromTheBoardAndTheResultFromTheTagOrTheMarker) {
    struct Case {
        const char* Name;
        const char* Text;
        const char* Result;
        bool Mate;
    };
    // Three sources in falling order: a mate on the board, then a Result tag with a known value,
    // then the marker that ends the moves. In the first row the tag says 0-1 and the marker *, yet
    // Qxf7 is mate, so the result is 1-0. A tag of "?" counts as no tag. In the last row Black has
    // no legal move but is not in check, so Mate stays false and the draw stands.
    const Case cases[] = {
        {"mate whatever the tag", "[Result \"0-1\"]\n1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7 *",
         "1-0", true},
        {"mate of White", "1. f3 e5 2. g4 Qh4 1/2-1/2", "0-1", true},
        {"draw stays a draw", "[Result \"1/2-1/2\"]\n1. e4 e5 1/2-1/2", "1/2-1/2", false},
        {"tag over marker", "[Result \"1-0\"]\n1. e4 e5 0-1", "1-0", false},
        {"marker when the tag is unknown", "[Result \"?\"]\n1. e4 e5 0-1", "0-1", false},
        {"marker without a tag", "1. e4 e5 1-0", "1-0", false},
        {"unfinished", "[Result \"*\"]\n1. e4 e5 *", "*", false},
        {"stalemate is no mate",
         "1. e3 a5 2. Qh5 Ra6 3. Qxa5 h5 4. h4 Rah6 5. Qxc7 f6 6. Qxd7+ Kf7 7. Qxb7 Qd3 "
         "8. Qxb8 Qh7 9. Qxc8 Kg6 10. Qe6 1/2-1/2",
         "1/2-1/2", false},
    };
    for (const Case& c : cases) {
        const std::vector<PgnGameEnd> games = readAll(c.Text);
        ASSERT_EQ(games.size(), 1u) << c.Name;
        ASSERT_TRUE(games[0].Game.has_value()) << c.Name << ": " << games[0].Skip;
        EXPECT_EQ(games[0].Game->Result, c.Result) << c.Name;
        EXPECT_EQ(games[0].Game->Mate, c.Mate) << c.Name;
    }
}

// Every game the reader accepts replays through the playback's own move reading, from the
// starting position, to the position the rules reached.
using PgnPlayback = ChessStateTest;

// Two boards are moved side by side, the game's own through readMove and finishPendingMove, and a
// bare ChessPosition through the rules. A move text that the two understood differently would make
// them part.
TEST_F(PgnPlayback, AcceptedGamesPlayThroughTheLibrarysMoveReading) {
    std::vector<PgnGameEnd> games = readAll(sourceTreeFile("tests/pgn/hard_cases.pgn"));
    const std::vector<PgnGameEnd> more = readAll(sourceTreeFile("data/historical_games.pgn"));
    games.insert(games.end(), more.begin(), more.end());
    int played = 0;
    for (const PgnGameEnd& g : games) {
        if (!g.Game) continue;
        SCOPED_TRACE(g.Game->Event + " " + g.Game->White);
        ++played;
        // Done for every game, before its state is filled in, so that nothing of the previous
        // game's position is left on the board.
        startFreshBoard();
        game.State.Historical = true;
        game.State.HistoricalResult = g.Game->Result;
        game.State.Script = g.Game->Moves;
        ChessPosition rules = startingPosition();
        for (size_t i = 0; i < g.Game->Moves.size(); ++i) {
            const std::string& text = g.Game->Moves[i];
            std::optional<ChessMove> m = readMove(text);
            ASSERT_TRUE(m.has_value()) << "move " << i + 1 << " " << text;
            // The move is put in place and finished directly, without running through the
            // animation phases. The loop index serves as a clock that only has to move forward.
            game.State.Pending = *m;
            finishPendingMove(game, settings, static_cast<double>(i));
            // The same text is one of the legal moves of the rules' position.
            MoveList legal;
            legalMoves(rules, legal);
            auto same = [&](const LegalMove& l) { return coordinateText(l) == text; };
            const LegalMove* found = std::find_if(legal.begin(), legal.end(), same);
            // Must stop the test here, because found is dereferenced next and the end of the list
            // is no move.
            ASSERT_NE(found, legal.end()) << text;
            playMove(rules, *found);
        }
        // Compared once, after the last move. A rook left behind by castling, a pawn not removed
        // by en passant or a wrong promotion piece would still show in the placement.
        EXPECT_EQ(fenPlacement(game.State.Board, game.Pieces), fenPlacement(rules));
        // The board and the list of pieces record the same position twice; an empty text means
        // that they agree.
        EXPECT_EQ(boardRecordFault(game.State.Board, game.Pieces), "");
    }
    // Without this count a reader that refused every game would pass, as the loop would have
    // nothing to play.
    EXPECT_EQ(played, 20 + 200);  // the hard cases accept 20 of their 29 games
}

// The import format, token by token: each text is one or more games and what the reader makes
// of them.
TEST(PgnReader, ImportFormatTokens) {
    struct Case {
        const char* Name;
        // A std::string and not a character pointer, because the last row holds zero bytes and has
        // to be built with its length of 16.
        std::string Text;
        std::vector<std::string> Outcomes;
    };
    // The move number in a reason is counted from the moves read, not taken from the text: "1. e4
    // <> e5" contains no "1..." and still reports move 1..., as Black is to move. Comment marks
    // have no meaning inside another comment, so the { after a semicolon opens nothing and the
    // semicolon within braces hides nothing. A result inside a variation does not end the game. A
    // refused game yields a single reason, and text that holds neither a tag nor a move yields no
    // game at all.
    const Case cases[] = {
        {"tagless game", "1. e4 e5 *", {"e2e4 e7e5"}},
        {"line comment", "1. e4 ; 1... c5 {\n e5 *", {"e2e4 e7e5"}},
        {"brace comment over lines", "1. e4 {a\n1... c5 ; (\n} e5 *", {"e2e4 e7e5"}},
        {"escape line only in the first column", "1. e4\n%1... c5\n e5 *", {"e2e4 e7e5"}},
        {"percent elsewhere is not a move",
         "1. e4 %c5 e5 *",
         {"skip: move 1...: \"%c5\" is not a move"}},
        {"NAGs", "1. e4 $1 $142 e5 $10 *", {"e2e4 e7e5"}},
        {"annotations apart", "1. e4 ! e5 ?? *", {"e2e4 e7e5"}},
        {"variations at depth", "1. e4 (1. d4 (1. c4 (1. Nf3) 1... e5) d5) e5 *", {"e2e4 e7e5"}},
        {"a result in a variation", "1. e4 (1. d4 1-0) e5 *", {"e2e4 e7e5"}},
        {"unclosed variation",
         "1. e4 ( e5 *",
         {"skip: ends without a result (1-0, 0-1, "
          "1/2-1/2 or *)"}},
        {"stray closing parenthesis", "1. e4 ) e5 *", {"skip: move 1...: \")\" is not a move"}},
        {"move numbers glued", "1.e4 1...e5 2.Nf3 *", {"e2e4 e7e5 g1f3"}},
        {"CRLF", "[White \"A\"]\r\n\r\n1. e4\r\ne5 *\r\n", {"e2e4 e7e5"}},
        {"byte order mark", "\xEF\xBB\xBF[White \"A\"]\n1. e4 *", {"e2e4"}},
        {"two games back to back", "1. e4 *[Event \"b\"]1. d4 1-0", {"e2e4", "d2d4"}},
        {"result glued to the next tag", "1. e4 1-0[Event \"b\"]\n1. d4 *", {"e2e4", "d2d4"}},
        {"words before and between games",
         "Games of the club, round 3\n[Event \"a\"]\n1. e4 *\nfrom the archive\n[Event \"b\"]\n"
         "1. d4 *",
         {"e2e4", "d2d4"}},
        {"tag after moves starts the next game",
         "1. e4 e5\n[Event \"b\"]\n1. d4 *",
         {"skip: ends without a result (1-0, 0-1, 1/2-1/2 or *)", "d2d4"}},
        {"broken tag is passed by", "[White \"A]\n[Black \"B\"]\n1. e4 *", {"e2e4"}},
        {"tag with escapes", "[White \"A \\\"B\\\" \\\\ C\"]\n1. e4 *", {"e2e4"}},
        {"set-up position",
         "[SetUp \"1\"]\n[FEN \"8/8/8/8/8/8/8/K6k w - - 0 1\"]\n1. Kb1 *",
         {"skip: starts from a set-up position"}},
        {"FEN without SetUp",
         "[FEN \"8/8/8/8/8/8/8/K6k w - - 0 1\"]\n1. Kb1 *",
         {"skip: starts from a set-up position"}},
        {"SetUp 0 is the start", "[SetUp \"0\"]\n1. e4 *", {"e2e4"}},
        {"another variant",
         "[Variant \"Chess960\"]\n1. e4 *",
         {"skip: variant \"Chess960\" is not standard chess"}},
        {"standard variant in any case",
         "[Variant \"STANDARD\"]\n1. e4 *\n[Variant \"chess\"]\n"
         "1. d4 *",
         {"e2e4", "d2d4"}},
        {"no moves", "[Event \"a\"]\n*\n", {"skip: has no moves"}},
        {"tags only at the end", "[Event \"a\"]\n", {"skip: has no moves"}},
        {"illegal move", "1. e4 e5 2. Ke3 *", {"skip: move 2.: \"Ke3\" is illegal"}},
        {"moves after an illegal one are not read",
         "1. e5 e4 2. Nf3 *",
         {"skip: move 1.: \"e5\" is illegal"}},
        {"junk in the moves", "1. e4 <> e5 *", {"skip: move 1...: \"<>\" is not a move"}},
        {"null move", "1. e4 -- 2. d4 *", {"skip: move 1...: \"--\" is not a move"}},
        {"control characters shown as ?",
         "1. e4 \x1b[2J e5 *",
         {"skip: move 1...: \"?\" is not a move"}},
        {"a long word is cut",
         "1. e4 " + std::string(100, 'x') + " *",
         {"skip: move 1...: \"" + std::string(40, 'x') + "...\" is not a move"}},
        {"nothing but words", "Hello, this is not PGN at all.", {}},
        {"empty", "", {}},
        {"binary bytes", std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16), {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const PgnGameEnd& g : readAll(c.Text))
            got.push_back(outcome(g));
        // Comparing whole lists also catches a game too many, such as one made up from the words
        // between two games.
        EXPECT_EQ(got, c.Outcomes) << c.Name;
    }
}

TEST(PgnReader, PiecesOfAnySizeReadAsTheWhole) {
    // A byte order mark split between pieces, whole or broken off, among them.
    const std::string texts[] = {sourceTreeFile("tests/pgn/hard_cases.pgn"),
                                 "\xEF\xBB\xBF"
                                 "c3 Nf6 *\n\nEh5g \0\0J",
                                 "\xEF\xBB"
                                 "1. e4 *",
                                 "\xEF\xBB", "\xEF\xBB\xBF"};
    for (const std::string& text : texts) {
        const std::vector<PgnGameEnd> whole = readAll(text);
        // Sizes 1 and 2 cut the three-byte mark at each possible place, and size 1 also cuts every
        // token between all its characters. The larger ones move the cuts to other places in the
        // text.
        for (size_t piece :
             {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{64}, size_t{4096}}) {
            const std::vector<PgnGameEnd> pieces = readAll(text, piece);
            ASSERT_EQ(pieces.size(), whole.size()) << piece << " " << text.substr(0, 20);
            for (size_t i = 0; i < whole.size(); ++i) {
                EXPECT_EQ(outcome(pieces[i]), outcome(whole[i])) << piece << " game " << i + 1;
                // An offset counts from the start of the whole text, so it must not depend on
                // where the pieces were cut.
                EXPECT_EQ(pieces[i].Offset, whole[i].Offset) << piece << " game " << i + 1;
            }
        }
    }
}

TEST(PgnReader, GamesBeginWhereTheirTextDoes) {
    const std::string text = "\xEF\xBB\xBF[Event \"a\"]\n1. e4 *\n\nwords\n  1. d4 *\n";
    const std::vector<PgnGameEnd> games = readAll(text);
    ASSERT_EQ(games.size(), 2u);
    // The byte order mark is three bytes long and is counted in the offsets.
    EXPECT_EQ(games[0].Offset, 3u);
    EXPECT_EQ(games[1].Offset, text.find("d4"));  // a game without tags begins at its first move
}

TEST(PgnReader, BoundsGiveUpAGameAndReadOnAtTheNextTag) {
    // A comment that never closes would swallow the file; the game is given up at its bound and
    // the reader picks up the next game that opens a line with a tag.
    const std::string runaway = "[Event \"a\"]\n1. e4 {" + std::string(kLargestGameBytes, 'x') +
                                "\n[Event \"b\"]\n1. d4 *\n";
    std::vector<std::string> got;
    // Pieces of 65536 bytes, so the bound has to be kept across many calls and not within one.
    for (const PgnGameEnd& g : readAll(runaway, 1 << 16))
        got.push_back(outcome(g));
    EXPECT_EQ(got, (std::vector<std::string>{"skip: is larger than 4 MB", "d2d4"}));

    // The same outside any game.
    const std::string comment =
        "{" + std::string(kLargestGameBytes + 10, 'x') + "\n[Event \"b\"]\n1. d4 *\n";
    got.clear();
    for (const PgnGameEnd& g : readAll(comment, 1 << 16))
        got.push_back(outcome(g));
    EXPECT_EQ(got, (std::vector<std::string>{"d2d4"}));

    // Both sides of the limit: a value one byte too long refuses its game, a value of exactly the
    // limit is kept whole. The refusal ends with that game, and the next tag starts a new one.
    const std::string longTag = "[Event \"" + std::string(kLongestTagValue + 1, 'x') +
                                "\"]\n1. e4 *\n[White \"" + std::string(kLongestTagValue, 'y') +
                                "\"]\n1. d4 *";
    const std::vector<PgnGameEnd> tags = readAll(longTag);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(outcome(tags[0]), "skip: tag Event is longer than 4096 bytes");
    ASSERT_TRUE(tags[1].Game.has_value());
    EXPECT_EQ(tags[1].Game->White, std::string(kLongestTagValue, 'y'));

    // Knights to and fro, past the most half-moves a game may have.
    std::string shuffle;
    // Each round adds four half-moves, and the extra round carries the total past the limit: for
    // 12000 that is 3001 rounds, or 12004 half-moves. The position repeats all the time, which the
    // reader does not take as the end of a game.
    for (int i = 0; i < kMostGamePlies / 4 + 1; ++i)
        shuffle += "Nf3 Nf6 Ng1 Ng8 ";
    const std::vector<PgnGameEnd> longGame = readAll(shuffle + "*");
    ASSERT_EQ(longGame.size(), 1u);
    EXPECT_EQ(outcome(longGame[0]), "skip: has more than 12000 half-moves");
}

// The fuzz target's seeds and what it found, each replayed as the target runs it.
TEST(PgnReaderFuzz, SeedsAndFindingsKeepTheirInvariants) {
    int seeds = 0;
    // The names pass through as UTF-8, with u8path here and u8string below. Since C++20 u8string
    // returns a std::u8string, so the std::string below needs C++17 rules.
    const std::filesystem::path folder =
        std::filesystem::u8path(sourceTreePath("tests/fuzz/seeds/pgn_reader"));
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().u8string();
        const std::string bytes = sourceTreeFile("tests/fuzz/seeds/pgn_reader/" + name);
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        // An empty text means that the case kept all its invariants; otherwise it says which one
        // failed, and the seed's name is printed with it.
        EXPECT_EQ(pgn_reader_case::runPgnReaderCase(data, bytes.size()), "") << name;
        ++seeds;
    }
    // An empty folder would otherwise pass without running a single case.
    EXPECT_GT(seeds, 0);
}

TEST(PgnTitles, TagValuesAsTitleTexts) {
    struct Case {
        const char* Value;
        const char* Text;
    };
    // A value made up only of question marks, dots or a dash stands for unknown and gives no
    // title, but "?Unknown" has letters and is kept as it is. The row with the lone byte FC is
    // Latin-1 and comes out as UTF-8.
    const Case texts[] = {
        {"Paul Morphy", "Paul Morphy"},
        {"  spaced  ", "spaced"},
        {"", ""},
        {"?", ""},
        {"??", ""},
        {"-", ""},
        {"????.??.??", ""},
        {"a\tb", "a b"},
        {"M\xFCller", "M\xC3\xBCller"},
        {"Réti", "Réti"},
        {"?Unknown", "?Unknown"},
    };
    for (const Case& c : texts)
        EXPECT_EQ(tagTitleText(c.Value), c.Text) << c.Value;

    // A year is exactly four digits before the first dot or the end of the text, once outer spaces
    // are gone. "858" and "18580" are therefore refused, not padded or cut.
    const Case years[] = {
        {"1858.??.??", "1858"}, {"2021.12.03", "2021"}, {"1858", "1858"}, {"????.??.??", ""},
        {"858.01.01", ""},      {"18580.1.1", ""},      {"", ""},         {" 1999.01.01", "1999"},
        {"19x9.01.01", ""},
    };
    for (const Case& c : years)
        EXPECT_EQ(yearOfDate(c.Value), c.Text) << c.Value;

    const Case places[] = {
        {"Paris, France", "Paris, France"},
        {"https://lichess.org/abc123", "lichess.org"},
        {"http://www.chess.com/game/live/1", "chess.com"},
        {"HTTPS://WWW.Example.ORG", "example.org"},
        {"https://user@lichess.org:443/x?y#z", "lichess.org"},
        {"https://192.168.0.1/game", ""},
        {"https://localhost/game", ""},
        {"https://", ""},
        {"https://[::1]/", ""},
        {"?", ""},
        {"Reykjavík, Iceland", "Reykjavík, Iceland"},
    };
    for (const Case& c : places)
        EXPECT_EQ(placeOfSite(c.Value), c.Text) << c.Value;

    // Only the four exact PGN results count; an empty text tells the caller to look elsewhere, as
    // with the marker at the end of the moves.
    const Case results[] = {{"1-0", "1-0"}, {"0-1", "0-1"}, {"1/2-1/2", "1/2-1/2"},
                            {"*", "*"},     {"?", ""},      {"1/2", ""},
                            {"draw", ""}};
    for (const Case& c : results)
        EXPECT_EQ(knownResult(c.Value), c.Text) << c.Value;

    // A missing or empty tag means standard chess. The value is compared as a whole, without
    // regard to case or outer spaces, so "Standard960" does not pass for its beginning.
    for (const char* standard : {"", "Standard", "standard", "CHESS", " Standard "})
        EXPECT_TRUE(isStandardVariant(standard)) << standard;
    for (const char* other : {"Chess960", "crazyhouse", "From Position", "Standard960"})
        EXPECT_FALSE(isStandardVariant(other)) << other;
}

}  // namespace
