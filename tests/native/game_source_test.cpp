// Sources of a user's games: a file or a folder's .pgn files, the problems a user is told about,
// the scan's bounded steps, games read back from their places, the deal of a growing source
// and the check a user runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "chess/game_check.h"
#include "chess/game_source.h"
#include "tests/helpers/source_tree.h"
#include "tests/helpers/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Writes small .pgn files into a temporary folder, scans them to the end, and compares the places,
// the ended games and the one-line summary with fixed expectations. The places a scan finds are
// then handed to readGameAt, which must give the same games back until the file under them is
// altered or removed. The check's output is compared as whole text. The deal tests need no files:
// they draw indices from a count and a seeded random source. The text below is shared input
// holding one game that ends in mate and one that stops at an illegal second move.
const char* const kTwoGames =
    "[Event \"first\"]\n[White \"Anna\"]\n[Black \"Ben\"]\n[Date \"1999.??.??\"]\n\n"
    "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n\n"
    "[Event \"second\"]\n\n1. e4 e5 2. Ke3 *\n";

// Passing a list also tells beginGameSourceScan that ended games are wanted, so the begin call and
// the continue calls agree on it. The loop body is empty because continueGameSourceScan does the
// work and returns true once the scan is over.
GameSourceScan scanned(const std::string& path, std::vector<SourceGame>* ended = nullptr) {
    GameSourceScan scan = beginGameSourceScan(path, ended != nullptr);
    while (!continueGameSourceScan(scan, kScanChunkBytes, ended)) {
    }
    return scan;
}

// Returns the complete text, final newline included, and passes the check's return value out
// through playable when the caller asks for it.
std::string checkOf(const std::string& path, bool* playable = nullptr) {
    std::ostringstream out;
    const bool any = writeGameSourceCheck(path, out);
    if (playable) *playable = any;
    return out.str();
}

TEST(GameSource, AFolderReadsItsPgnFilesByNameAndNothingElse) {
    TempFolder folder;
    folder.write("b.pgn", kTwoGames);
    folder.write("A.PGN", "1. d4 d5 *\n");
    folder.write("notes.txt", "1. c4 *\n");
    folder.write("inner/c.pgn", "1. c4 *\n");       // not read: folders inside are not entered
    folder.write("folder.pgn/d.pgn", "1. c4 *\n");  // a folder named .pgn is no file
    // Holds playable and skipped games alike, in reading order across files: index 0 is the game
    // in A.PGN, 1 and 2 are the two in b.pgn. Playable has no entry for the skipped one, so the
    // indices of the two lists can differ.
    std::vector<SourceGame> ended;
    const GameSourceScan scan = scanned(folder.path(), &ended);
    EXPECT_TRUE(scan.Problem.empty()) << scan.Problem;
    ASSERT_EQ(scan.Files.size(), 2u);
    EXPECT_EQ(fs::u8path(scan.Files[0]).filename(), "A.PGN");
    EXPECT_EQ(fs::u8path(scan.Files[1]).filename(), "b.pgn");
    ASSERT_EQ(scan.Playable.size(), 2u);
    EXPECT_EQ(scan.Playable[0].File, 0u);
    EXPECT_EQ(scan.Playable[1].File, 1u);
    EXPECT_EQ(scan.Playable[1].Offset, 0u);
    EXPECT_EQ(scan.Skipped, 1);
    // In this folder scan the summary names the file as well as the game; for a single chosen file
    // it says just "game 2", as the check test below shows.
    EXPECT_EQ(gameSourceSummary(scan),
              "2 games, 1 skipped: b.pgn, game 2: move 2.: \"Ke3\" is "
              "illegal");
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_EQ(ended[1].Label, "b.pgn, game 1");
    EXPECT_EQ(ended[1].Game->White, "Anna");
    EXPECT_TRUE(ended[1].Game->Mate);
    EXPECT_EQ(ended[2].Reason, "move 2.: \"Ke3\" is illegal");
}

