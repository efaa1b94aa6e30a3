// The title's fonts and rasters with real GDI under Wine: a window with the saver's OpenGL
// set-up (initOpenGL), the built-in typeface installed for the process, text drawn into DIB
// sections and read back as coverage, and everything released again at clean-up.
#include <gtest/gtest.h>

#include "shell/shell_win.h"

#include <GL/gl.h>

#include <string>

#include "base/text.h"
#include "title/title.h"
#include "title/title_fonts.h"
#include "title/title_raster.h"

#include "tests/windows/test_window.h"

namespace {

std::wstring faceOf(uintptr_t font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(font));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return face;
}

SIZE measuredOn(HDC dc, const std::wstring& text, uintptr_t font) {
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(font));
    SIZE extent = {0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, previous);
    return extent;
}

uint8_t alphaAt(const HistoricalTextRaster& r, int x, int y) {
    return r.Pixels[(static_cast<size_t>(y) * r.W + x) * 4 + 3];
}

bool columnHasInk(const HistoricalTextRaster& r, int x) {
    for (int y = 0; y < r.H; ++y)
        if (alphaAt(r, x, y) > 0) return true;
    return false;
}

bool rowHasInk(const HistoricalTextRaster& r, int y) {
    for (int x = 0; x < r.W; ++x)
        if (alphaAt(r, x, y) > 0) return true;
    return false;
}

// A window of the given client size with the saver's OpenGL context and title fonts, as
// initOpenGL leaves them; cleanupOpenGL on the way out.
class TitleWindow {
  public:
    TitleWindow(Saver& saver, int width, int height)
        : saver_(saver), window_(createTestWindow(width, height)) {
        ready_ = window_ && initOpenGL(saver_, window_);
    }
    ~TitleWindow() {
        if (ready_) cleanupOpenGL(saver_);
        if (window_) DestroyWindow(window_);
    }
    bool ready() const { return ready_; }

  private:
    Saver& saver_;
    HWND window_;
    bool ready_ = false;
};

class TitleGdi : public ::testing::Test {
  protected:
    void TearDown() override {
        EXPECT_TRUE(fonts.Packs.empty());
        EXPECT_EQ(fonts.EmbeddedFontResource, 0u);
    }

    SIZE measured(const std::wstring& text, uintptr_t font) const {
        return measuredOn(saver.SaverDC, text, font);
    }

    Saver saver;
    TitleState& title = saver.Run.Drawing.Title;
    TitleFonts& fonts = title.Fonts;
};

TEST_F(TitleGdi, FullHdWindowGetsThreeSizesOfTheEmbeddedFace) {
    TitleWindow window(saver, 1920, 1080);
    ASSERT_TRUE(window.ready());
    ASSERT_EQ(fonts.Packs.size(), 1u);
    const HistoricalTitleFontPack& pack = fonts.Packs.front();
    EXPECT_NE(fonts.EmbeddedFontResource, 0u);
    EXPECT_EQ(pack.MainHeight, 83);
    EXPECT_EQ(pack.VHeight, 50);
    EXPECT_EQ(pack.MetaHeight, 33);
    for (uintptr_t font : {pack.MainFont, pack.VFont, pack.MetaFont}) {
        ASSERT_NE(font, 0u);
        EXPECT_EQ(faceOf(font), L"Bebas Neue");
    }
    // The height asked for is the character height, without internal leading.
    HGDIOBJ previous = SelectObject(saver.SaverDC, reinterpret_cast<HFONT>(pack.MainFont));
    TEXTMETRICW tm = {};
    GetTextMetricsW(saver.SaverDC, &tm);
    SelectObject(saver.SaverDC, previous);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 83);
}

