// The titles drawn with FreeType: fonts sized from the drawable's height like GDI fonts, the
// single-line raster's measured cell plus its 3-pixel margin, the players' line with its small
// "v" on the names' baseline, coverage in alpha with rows from the bottom, and the caches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "title/title_fonts.h"
#include "title/title_fonts_linux.h"
#include "title/title_raster.h"

namespace {

struct InkBox {
    int Left = -1, Right = -1;  // columns, inclusive
    int Low = -1, High = -1;    // rows from the bottom, inclusive
    int Peak = 0;               // the largest coverage
};

// The box of the pixels whose coverage is above the threshold, within columns [from, to).
InkBox inkOf(const HistoricalTextRaster& r, int from = 0, int to = -1, int threshold = 40) {
    InkBox box;
    if (to < 0) to = r.W;
    for (int y = 0; y < r.H; ++y) {
        for (int x = from; x < to; ++x) {
            const int a = r.Pixels[(static_cast<size_t>(y) * r.W + x) * 4 + 3];
            box.Peak = std::max(box.Peak, a);
            if (a <= threshold) continue;
            if (box.Left < 0 || x < box.Left) box.Left = x;
            box.Right = std::max(box.Right, x);
            if (box.Low < 0 || y < box.Low) box.Low = y;
            box.High = std::max(box.High, y);
        }
    }
    return box;
}

// Rows of ink of a capital: 0.7 of the character height, grown by the synthetic bold's 24th.
double capitalRows(int characterHeight) {
    return (0.7 + 1.0 / 24) * characterHeight;
}

// GDI's cell of the built-in face (Windows ascent 950, descent 350 per 1000 units).
int cellHeight(int characterHeight) {
    return static_cast<int>(std::lround(0.95 * characterHeight) +
                            std::lround(0.35 * characterHeight));
}

class TitleFreeType : public ::testing::Test {
  protected:
    void SetUp() override { open(720); }
    void TearDown() override { close(); }

    void open(int drawableHeight) {
        fonts.Text = freeTypeTitleText();
        fonts.DrawableHeight = drawableHeight;
        initHistoricalFont(fonts);
    }
    void close() {
        cache.clear();  // its rasters were made with the fonts about to go
        cleanupHistoricalFonts(fonts);
        removeEmbeddedBebasFont(fonts);
        fonts.DrawableHeight = 0;
    }
    const HistoricalTitleFontPack& pack() const { return fonts.Packs.front(); }