TEST(GameSource, ProblemsAreToldInWords) {
    TempFolder folder;
    // Gives the folder a file that is not .pgn, so that it exists and still has no games to offer.
    folder.write("empty/readme.txt", "hello");
    struct Case {
        const char* Name;
        std::string Path;
        std::string Summary;
    };
    // The files are written while this array is being initialised, in order, so the last entry can
    // point at folder "b" because an earlier entry created it. The binary and UTF-16 texts carry
    // explicit lengths, 12 and 6, since a plain C string would end at the first zero byte. Where
    // several games are skipped, the summary quotes the reason of the first.
    const Case cases[] = {
        {"nothing chosen", "", "no file or folder chosen"},
        {"missing path", folder.path("missing.pgn"),
         "\"" + folder.path("missing.pgn") + "\" does not exist"},
        {"folder without games", folder.path("empty"),
         "no .pgn files in \"" + folder.path("empty") + "\""},
        {"empty file", folder.write("e/empty.pgn", ""), "no games: no games in \"empty.pgn\""},
        {"words only", folder.write("w/words.pgn", "Dear club,\nthe games follow soon.\n"),
         "no games: no games in \"words.pgn\""},
        {"binary file", folder.write("b/image.pgn", std::string("\x89PNG\r\n\x1a\n\0\0\0\r", 12)),
         "no games: \"image.pgn\" is not a text file"},
        {"UTF-16 text", folder.write("u/utf16.pgn", std::string("\xFF\xFE[\0E\0", 6)),
         "no games: \"utf16.pgn\" is not a text file"},
        {"one game", folder.write("o/one.pgn", "1. e4 *"), "1 game"},
        {"every game skipped",
         folder.write("s/skips.pgn", "1. e5 *\n[Variant \"Atomic\"]\n1. e4 *"),
         "0 games, 2 skipped: game 1: move 1.: \"e5\" is illegal"},
        {"file of a folder that cannot be used", folder.path("b"),
         "no games: \"image.pgn\" is not a text file"},
    };
    for (const Case& c : cases) {
        const GameSourceScan scan = scanned(c.Path);
        EXPECT_EQ(gameSourceSummary(scan), c.Summary) << c.Name;
        // Sources that could not be read must finish as well, or a caller stepping through the
        // scan would wait forever.
        EXPECT_TRUE(scan.Done) << c.Name;
    }
}

TEST(GameSource, AScanDoesABoundedAmountOfWorkPerCall) {
    TempFolder folder;
    const std::string library = sourceTreeFile("data/historical_games.pgn");
    const std::string path = folder.write("three.pgn", library + library + library);
    const GameSourceScan whole = scanned(path);

    GameSourceScan steps = beginGameSourceScan(path);
    int calls = 0;
    uint64_t before = 0;
    // A budget of one byte must still make progress, otherwise this loop would not end.
    while (!continueGameSourceScan(steps, 1)) {
        ++calls;
        // Each call reads one chunk: what a frame can afford, whatever the file's size.
        EXPECT_LE(steps.Reader.Offset - before, kScanChunkBytes);
        // The difference above is unsigned, so an offset that moved backwards would wrap to a huge
        // number and fail the bound too.
        before = steps.Reader.Offset;
    }
    // The call that finishes the scan is not counted, so the bound is rounded down: a file of 2.5
    // chunks takes at least three calls, of which two are counted.
    EXPECT_GE(calls, static_cast<int>(library.size() * 3 / kScanChunkBytes));
    ASSERT_EQ(steps.Playable.size(), 600u);
    ASSERT_EQ(steps.Playable.size(), whole.Playable.size());
    // The places must not depend on how the work was split into calls.
    for (size_t i = 0; i < whole.Playable.size(); ++i)
        EXPECT_EQ(steps.Playable[i].Offset, whole.Playable[i].Offset);
    EXPECT_EQ(gameSourceSummary(steps), "600 games");
}

TEST(GameSource, GamesAreReadBackFromTheirPlaces) {
    TempFolder folder;
    folder.write("1.pgn", sourceTreeFile("tests/pgn/hard_cases.pgn"));
    folder.write("2.pgn", sourceTreeFile("data/historical_games.pgn"));
    std::vector<SourceGame> ended;
    const GameSourceScan scan = scanned(folder.path(), &ended);
    // The historical library gives 200 games, a third of the 600 above, so the hard cases supply
    // the other 20.
    ASSERT_EQ(scan.Playable.size(), 220u);
    // Moves on only for ended entries that hold a game. Advancing it for a skipped entry would
    // pair every later game with the wrong place.
    size_t next = 0;
    for (const SourceGame& g : ended) {
        if (!g.Game) continue;
        SCOPED_TRACE(g.Label);
        const GameLocation where = scan.Playable[next++];
        EXPECT_EQ(where.File, g.Where.File);
        EXPECT_EQ(where.Offset, g.Where.Offset);
        std::string problem;
        const std::optional<PlayableGame> back = readGameAt(scan.Files, where, &problem);
        ASSERT_TRUE(back.has_value()) << problem;
        EXPECT_EQ(back->Moves, g.Game->Moves);
        EXPECT_EQ(back->White, g.Game->White);
        EXPECT_EQ(back->Result, g.Game->Result);
        EXPECT_EQ(back->Mate, g.Game->Mate);
    }

    std::string problem;
    // Only files 0 and 1 exist, so there is no file name to put into the message.
    EXPECT_FALSE(readGameAt(scan.Files, {7, 0}, &problem).has_value());
    EXPECT_EQ(problem, "no such game");
    // An offset of 2^40 lies far beyond the end of the file, which is reported as a change and not
    // as a missing game.
    EXPECT_FALSE(readGameAt(scan.Files, {0, uint64_t{1} << 40}, &problem).has_value());
    EXPECT_EQ(problem, "\"1.pgn\" has changed");
    // The user edits the file after the scan: a place that no longer begins a playable game.
    folder.write("2.pgn", "[Event \"new\"]\n1. e4 e5 2. Ke3 *\n" + std::string(400, ' '));
    EXPECT_FALSE(readGameAt(scan.Files, scan.Playable.back(), &problem).has_value());
    EXPECT_EQ(problem, "\"2.pgn\" has changed");
    // Offset 0 still begins a game in the new text, so the answer is that game's own problem
    // instead of "has changed".
    EXPECT_FALSE(readGameAt(scan.Files, {1, 0}, &problem).has_value());
    EXPECT_EQ(problem, "move 2.: \"Ke3\" is illegal");
    fs::remove(folder.path("2.pgn"));
    EXPECT_FALSE(readGameAt(scan.Files, {1, 0}, &problem).has_value());
    EXPECT_EQ(problem, "cannot read \"2.pgn\"");
}