TEST_F(TitleGdi, CleanupReleasesTheFontsAndTheTypeface) {
    uintptr_t made[3] = {};
    {
        TitleWindow window(saver, 640, 600);
        ASSERT_TRUE(window.ready());
        const HistoricalTitleFontPack pack = fonts.Packs.front();
        EXPECT_EQ(pack.MainHeight, 46);
        EXPECT_EQ(pack.VHeight, 28);
        EXPECT_EQ(pack.MetaHeight, 18);
        made[0] = pack.MainFont;
        made[1] = pack.VFont;
        made[2] = pack.MetaFont;
        // A second initialisation replaces the pack and keeps the one installed typeface.
        const uintptr_t resource = fonts.EmbeddedFontResource;
        initHistoricalFont(fonts);
        EXPECT_EQ(fonts.Packs.size(), 1u);
        EXPECT_EQ(fonts.EmbeddedFontResource, resource);
        LOGFONTW lf;
        EXPECT_EQ(GetObjectW(reinterpret_cast<HFONT>(made[0]), sizeof lf, &lf), 0);
        made[0] = fonts.Packs.front().MainFont;
        made[1] = fonts.Packs.front().VFont;
        made[2] = fonts.Packs.front().MetaFont;
    }
    EXPECT_TRUE(fonts.Packs.empty());
    EXPECT_EQ(fonts.EmbeddedFontResource, 0u);
    for (uintptr_t font : made) {
        LOGFONTW lf;
        EXPECT_EQ(GetObjectW(reinterpret_cast<HFONT>(font), sizeof lf, &lf), 0)
            << "font still alive";
    }
    // Without a window everything measured is estimated again.
    EXPECT_EQ(historicalTextWidth(fonts, "ABC", made[0], 26), 40);
}

TEST_F(TitleGdi, SmallWindowsGetTheSmallestSizes) {
    TitleWindow window(saver, 152, 112);
    ASSERT_TRUE(window.ready());
    const HistoricalTitleFontPack& pack = fonts.Packs.front();
    EXPECT_EQ(pack.MainHeight, 26);
    EXPECT_EQ(pack.VHeight, 18);
    EXPECT_EQ(pack.MetaHeight, 15);
    EXPECT_EQ(createHistoricalFontBitmaps(fonts, "Bebas Neue", 700, 0), 0u);
    // A face the system does not have still gives a font (the mapper substitutes one).
    uintptr_t other = createHistoricalFontBitmaps(fonts, "No Such Face Anywhere", 700, 20);
    EXPECT_NE(other, 0u);
    DeleteObject(reinterpret_cast<HFONT>(other));
}

TEST_F(TitleGdi, WidthsAreMeasuredWithTheFont) {
    TitleWindow window(saver, 1920, 1080);
    ASSERT_TRUE(window.ready());
    const HistoricalTitleFontPack& pack = fonts.Packs.front();
    const std::string text = "REYKJAV\u00CDK";
    const int width = historicalTextWidth(fonts, text, pack.MainFont, pack.MainHeight);
    EXPECT_EQ(width, measured(L"REYKJAV\u00CDK", pack.MainFont).cx);
    EXPECT_GT(width, 0);
    EXPECT_NE(width, estimatedHistoricalTextWidth(text, pack.MainHeight));
    EXPECT_EQ(historicalTextWidth(fonts, "", pack.MainFont, pack.MainHeight), 0);
    EXPECT_EQ(historicalTextWidth(fonts, std::string("A\0B", 3), pack.MainFont, pack.MainHeight),
              0);
    EXPECT_EQ(historicalTextWidth(fonts, "ABC", 0, 26), 40);
}

TEST_F(TitleGdi, TextRasterIsTheMeasuredCellWithAThreePixelMargin) {
    TitleWindow window(saver, 1920, 1080);
    ASSERT_TRUE(window.ready());
    const uintptr_t font = fonts.Packs.front().MetaFont;
    for (const char* text :
         {"A", "I", "WORLD CHAMPIONSHIP \u00B7 REYKJAV\u00CDK, ICELAND \u00B7 1972"}) {
        SharedTextRaster r = makeHistoricalTextRaster(
            fonts, title.RasterCache, text, font, kTitleMetaGrey, kTitleMetaGrey, kTitleMetaGrey);
        ASSERT_TRUE(r) << text;
        const std::u16string wide(utf8ToUtf16(text));
        const SIZE cell = measured(std::wstring(wide.begin(), wide.end()), font);
        EXPECT_EQ(r->W, cell.cx + 6) << text;
        EXPECT_EQ(r->H, cell.cy + 6) << text;
        ASSERT_EQ(r->Pixels.size(), static_cast<size_t>(r->W) * r->H * 4);
        // Every pixel carries the colour; the three margin rows at the top and columns at the
        // left hold no ink, and the edges of the letters are anti-aliased.
        int partial = 0;
        int full = 0;
        for (size_t i = 0; i < r->Pixels.size(); i += 4) {
            EXPECT_EQ(r->Pixels[i], 122);
            EXPECT_EQ(r->Pixels[i + 1], 122);
            EXPECT_EQ(r->Pixels[i + 2], 122);
            const uint8_t a = r->Pixels[i + 3];
            if (a == 255) ++full;
            if (a > 0 && a < 255) ++partial;
        }
        EXPECT_GT(full, 0) << text;
        EXPECT_GT(partial, 0) << text;
        for (int k = 0; k < 3; ++k) {
            EXPECT_FALSE(rowHasInk(*r, r->H - 1 - k)) << text << " top row " << k;
            EXPECT_FALSE(columnHasInk(*r, k)) << text << " left column " << k;
        }
    }
}