    TitleFonts fonts;
    HistoricalRasterCache cache;
};

TEST_F(TitleFreeType, FontsFollowTheDrawableHeight) {
    for (int height : {1080, 720, 600, 300, 2160}) {
        close();
        open(height);
        ASSERT_EQ(fonts.Packs.size(), 1u) << height;
        const HistoricalFontHeights want = historicalFontHeights(height);
        EXPECT_EQ(pack().MainHeight, want.Main) << height;
        EXPECT_EQ(pack().VHeight, want.V) << height;
        EXPECT_EQ(pack().MetaHeight, want.Meta) << height;
        EXPECT_TRUE(isTitleFont(fonts, pack().MainFont));
        EXPECT_TRUE(isTitleFont(fonts, pack().VFont));
        EXPECT_TRUE(isTitleFont(fonts, pack().MetaFont));
        EXPECT_NE(pack().MainFont, pack().VFont);
        // A capital takes most of the character height, as in GDI's text of the same face.
        const int capital = historicalTextWidth(fonts, "M", pack().MainFont, pack().MainHeight);
        EXPECT_GT(capital, pack().MainHeight / 4) << height;
        EXPECT_LT(capital, pack().MainHeight) << height;
    }
}

TEST_F(TitleFreeType, NoDrawableNoFonts) {
    close();
    initHistoricalFont(fonts);  // the drawable's height is 0: nothing to size the fonts for
    EXPECT_TRUE(fonts.Packs.empty());
    EXPECT_EQ(createHistoricalFontBitmaps(fonts, kHistoricalTitleFace, 700, 30),
              0u);  // not installed
    installEmbeddedBebasFont(fonts);
    EXPECT_NE(fonts.EmbeddedFontResource, 0u);
    EXPECT_EQ(createHistoricalFontBitmaps(fonts, kHistoricalTitleFace, 700, 0), 0u);
    const uintptr_t font = createHistoricalFontBitmaps(fonts, kHistoricalTitleFace, 700, 30);
    EXPECT_TRUE(isTitleFont(fonts, font));
    removeEmbeddedBebasFont(fonts);  // takes every face made with it along
    EXPECT_FALSE(isTitleFont(fonts, font));
    EXPECT_EQ(makeHistoricalTextRaster(fonts, cache, "TAL", font, 1, 1, 1), nullptr);
}

TEST_F(TitleFreeType, WidthsAddUpPerGlyph) {
    const uintptr_t main = pack().MainFont;
    const int h = pack().MainHeight;
    const int tal = historicalTextWidth(fonts, "TAL", main, h);
    EXPECT_EQ(tal, historicalTextWidth(fonts, "T", main, h) +
                       historicalTextWidth(fonts, "A", main, h) +
                       historicalTextWidth(fonts, "L", main, h));  // no kerning, as in TextOut
    EXPECT_GT(historicalTextWidth(fonts, "BOTVINNIK", main, h), tal);
    EXPECT_LT(historicalTextWidth(fonts, "v", pack().VFont, pack().VHeight),
              historicalTextWidth(fonts, "v", main, h));
    EXPECT_EQ(historicalTextWidth(fonts, "", main, h), 0);
    EXPECT_EQ(historicalTextWidth(fonts, std::string("A\0B", 3), main, h), 0);
    EXPECT_EQ(historicalTextWidth(fonts, "TAL", 4242, h), estimatedHistoricalTextWidth("TAL", h));
}

TEST_F(TitleFreeType, SingleLineIsTheCellWithAThreePixelMargin) {
    struct Case {
        const char* text;
        int height;
    } cases[] = {{"T", 22},
                 {"WORLD CHAMPIONSHIP \xC2\xB7 MOSCOW \xC2\xB7 1963", 22},
                 {"I", 15},
                 {"OPERA GAME", 36}};
    for (const Case& c : cases) {
        const uintptr_t font =
            createHistoricalFontBitmaps(fonts, kHistoricalTitleFace, 700, c.height);
        SharedTextRaster r = makeHistoricalTextRaster(fonts, cache, c.text, font, kTitleMetaGrey,
                                                      kTitleMetaGrey, kTitleMetaGrey);
        ASSERT_NE(r, nullptr) << c.text;
        EXPECT_EQ(r->W, historicalTextWidth(fonts, c.text, font, c.height) + 6) << c.text;
        EXPECT_EQ(r->H, cellHeight(c.height) + 6) << c.text;
        ASSERT_EQ(r->Pixels.size(), static_cast<size_t>(r->W) * r->H * 4);

        // Every pixel carries the colour; the ink lies inside the margin, standing on the
        // baseline an ascent below the cell's top, and reaches full coverage in the stems.
        for (size_t i = 0; i < r->Pixels.size(); i += 4) {
            ASSERT_EQ(r->Pixels[i], 122);
            ASSERT_EQ(r->Pixels[i + 2], 122);
        }
        const InkBox ink = inkOf(*r);
        const int baselineFromTop = 3 + static_cast<int>(std::lround(0.95 * c.height));
        EXPECT_EQ(ink.Peak, 255) << c.text;
        EXPECT_GE(ink.Left, 3) << c.text;
        EXPECT_LE(ink.Right, r->W - 4) << c.text;
        EXPECT_EQ(ink.Low, r->H - baselineFromTop) << c.text;  // the row just above the baseline
        EXPECT_NEAR(ink.High - ink.Low + 1, capitalRows(c.height), 1.5) << c.text;
    }
}

TEST_F(TitleFreeType, AccentedCapitalsHaveTheirOwnGlyphs) {
    const uintptr_t font = pack().MetaFont;
    SharedTextRaster plain = makeHistoricalTextRaster(fonts, cache, "REYKJAVIK", font, 1, 1, 1);
    SharedTextRaster accented =
        makeHistoricalTextRaster(fonts, cache, "REYKJAV\xC3\x8DK", font, 1, 1, 1);
    ASSERT_TRUE(plain && accented);
    EXPECT_EQ(plain->W, accented->W);                      // same advance for I and Í
    EXPECT_GT(inkOf(*accented).High, inkOf(*plain).High);  // the acute stands above the capitals
}

TEST_F(TitleFreeType, LettersTheFaceLacksComeFromASystemFace) {
    // U+0378 is no letter at all, so every face draws it as its missing-glyph box; each of the
    // others (Cyrillic, Greek, Chinese) has a glyph of its own in a system face.
    const uintptr_t font = pack().MainFont;
    const char* const texts[] = {"\u0378", "\u0416", "\u042F", "\u03A9",
                                 "\u0394", "\u738B", "\u674E"};
    std::vector<SharedTextRaster> rasters;
    for (const char* text : texts) {
        rasters.push_back(makeHistoricalTextRaster(fonts, cache, text, font, 1, 1, 1));
        ASSERT_TRUE(rasters.back()) << text;
    }
    for (size_t i = 0; i < rasters.size(); ++i) {
        for (size_t j = i + 1; j < rasters.size(); ++j) {
            EXPECT_FALSE(rasters[i]->W == rasters[j]->W && rasters[i]->Pixels == rasters[j]->Pixels)
                << texts[i] << " and " << texts[j] << " look alike";
        }
    }
    // On the names' baseline, no taller than a capital of the title face and its accent. The
    // ideographs (the last two) sit a little lower, on their own baseline, as in any face.
    const InkBox latin = inkOf(*makeHistoricalTextRaster(fonts, cache, "Z", font, 1, 1, 1));
    const int capital = latin.High - latin.Low;
    for (size_t i = 1; i < rasters.size(); ++i) {
        const InkBox box = inkOf(*rasters[i]);
        const bool ideograph = i + 2 >= rasters.size();
        EXPECT_NEAR(box.Low, latin.Low, ideograph ? capital / 4 : 2) << texts[i];
        EXPECT_LE(box.High - box.Low, capital * 5 / 4) << texts[i];
    }
}

TEST_F(TitleFreeType, AWordWithALetterTheFaceLacksIsSetWhollyInTheFallbackFace) {
    // The title face has a Delta but no Alpha: beside an Alpha the Delta comes from the Alpha's
    // face, alone it keeps its own, and a space parts the words.
    const uintptr_t main = pack().MainFont;
    const int h = pack().MainHeight;
    const auto width = [&](const char* text) { return historicalTextWidth(fonts, text, main, h); };
    const char* alpha = "\u0391";
    const char* delta = "\u0394";
    EXPECT_NE(width("\u0391\u0394") - width(alpha), width(delta));
    EXPECT_EQ(width("\u0391 \u0394"), width(alpha) + width(" ") + width(delta));
    EXPECT_EQ(width("TAL \u0391"), width("TAL") + width(" ") + width(alpha));
}

TEST_F(TitleFreeType, RastersAreCachedByTextFontAndColour) {
    const uintptr_t font = pack().MetaFont;
    SharedTextRaster first = makeHistoricalTextRaster(fonts, cache, "1972", font, 0.5, 0.5, 0.5);
    SharedTextRaster again = makeHistoricalTextRaster(fonts, cache, "1972", font, 0.5, 0.5, 0.5);
    SharedTextRaster white = makeHistoricalTextRaster(fonts, cache, "1972", font, 1, 1, 1);
    ASSERT_TRUE(first && white);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, white);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(makeHistoricalTextRaster(fonts, cache, "", font, 1, 1, 1), nullptr);
    EXPECT_EQ(makeHistoricalTextRaster(fonts, cache, "1972", 0, 1, 1, 1), nullptr);
    EXPECT_EQ(makeHistoricalTextRaster(fonts, cache,
                                       std::string("19\0"
                                                   "72",
                                                   5),
                                       font, 1, 1, 1),
              nullptr);
}

