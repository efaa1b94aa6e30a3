// The title's texts: capitals by Unicode case mapping the same on every platform, the meta line
// with its trimmed parts, and the players' split at the first " v ".
#include <gtest/gtest.h>

#include "chess/game.h"
#include "chess/library.h"
#include "title/title.h"
#include "title/title_text.h"

namespace {

// Follows a game's raw strings to the texts the title shows. Capitals, trimming and the split of
// the players are first checked alone on tables of input and expected output. The later tests set
// fields of one game state and check what is built from them: the meta line, then the texts for
// both players and the meta line together. Those texts, with a font number, finally go into the
// key string. Splitting and trimming must keep the case as typed, since capitals come on top of
// them.
TEST(TitleText, CapitalsFollowUnicodeCaseMapping) {
    struct Case {
        const char* text;
        const char* capitals;
    } cases[] = {
        {"Hans Moritz von Br\u00FChl", "HANS MORITZ VON BR\u00DCHL"},
        {"Fran\u00E7ois-Andr\u00E9 Philidor", "FRAN\u00C7OIS-ANDR\u00C9 PHILIDOR"},
        {"Reykjav\u00EDk, Iceland", "REYKJAV\u00CDK, ICELAND"},
        {"Cura\u00E7ao, Netherlands Antilles", "CURA\u00C7AO, NETHERLANDS ANTILLES"},
        {"Stra\u00DFe", "STRASSE"},                                                  // full mapping
        {"\u00FF \u00B5 \u00D7\u00F7 \u00BD", "\u0178 \u039C \u00D7\u00F7 \u00BD"},  // Latin-1
        {"\u0142\u00F3d\u017A \u0131 \u0149", "\u0141\u00D3D\u0179 I \u02BCN"},      // Latin Ext-A
        {"\u01C6 \u01C5 \u01F0 \u0180 \u01DD \u0292", "\u01C4 \u01C4 J\u030C \u0243 \u018E \u01B7"},
        {"\u1EC7 \u1E9E", "\u1EC6 \u1E9E"},  // Vietnamese
        {"\u03B1\u03B8\u03AE\u03BD\u03B1 \u03C2 \u0390",
         "\u0391\u0398\u0389\u039D\u0391 \u03A3 "
         "\u0399\u0308\u0301"},  // Greek
        {"\u043C\u043E\u0441\u043A\u0432\u0430 \u0451 \u0491 \u04CF",
         "\u041C\u041E\u0421\u041A\u0412\u0410 \u0401 \u0490 \u04C0"},  // Cyrillic
        {"1972 \u00B7 e2e4 \xF0\x9F\x98\x80", "1972 \u00B7 E2E4 \xF0\x9F\x98\x80"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(upperCaseUtf8(c.text), c.capitals) << c.text;
}

TEST(TitleText, CapitalsOfTheWholeLibraryAreCapitalsAlready) {
    // Upper-casing is idempotent on every text the library holds, and changes its length only
    // where a letter maps to several.
    for (int k = 0; k < historicalGames().size(); ++k) {
        // Both lists are read with the same index, so the places must run parallel to the games
        // and hold an entry for each of them.
        for (const char* text :
             {historicalGames()[k].White, historicalGames()[k].Black,
              historicalGamePlaces()[k].Event, historicalGamePlaces()[k].Location}) {
            const std::string once = upperCaseUtf8(text);
            // A second pass would alter a result that still holds a letter with a capital of its
            // own.
            EXPECT_EQ(upperCaseUtf8(once), once) << text;
        }
    }
}

TEST(TitleText, TrimsUnicodeWhiteSpace) {
    EXPECT_EQ(trimWhiteSpace("  Opera Game\t\r\n"), "Opera Game");
    // In UTF-8 these spaces take two or three bytes, so trimming has to recognise whole
    // characters, not single bytes.
    EXPECT_EQ(trimWhiteSpace("\u00A0\u2003Moscow\u3000"), "Moscow");
    EXPECT_EQ(trimWhiteSpace(" \t "), "");
    EXPECT_EQ(trimWhiteSpace("a  b"), "a  b");
}

TEST(TitleText, PlayersSplitAtTheFirstSeparator) {
    struct Case {
        const char* title;
        const char* white;
        const char* black;
    } cases[] = {
        {"Paul Morphy v Duke of Brunswick & Count Isouard", "Paul Morphy",
         "Duke of Brunswick & Count Isouard"},
        {"A v B v C", "A", "B v C"},
        {"Kasparov vs Deep Blue", "Kasparov vs Deep Blue", ""},
        {"Anonymous", "Anonymous", ""},
        {" v Black", "", "Black"},
        {"White v ", "White", ""},
    };
    // The separator needs a space on both sides of the letter, so "vs" does not split. Without a
    // separator the whole title goes to White and Black stays empty; a separator at either end
    // leaves that side empty.
    for (const Case& c : cases) {
        HistoricalPlayers p = splitHistoricalTitle(c.title);
        EXPECT_EQ(p.White, c.white) << c.title;
        EXPECT_EQ(p.Black, c.black) << c.title;
    }
}

// GoogleTest builds a new fixture for each test, so fields set in one test do not reach the other.
class TitleTexts : public ::testing::Test {
  protected:
    ChessGameState gameState;
};

TEST_F(TitleTexts, MetaLineJoinsTheTrimmedPartsInCapitals) {
    struct Case {
        const char* event;
        const char* location;
        const char* year;
        const char* line;
    } cases[] = {
        {"World Championship", "Reykjav\u00EDk, Iceland", "1972",
         "WORLD CHAMPIONSHIP \u00B7 REYKJAV\u00CDK, ICELAND \u00B7 1972"},
        {"", "Cura\u00E7ao, Netherlands Antilles", "1962",
         "CURA\u00C7AO, NETHERLANDS ANTILLES \u00B7 1962"},
        {"  Opera Game ", "", " 1858 ", "OPERA GAME \u00B7 1858"},
        {"", "", "1935", "1935"},
        {" ", "\t", "", ""},
        {"", "", "", ""},
        {"IBM Man vs Machine", "New York, USA", "", "IBM MAN VS MACHINE \u00B7 NEW YORK, USA"},
    };
    // The state lives on through the loop, so a row sets all three fields, empty ones too, or it
    // would inherit the previous row's text.
    for (const Case& c : cases) {
        gameState.HistoricalEvent = c.event;
        gameState.HistoricalLocation = c.location;
        gameState.HistoricalYear = c.year;
        // Parts left empty by trimming bring no separator: "  Opera Game ", "" and " 1858 " give
        // two parts and a single dot between them.
        EXPECT_EQ(historicalMetaLine(gameState), c.line) << c.event << "|" << c.location;
    }
}

TEST_F(TitleTexts, TextsAndKeyOfTheGameInPlay) {
    gameState.HistoricalTitle = "Paul Morphy v Duke of Brunswick & Count Isouard";
    gameState.HistoricalEvent = "Opera Game";
    gameState.HistoricalLocation = "Paris, France";
    gameState.HistoricalYear = "1858";
    HistoricalTitleTexts t = historicalTitleTexts(gameState);
    EXPECT_EQ(t.White, "PAUL MORPHY");
    EXPECT_EQ(t.Black, "DUKE OF BRUNSWICK & COUNT ISOUARD");
    EXPECT_EQ(t.Meta, "OPERA GAME \u00B7 PARIS, FRANCE \u00B7 1858");
    HistoricalTitleFontPack pack;
    pack.MainFont = 77;
    // The key joins White, Black, Meta and the font number with bars, so a change in one of these
    // texts or in the font gives a different key.
    EXPECT_EQ(historicalTitleKey(t, pack),
              "PAUL MORPHY|DUKE OF BRUNSWICK & COUNT ISOUARD|OPERA GAME \u00B7 PARIS, FRANCE "
              "\u00B7 1858|77");

    // With the title alone replaced, the next call must give new players, so the texts follow the
    // state as it is at the call.
    gameState.HistoricalTitle = "Anonymous";
    EXPECT_EQ(historicalTitleTexts(gameState).White, "ANONYMOUS");
    EXPECT_EQ(historicalTitleTexts(gameState).Black, "");
}

}  // namespace