TEST_F(TitleGdi, CacheReturnsTheSameRasterUntilTheColourChanges) {
    TitleWindow window(saver, 1280, 720);
    ASSERT_TRUE(window.ready());
    const uintptr_t font = fonts.Packs.front().MetaFont;
    SharedTextRaster first =
        makeHistoricalTextRaster(fonts, title.RasterCache, "1972", font, 0.5, 0.5, 0.5);
    ASSERT_TRUE(first);
    EXPECT_EQ(makeHistoricalTextRaster(fonts, title.RasterCache, "1972", font, 0.5, 0.5, 0.5),
              first);
    SharedTextRaster white =
        makeHistoricalTextRaster(fonts, title.RasterCache, "1972", font, 1, 1, 1);
    ASSERT_TRUE(white);
    EXPECT_NE(white, first);
    EXPECT_EQ(white->Pixels[0], 255);
    EXPECT_EQ(title.RasterCache.size(), 2u);

    // A stored raster is returned as it is, without drawing.
    auto planted = std::make_shared<const HistoricalTextRaster>();
    title.RasterCache[historicalRasterKey("PLANTED", font, 1, 0, 0)] = planted;
    EXPECT_EQ(makeHistoricalTextRaster(fonts, title.RasterCache, "PLANTED", font, 1, 0, 0),
              planted);

    title.RasterCache.clear();
    EXPECT_TRUE(title.RasterCache.empty());
    EXPECT_NE(makeHistoricalTextRaster(fonts, title.RasterCache, "1972", font, 0.5, 0.5, 0.5),
              first);
}

TEST_F(TitleGdi, NothingIsDrawnForEmptyOrUnconvertibleTextOrNoFont) {
    TitleWindow window(saver, 1280, 720);
    ASSERT_TRUE(window.ready());
    const uintptr_t font = fonts.Packs.front().MetaFont;
    EXPECT_EQ(makeHistoricalTextRaster(fonts, title.RasterCache,
                                       std::string("19\0"
                                                   "72",
                                                   5),
                                       font, 1, 1, 1),
              nullptr);
    EXPECT_EQ(makeHistoricalTextRaster(fonts, title.RasterCache, "", font, 1, 1, 1), nullptr);
    EXPECT_EQ(makeHistoricalTextRaster(fonts, title.RasterCache, "1972", 0, 1, 1, 1), nullptr);
    EXPECT_TRUE(title.RasterCache.empty());
}

TEST_F(TitleGdi, PlayersLineGeometry) {
    struct Case {
        int clientHeight, mainHeight, gap, lineHeight;
    } cases[] = {{1080, 83, 29, 95}, {112, 26, 9, 38}};
    for (const Case& c : cases) {
        TitleWindow window(saver, c.clientHeight == 112 ? 152 : 1920, c.clientHeight);
        ASSERT_TRUE(window.ready());
        const HistoricalTitleFontPack& pack = fonts.Packs.front();
        ASSERT_EQ(pack.MainHeight, c.mainHeight);
        ASSERT_EQ(historicalNameGap(pack.MainHeight), c.gap);

        const HistoricalTitleWidths w = historicalTitleWidths(fonts, pack, "TAL", "BOTVINNIK");
        EXPECT_EQ(w.WhiteWidth, measured(L"TAL", pack.MainFont).cx);
        EXPECT_EQ(w.BlackWidth, measured(L"BOTVINNIK", pack.MainFont).cx);
        EXPECT_EQ(w.VWidth, measured(L"v", pack.VFont).cx);
        std::optional<HistoricalTextRaster> line =
            makeHistoricalMainLineRaster(fonts, "TAL", "BOTVINNIK", pack);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->W, w.Total + 8);
        EXPECT_EQ(line->H, c.lineHeight);
        // Capitals stand on the baseline, row H - 5 from the top: four empty rows below it and
        // ink just above it; the margin columns stay empty.
        for (int y = 0; y < 4; ++y)
            EXPECT_FALSE(rowHasInk(*line, y)) << "row " << y;
        EXPECT_TRUE(rowHasInk(*line, 5));
        // The emboldened face overhangs its advance on the right by a pixel or two.
        for (int x : {0, 1, 2, line->W - 1})
            EXPECT_FALSE(columnHasInk(*line, x)) << x;

        // Without the white player's name the "v" starts at 4 + m.
        std::optional<HistoricalTextRaster> blackOnly =
            makeHistoricalMainLineRaster(fonts, "", "BOTVINNIK", pack);
        ASSERT_TRUE(blackOnly);
        for (int x = 0; x < 4 + c.gap; ++x)
            EXPECT_FALSE(columnHasInk(*blackOnly, x)) << x;
        bool vInk = false;
        for (int x = 4 + c.gap; x < 4 + c.gap + w.VWidth; ++x)
            vInk |= columnHasInk(*blackOnly, x);
        EXPECT_TRUE(vInk);
        // A name holding a NUL character is skipped, the rest still drawn.
        std::optional<HistoricalTextRaster> broken =
            makeHistoricalMainLineRaster(fonts, std::string("T\0L", 3), "TAL", pack);
        ASSERT_TRUE(broken);
        EXPECT_EQ(broken->H, c.lineHeight);
        title.RasterCache.clear();
    }
}

