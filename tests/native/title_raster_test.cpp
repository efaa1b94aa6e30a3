// The portable side of the title rasters: cache keys, coverage read back from white-on-black
// pixels, the stacking of the two lines, and the players' line widths without fonts.
#include <gtest/gtest.h>

#include <vector>

#include "title/title_raster.h"

namespace {

// A w x h raster whose every pixel holds its own row number (from the bottom) in red and the
// marker in green, fully covered.
HistoricalTextRaster filled(int w, int h, uint8_t marker) {
    HistoricalTextRaster r;
    r.W = w;
    r.H = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            r.Pixels.insert(r.Pixels.end(), {static_cast<uint8_t>(y), marker, 0, 255});
        }
    }
    return r;
}

const uint8_t* pixelAt(const HistoricalTextRaster& r, int x, int y) {
    return &r.Pixels[(static_cast<size_t>(y) * r.W + x) * 4];
}

TEST(TitleRaster, KeysNameFontTextAndRoundedColour) {
    EXPECT_EQ(historicalRasterKey("T", 1234, kTitleMetaGrey, kTitleMetaGrey, kTitleMetaGrey),
              "1234|T|122,122,122");
    EXPECT_EQ(historicalRasterKey("OPERA GAME \u00B7 1858", 99, 1, 1, 1),
              "99|OPERA GAME \u00B7 1858|255,255,255");
    // Formed from the unclamped values, truncated toward zero after adding a half.
    EXPECT_EQ(historicalRasterKey("", 0, 1.5, -0.2, 0.001), "0||383,-50,0");
    EXPECT_NE(historicalRasterKey("T", 1, 0.5, 0.5, 0.5),
              historicalRasterKey("T", 2, 0.5, 0.5, 0.5));
}

TEST(TitleRaster, CoverageIsTheBrightestChannelAndRowsStartAtTheBottom) {
    // Two rows of two pixels, top row first, as blue, green, red, unused.
    const std::vector<uint8_t> dib = {
        10,  20, 30, 0, 0, 0,   0, 0,   // top row
        255, 0,  0,  0, 1, 200, 3, 77,  // bottom row; the unused byte is ignored
    };
    HistoricalTextRaster r = coverageRaster(dib.data(), 2, 2, kTitleMetaGrey, 2.0, -1.0);
    ASSERT_EQ(r.W, 2);
    ASSERT_EQ(r.H, 2);
    ASSERT_EQ(r.Pixels.size(), 16u);
    const uint8_t expected[4][4] = {
        {122, 255, 0, 255},  // x 0, y 0: the DIB's bottom row
        {122, 255, 0, 200},
        {122, 255, 0, 30},  // x 0, y 1: the DIB's top row
        {122, 255, 0, 0},
    };
    for (int i = 0; i < 4; ++i) {
        const uint8_t* p = pixelAt(r, i % 2, i / 2);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(p[c], expected[i][c]) << "pixel " << i << " " << c;
    }
}

TEST(TitleRaster, GapsFollowTheNamesHeight) {
    struct Case {
        int mainHeight, nameGap, lineGap;
    } cases[] = {{83, 29, 8}, {26, 9, 4}, {46, 16, 4}, {90, 32, 9}, {50, 18, 5}, {39, 14, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(historicalNameGap(c.mainHeight), c.nameGap) << c.mainHeight;
        EXPECT_EQ(historicalLineGap(c.mainHeight), c.lineGap) << c.mainHeight;
    }
}

TEST(TitleRaster, MetaLineAtTheBottomPlayersAboveBothCentred) {
    const HistoricalTextRaster line = filled(10, 3, 1);
    const HistoricalTextRaster meta = filled(15, 2, 2);
    HistoricalTextRaster t = stackHistoricalTitleLines(line, &meta, 83);  // gap 8
    ASSERT_EQ(t.W, 15);
    ASSERT_EQ(t.H, 2 + 8 + 3);
    ASSERT_EQ(t.Pixels.size(), 15u * 13 * 4);
    for (int y = 0; y < t.H; ++y) {
        for (int x = 0; x < t.W; ++x) {
            const uint8_t* p = pixelAt(t, x, y);
            if (y < 2) {  // the meta line, full width
                EXPECT_EQ(p[1], 2) << x << "," << y;
                EXPECT_EQ(p[0], y);
            } else if (y >= 10 && x >= 2 &&
                       x < 12) {  // the players' line, shifted by (15 - 10) / 2
                EXPECT_EQ(p[1], 1) << x << "," << y;
                EXPECT_EQ(p[0], y - 10);
            } else {
                EXPECT_EQ(p[3], 0) << "transparent at " << x << "," << y;
            }
        }
    }

    // A meta line narrower than the players' line is the one centred.
    const HistoricalTextRaster shortMeta = filled(4, 1, 2);
    HistoricalTextRaster u = stackHistoricalTitleLines(line, &shortMeta, 26);  // gap 4
    EXPECT_EQ(u.W, 10);
    EXPECT_EQ(u.H, 1 + 4 + 3);
    EXPECT_EQ(pixelAt(u, 2, 0)[3], 0);
    EXPECT_EQ(pixelAt(u, 3, 0)[1], 2);
    EXPECT_EQ(pixelAt(u, 6, 0)[1], 2);
    EXPECT_EQ(pixelAt(u, 7, 0)[3], 0);
    EXPECT_EQ(pixelAt(u, 0, 5)[1], 1);

    // Without a meta line the title is the players' line alone.
    HistoricalTextRaster v = stackHistoricalTitleLines(line, nullptr, 83);
    EXPECT_EQ(v.W, line.W);
    EXPECT_EQ(v.H, line.H);
    EXPECT_EQ(v.Pixels, line.Pixels);
}

TEST(TitleRaster, PlayersLineWidthsWithoutFonts) {
    HistoricalTitleFontPack pack;  // no fonts: every width is the estimate
    pack.MainHeight = 83;
    pack.VHeight = 50;
    const TitleFonts fonts;
    HistoricalTitleWidths w = historicalTitleWidths(fonts, pack, "TAL", "BOTVINNIK");
    EXPECT_EQ(w.WhiteWidth, 129);  // 83 * 3 * 0.52 = 129.48
    EXPECT_EQ(w.BlackWidth, 388);  // 83 * 9 * 0.52 = 388.44
    EXPECT_EQ(w.VWidth, 26);
    EXPECT_EQ(w.Total, 2 * 29 + 129 + 26 + 388);
    EXPECT_EQ(historicalTitleWidths(fonts, pack, "", "").Total, 2 * 29 + 26);
}

TEST(TitleRaster, NothingIsDrawnWithoutADeviceContext) {
    HistoricalTitleFontPack pack;
    pack.MainFont = 1;
    pack.VFont = 2;
    pack.MetaFont = 3;
    pack.MainHeight = 26;
    const TitleFonts fonts;
    HistoricalRasterCache cache;
    EXPECT_EQ(makeHistoricalTextRaster(fonts, cache, "TAL", 3, 1, 1, 1), nullptr);
    EXPECT_FALSE(makeHistoricalMainLineRaster(fonts, "TAL", "BOTVINNIK", pack));
    EXPECT_FALSE(composeHistoricalTitleRaster(fonts, cache, "TAL", "BOTVINNIK", "1960", pack));
    EXPECT_TRUE(cache.empty());
}

}  // namespace