// Three of the first four indices are dealt, which leaves one. Growing to ten adds six, so exactly
// seven more draws must succeed without a repeat.
TEST(GameDeal, EveryGameFoundOnceWhileTheSourceGrows) {
    RandomSource random(42);
    GameDeal deal;
    std::set<uint32_t> dealt;
    for (int i = 0; i < 3; ++i) {
        const std::optional<uint32_t> k = dealNextGame(deal, 4, random);
        ASSERT_TRUE(k.has_value());
        EXPECT_LT(*k, 4u);
        EXPECT_TRUE(dealt.insert(*k).second);
    }
    // More games are found: they join the ones still to come.
    for (int i = 0; i < 7; ++i) {
        const std::optional<uint32_t> k = dealNextGame(deal, 10, random);
        ASSERT_TRUE(k.has_value());
        EXPECT_TRUE(dealt.insert(*k).second);
    }
    EXPECT_EQ(dealt.size(), 10u);
    EXPECT_FALSE(dealNextGame(deal, 10, random).has_value());
    // Index 10 is the only one not yet dealt, so the draw has a single possible result.
    EXPECT_EQ(*dealNextGame(deal, 11, random), 10u);
    // A count below what was already dealt gives nothing and must not restart the deal: the next
    // call, with 11 again, still finds every game used.
    EXPECT_FALSE(dealNextGame(deal, 0, random).has_value());
    EXPECT_FALSE(dealNextGame(deal, 11, random).has_value());
}

TEST(GameDeal, EachGameIsAsLikelyToComeFirst) {
    constexpr int kGames = 8;
    constexpr int kDeals = 8000;
    int first[kGames] = {};
    for (int seed = 0; seed < kDeals; ++seed) {
        RandomSource random(seed);
        GameDeal deal;
        // A new deal for each seed means only first draws are counted. The tolerance is 150 either
        // way, so each count must lie between 850 and 1150.
        ++first[*dealNextGame(deal, kGames, random)];
    }
    // 1000 expected each; a fair draw stays well within 15 %, for these fixed seeds always.
    for (int k = 0; k < kGames; ++k)
        EXPECT_NEAR(first[k], kDeals / kGames, kDeals / kGames * 0.15) << k;
}

TEST(GameCheck, ListsEveryGameThenTheSummary) {
    TempFolder folder;
    bool playable = false;
    EXPECT_EQ(checkOf(folder.write("two.pgn", kTwoGames), &playable),
              "game 1: Anna v Ben, 1999, 1-0, mate: e2e4 e7e5 d1h5 b8c6 f1c4 g8f6 h5f7\n"
              "game 2 skipped: move 2.: \"Ke3\" is illegal\n"
              "1 game, 1 skipped: game 2: move 2.: \"Ke3\" is illegal\n");
    EXPECT_TRUE(playable);
    // Missing names are shown as "?", while a missing date is left out altogether.
    EXPECT_EQ(checkOf(folder.write("draw.pgn", "1. e4 e5 1/2-1/2"), &playable),
              "game 1: ? v ?, 1/2-1/2: e2e4 e7e5\n1 game\n");
    // The file's problem appears twice, once in the listing and once inside the summary.
    EXPECT_EQ(checkOf(folder.write("empty.pgn", ""), &playable),
              "no games in \"empty.pgn\"\nno games: no games in \"empty.pgn\"\n");
    EXPECT_FALSE(playable);
    // A path that does not exist yields a single line, with no "no games:" in front.
    EXPECT_EQ(checkOf(folder.path("none.pgn"), &playable),
              "\"" + folder.path("none.pgn") + "\" does not exist\n");
    EXPECT_FALSE(playable);
}

}  // namespace