TEST_F(TitleGdi, ComposedTitleStacksTheLines) {
    TitleWindow window(saver, 1920, 1080);
    ASSERT_TRUE(window.ready());
    const HistoricalTitleFontPack& pack = fonts.Packs.front();
    std::optional<HistoricalTextRaster> line =
        makeHistoricalMainLineRaster(fonts, "TAL", "BOTVINNIK", pack);
    const std::string meta = "WORLD CHAMPIONSHIP \u00B7 MOSCOW, USSR \u00B7 1960";
    SharedTextRaster metaLine =
        makeHistoricalTextRaster(fonts, title.RasterCache, meta, pack.MetaFont, kTitleMetaGrey,
                                 kTitleMetaGrey, kTitleMetaGrey);
    ASSERT_TRUE(line && metaLine);
    std::optional<HistoricalTextRaster> composed =
        composeHistoricalTitleRaster(fonts, title.RasterCache, "TAL", "BOTVINNIK", meta, pack);
    ASSERT_TRUE(composed);
    EXPECT_EQ(composed->W, std::max(line->W, metaLine->W));
    EXPECT_EQ(composed->H, metaLine->H + 8 + line->H);
    EXPECT_EQ(title.RasterCache.size(), 1u);  // only the meta line is cached

    std::optional<HistoricalTextRaster> alone =
        composeHistoricalTitleRaster(fonts, title.RasterCache, "TAL", "BOTVINNIK", "", pack);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->W, line->W);
    EXPECT_EQ(alone->H, line->H);
}

TEST_F(TitleGdi, TextureIsMadeOnceAndDeletedWithTheContextCurrent) {
    TitleWindow window(saver, 1280, 720);
    ASSERT_TRUE(window.ready());
    const HistoricalTitleFontPack& pack = fonts.Packs.front();
    ASSERT_TRUE(ensureHistoricalTitleTexture(title, "TAL", "BOTVINNIK", "1960", pack));
    const uint32_t texture = title.Texture.Name;
    EXPECT_NE(texture, 0u);
    EXPECT_TRUE(glIsTexture(texture));
    EXPECT_EQ(title.Texture.Key, "TAL|BOTVINNIK|1960|" + std::to_string(pack.MainFont));
    std::optional<HistoricalTextRaster> raster =
        composeHistoricalTitleRaster(fonts, title.RasterCache, "TAL", "BOTVINNIK", "1960", pack);
    ASSERT_TRUE(raster);
    EXPECT_EQ(title.Texture.W, raster->W);
    EXPECT_EQ(title.Texture.H, raster->H);

    ASSERT_TRUE(ensureHistoricalTitleTexture(title, "TAL", "BOTVINNIK", "1960", pack));
    EXPECT_EQ(title.Texture.Name, texture);  // kept under its key
    ASSERT_TRUE(ensureHistoricalTitleTexture(title, "TAL", "SPASSKY", "1960", pack));
    EXPECT_FALSE(glIsTexture(texture));  // another title replaces it
    const uint32_t second = title.Texture.Name;
    releaseHistoricalTitleGL(title);
    EXPECT_EQ(title.Texture.Name, 0u);
    EXPECT_FALSE(glIsTexture(second));
    EXPECT_TRUE(fonts.Packs.empty());
    EXPECT_TRUE(title.RasterCache.empty());
    initHistoricalFont(fonts);  // for the window's own clean-up
}

}  // namespace