TEST_F(TitleFreeType, PlayersLineStandsOnOneBaselineWithTheSmallVBetween) {
    for (int height : {720, 1080, 300}) {
        close();
        open(height);
        const HistoricalTitleFontPack& p = pack();
        const HistoricalTitleWidths widths = historicalTitleWidths(fonts, p, "TAL", "KHALIFMAN");
        std::optional<HistoricalTextRaster> line =
            makeHistoricalMainLineRaster(fonts, "TAL", "KHALIFMAN", p);
        ASSERT_TRUE(line) << height;
        ASSERT_EQ(line->W, widths.Total + 8);
        ASSERT_EQ(line->H, p.MainHeight + 12);

        const int gap = historicalNameGap(p.MainHeight);
        const int vStart = 4 + widths.WhiteWidth + gap;
        const int blackStart = vStart + widths.VWidth + gap;
        const InkBox white = inkOf(*line, 0, vStart);
        const InkBox v = inkOf(*line, vStart, blackStart);
        const InkBox black = inkOf(*line, blackStart);
        // The baseline is row H - 5 from the top, leaving 4 rows under it; every piece's ink
        // ends on the row above it (5 from the bottom): these letters do not reach below it.
        for (const InkBox* b : {&white, &v, &black}) {
            EXPECT_EQ(b->Low, 5) << height;
            EXPECT_EQ(b->Peak, 255) << height;
        }
        // The margins of 4 pixels hold the ink; the bold's outline may reach a pixel or two
        // beyond the last advance.
        EXPECT_GE(white.Left, 4);
        EXPECT_LE(black.Right, line->W - 2);
        EXPECT_LT(v.High, white.High) << "the v is smaller than the names";
        EXPECT_NEAR(white.High - white.Low + 1, capitalRows(p.MainHeight), 1.5) << height;
        // The face draws its lower case as small capitals: the v is a capital of the V font.
        EXPECT_NEAR(v.High - v.Low + 1, capitalRows(p.VHeight), 2) << height;
    }
}

