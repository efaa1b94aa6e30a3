// The games a run deals: the famous games alone as ever, a user's PGN source, both dealt
// together, each game once; the famous games standing in while a source is being read and
// playing instead of one that holds no game or cannot be read; games read back that no longer
// play passed over, and a source whose files have changed given up.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "chess/game_library.h"
#include "chess/library.h"
#include "tests/helpers/temp_folder.h"

namespace {

constexpr uint64_t kSeed = 20240611;
constexpr uint64_t kWholeSource = uint64_t{1} << 30;

// Three short games of the user's, told apart by their White player.
std::string threeGames() {
    std::string text;
    for (const char* white : {"Anna", "Boris", "Chen"}) {
        text += std::string("[White \"") + white + "\"]\n[Black \"Zoë\"]\n[Result \"1-0\"]\n\n" +
                "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n\n";
    }
    return text;
}

Settings gamesFrom(GameSource source, const std::string& path) {
    Settings s = defaultSettings();
    s.GameSource = source;
    s.GamesPath = path;
    return s;
}

// A game told apart from every other: its players, its year and its moves.
std::string keyOf(const PlayableGame& game) {
    std::string key = game.White + " v " + game.Black + " " + game.Year + ":";
    for (const std::string& move : game.Moves)
        key += " " + move;
    return key;
}

// Deals until nothing is left, counting each game; the library is read to its end first.
std::map<std::string, int> dealAll(GameLibrary& library, RandomSource& random) {
    continueGameLibraryScan(library, kWholeSource);
    std::map<std::string, int> dealt;
    while (std::optional<PlayableGame> game = dealLibraryGame(library, random))
        ++dealt[keyOf(*game)];
    EXPECT_FALSE(libraryGamesRemaining(library));
    return dealt;
}

bool isFamous(const std::string& key) {
    return key.find("Zoë") == std::string::npos;
}

int countWhere(const std::map<std::string, int>& dealt, bool famous) {
    int n = 0;
    for (const auto& [key, times] : dealt) {
        EXPECT_EQ(times, 1) << key << " was dealt more than once";
        if (isFamous(key) == famous) ++n;
    }
    return n;
}

TEST(GameLibrary, TheFamousGamesAloneAreDealtAsEver) {
    RandomSource random(kSeed);
    RandomSource reference(kSeed);
    GameLibrary library = openGameLibrary(defaultSettings());
    HistoricalDeal deal;
    for (int i = 0; i < historicalGames().size(); ++i) {
        const std::optional<PlayableGame> game = dealLibraryGame(library, random);
        const int k = nextHistoricalGameIndex(deal, reference).value();
        ASSERT_TRUE(game.has_value());
        EXPECT_EQ(game->White, historicalGames()[k].White);
        EXPECT_EQ(game->Place, historicalGamePlaces()[k].Location);
        EXPECT_EQ(game->Moves.size(), static_cast<size_t>(historicalGames()[k].Moves.size()));
    }
    EXPECT_FALSE(dealLibraryGame(library, random).has_value());
    EXPECT_FALSE(libraryGamesRemaining(library));
    EXPECT_FALSE(takeGameLibraryNotice(library).has_value());
}

TEST(GameLibrary, EachGameOfTheChosenSourceOnce) {
    TempFolder folder;
    const std::string file = folder.write("mine.pgn", threeGames());
    struct Case {
        const char* what;
        GameSource source;
        std::string path;
        int famous;
        int mine;
    } cases[] = {
        {"my games, a file", GameSource::Mine, file, 0, 3},
        {"my games, a folder", GameSource::Mine, folder.path(), 0, 3},
        {"both", GameSource::Both, file, historicalGames().size(), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RandomSource random(kSeed);
        GameLibrary library = openGameLibrary(gamesFrom(c.source, c.path));
        const std::map<std::string, int> dealt = dealAll(library, random);
        EXPECT_EQ(countWhere(dealt, true), c.famous);
        EXPECT_EQ(countWhere(dealt, false), c.mine);
        EXPECT_FALSE(takeGameLibraryNotice(library).has_value());
    }
}

// A source without a playable game leaves the famous games to play, and the user is told why.
TEST(GameLibrary, FamousGamesPlayInsteadOfASourceWithoutGames) {
    TempFolder folder;
    struct Case {
        const char* what;
        GameSource source;
        std::string path;
        const char* because;
        int famous;
    } cases[] = {
        {"no path", GameSource::Mine, "", "no file or folder chosen", 200},
        {"a missing file", GameSource::Mine, folder.path("gone.pgn"), "does not exist", 200},
        {"an empty file", GameSource::Mine, folder.write("empty.pgn", ""), "no games", 200},
        {"a binary file", GameSource::Mine,
         folder.write("x.pgn", std::string("\x7f"
                                           "ELF\0\1",
                                           6)),
         "is not a text file", 200},
        {"only illegal games", GameSource::Mine,
         folder.write("bad.pgn", "1. e5 *\n\n1. Ke2 Ke7 2. Kd3 Qxh1 *\n"), "2 skipped", 200},
        {"a folder without .pgn files", GameSource::Mine, folder.path("sub"), "no .pgn files", 200},
        {"both, a missing file", GameSource::Both, folder.path("gone.pgn"), "does not exist", 200},
    };
    folder.write("sub/readme.txt", "not games");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RandomSource random(kSeed);
        GameLibrary library = openGameLibrary(gamesFrom(c.source, c.path));
        const std::map<std::string, int> dealt = dealAll(library, random);
        EXPECT_EQ(countWhere(dealt, true), c.famous);
        EXPECT_EQ(countWhere(dealt, false), 0);
        const std::optional<std::string> notice = takeGameLibraryNotice(library);
        ASSERT_TRUE(notice.has_value());
        EXPECT_NE(notice->find(c.because), std::string::npos) << *notice;
        EXPECT_NE(notice->find("famous games play"), std::string::npos) << *notice;
        EXPECT_FALSE(takeGameLibraryNotice(library).has_value()) << "told once";
    }
}

// While a large source is read a slice at a time, the famous games stand in until its first
// playable game is found; the famous games already shown are not shown again.
TEST(GameLibrary, FamousGamesStandInWhileTheSourceIsRead) {
    TempFolder folder;
    // 200 KB of comment before the user's games: found only after several slices.
    const std::string path =
        folder.write("late.pgn", "{" + std::string(200 * 1024, 'x') + "}\n" + threeGames());
    RandomSource random(kSeed);
    GameLibrary library = openGameLibrary(gamesFrom(GameSource::Mine, path));
    continueGameLibraryScan(library, 16 * 1024);
    ASSERT_TRUE(gameLibraryScanning(library));
    EXPECT_TRUE(libraryGamesRemaining(library));
    const std::optional<PlayableGame> standIn = dealLibraryGame(library, random);
    ASSERT_TRUE(standIn.has_value());
    EXPECT_TRUE(isFamous(keyOf(*standIn)));
    std::map<std::string, int> dealt = dealAll(library, random);
    EXPECT_EQ(countWhere(dealt, false), 3);
    EXPECT_EQ(countWhere(dealt, true), 0);
}

TEST(GameLibrary, GamesThatNoLongerReadBackArePassedOver) {
    TempFolder folder;
    const std::string path = folder.write("mine.pgn", threeGames());
    RandomSource random(kSeed);
    GameLibrary library = openGameLibrary(gamesFrom(GameSource::Mine, path));
    continueGameLibraryScan(library, kWholeSource);
    ASSERT_EQ(library.Scan->Playable.size(), 3u);
    // The second game's text becomes an illegal one of the same length: its place no longer
    // holds a playable game, the others still do.
    std::string changed = threeGames();
    const size_t second = changed.find("Boris");
    changed.replace(changed.find("Qh5", second), 3, "Qh6");
    folder.write("mine.pgn", changed);
    const std::map<std::string, int> dealt = dealAll(library, random);
    EXPECT_EQ(dealt.size(), 2u);
    for (const auto& [key, times] : dealt)
        EXPECT_EQ(key.find("Boris"), std::string::npos);
    EXPECT_FALSE(takeGameLibraryNotice(library).has_value());
}

TEST(GameLibrary, ASourceWhoseFilesHaveGoneIsGivenUp) {
    for (GameSource source : {GameSource::Mine, GameSource::Both}) {
        SCOPED_TRACE(static_cast<int>(source));
        TempFolder folder;
        std::string many;
        for (int i = 0; i < 2 * kMostFailedReadBacks; ++i)
            many += threeGames();
        const std::string path = folder.write("mine.pgn", many);
        RandomSource random(kSeed);
        GameLibrary library = openGameLibrary(gamesFrom(source, path));
        continueGameLibraryScan(library, kWholeSource);
        std::filesystem::remove(path);
        const std::map<std::string, int> dealt = dealAll(library, random);
        EXPECT_EQ(countWhere(dealt, false), 0);
        EXPECT_EQ(countWhere(dealt, true), historicalGames().size());
        const std::optional<std::string> notice = takeGameLibraryNotice(library);
        ASSERT_TRUE(notice.has_value());
        EXPECT_NE(notice->find("cannot read"), std::string::npos) << *notice;
    }
}

}  // namespace