TEST_F(TitleFreeType, WithoutTheWhiteNameTheVStartsAfterTheGap) {
    const HistoricalTitleFontPack& p = pack();
    std::optional<HistoricalTextRaster> line =
        makeHistoricalMainLineRaster(fonts, "", "SPASSKY", p);
    ASSERT_TRUE(line);
    const int vStart = 4 + historicalNameGap(p.MainHeight);
    const InkBox before = inkOf(*line, 0, vStart);
    EXPECT_EQ(before.Left, -1) << "nothing drawn left of the v";
    const InkBox v =
        inkOf(*line, vStart, vStart + historicalTextWidth(fonts, "v", p.VFont, p.VHeight));
    EXPECT_GE(v.Left, vStart);
    EXPECT_LE(v.Left, vStart + 3);
}

TEST_F(TitleFreeType, TitleStacksTheCentredLinesOverTheGap) {
    const HistoricalTitleFontPack& p = pack();
    const std::string meta = "WORLD CHAMPIONSHIP \xC2\xB7 REYKJAV\xC3\x8DK, ICELAND \xC2\xB7 1972";
    std::optional<HistoricalTextRaster> title =
        composeHistoricalTitleRaster(fonts, cache, "FISCHER", "TAL", meta, p);
    std::optional<HistoricalTextRaster> line =
        makeHistoricalMainLineRaster(fonts, "FISCHER", "TAL", p);
    SharedTextRaster metaLine = makeHistoricalTextRaster(
        fonts, cache, meta, p.MetaFont, kTitleMetaGrey, kTitleMetaGrey, kTitleMetaGrey);
    ASSERT_TRUE(title && line && metaLine);
    ASSERT_GT(metaLine->W, line->W) << "the case wants a meta line wider than the names";
    EXPECT_EQ(title->W, metaLine->W);
    EXPECT_EQ(title->H, metaLine->H + historicalLineGap(p.MainHeight) + line->H);
    // The players' line is centred over the meta line and keeps its white colour.
    const InkBox names = inkOf(*title, 0, title->W, 40);
    const int shift = (metaLine->W - line->W) / 2;
    const InkBox lineInk = inkOf(*line);
    const int top = title->H - 1;
    const uint8_t* topLeftOfNames =
        &title->Pixels[(static_cast<size_t>(top - (line->H - 1 - lineInk.High)) * title->W + shift +
                        lineInk.Left) *
                       4];
    EXPECT_EQ(topLeftOfNames[0], 255);
    EXPECT_EQ(names.High, metaLine->H + historicalLineGap(p.MainHeight) + lineInk.High);
}

}  // namespace
