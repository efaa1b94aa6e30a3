// The title's fonts and rasters with real GDI under Wine: a window with the saver's OpenGL
// set-up (initOpenGL), the built-in typeface installed for the process, text drawn into DIB
// sections and read back as coverage, letters the typeface lacks measured and drawn from a face
// of the system, and everything released again at clean-up.
#include <gtest/gtest.h>

#include "shell/shell_win.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "title/title.h"
#include "title/title_fit.h"
#include "title/title_fonts.h"
#include "title/title_gdi_win.h"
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

std::wstring wide(const std::string& text) {
    const std::u16string units = utf8ToUtf16(text);
    return std::wstring(units.begin(), units.end());
}

// The coverage (the brightest channel) of white-on-black top-down 32-bit pixels.
std::vector<uint8_t> coverageOf(const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> coverage(pixels.size() / 4);
    for (size_t i = 0; i < coverage.size(); ++i)
        coverage[i] = std::max({pixels[4 * i], pixels[4 * i + 1], pixels[4 * i + 2]});
    return coverage;
}

// The text drawn with the one font and nothing else, as TextOutW alone draws it: where the font
// lacks a letter, its missing-glyph box.
std::vector<uint8_t> drawnWithTheFontAlone(HDC compatible, uintptr_t font, const std::string& text,
                                           int x, int baseline, int w, int h) {
    HDC dc = CreateCompatibleDC(compatible);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<uint8_t> pixels;
    if (dib && bits) {
        HGDIOBJ previousBitmap = SelectObject(dc, dib);
        HGDIOBJ previousFont = SelectObject(dc, reinterpret_cast<HFONT>(font));
        std::fill_n(static_cast<uint8_t*>(bits), static_cast<size_t>(w) * h * 4, 0);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        SetTextAlign(dc, TA_BASELINE);
        const std::wstring units = wide(text);
        TextOutW(dc, x, baseline, units.c_str(), static_cast<int>(units.size()));
        GdiFlush();
        const uint8_t* from = static_cast<const uint8_t*>(bits);
        pixels.assign(from, from + static_cast<size_t>(w) * h * 4);
        SelectObject(dc, previousFont);
        SelectObject(dc, previousBitmap);
    }
    if (dib) DeleteObject(dib);
    DeleteDC(dc);
    return coverageOf(pixels);
}

// The inked box of a coverage picture with rows from the top.
struct Ink {
    int Left = -1, Right = -1, Top = -1, Bottom = -1;  // inclusive; -1 without ink
    int Pixels = 0;
};

Ink inkOf(const std::vector<uint8_t>& coverage, int w) {
    Ink ink;
    for (size_t i = 0; i < coverage.size(); ++i) {
        if (coverage[i] == 0) continue;
        const int x = static_cast<int>(i % w);
        const int y = static_cast<int>(i / w);
        if (ink.Pixels++ == 0) {
            ink = {x, x, y, y, 1};
            continue;
        }
        ink.Left = std::min(ink.Left, x);
        ink.Right = std::max(ink.Right, x);
        ink.Top = std::min(ink.Top, y);
        ink.Bottom = std::max(ink.Bottom, y);
    }
    return ink;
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

// Greek and Cyrillic capitals the built-in typeface lacks, and a private-use code point that no
// face has a letter for.
const char* const kLackedLetters[] = {"\u039B", "\u03A3", "\u0416", "\u042F"};
const char* const kNoFaceHasIt = "\uE000";

TEST_F(TitleGdi, LettersTheTypefaceLacksAreDrawnFromASystemFace) {
    TitleWindow window(saver, 1920, 1080);
    ASSERT_TRUE(window.ready());
    const uintptr_t font = fonts.Packs.front().MainFont;
    const int height = fonts.Packs.front().MainHeight;
    const int w = 3 * height;
    const int h = 2 * height;
    const int x = 10;
    const int baseline = 3 * height / 2;
    const std::vector<uint8_t> box =
        drawnWithTheFontAlone(saver.SaverDC, font, kNoFaceHasIt, x, baseline, w, h);
    ASSERT_GT(inkOf(box, w).Pixels, 0) << "the typeface draws its missing-glyph box";
    auto drawn = [&](const std::string& text) {
        std::optional<std::vector<uint8_t>> pixels =
            drawTitleRuns(fonts, {{text, font, x, baseline}}, w, h);
        return pixels ? coverageOf(*pixels) : std::vector<uint8_t>();
    };
    const Ink capital = inkOf(drawn("Z"), w);
    ASSERT_EQ(capital.Bottom, baseline - 1);

    std::vector<std::vector<uint8_t>> letters;
    for (const char* letter : kLackedLetters) {
        // The typeface alone shows the letter as its box, so the case does show the fault.
        EXPECT_TRUE(drawnWithTheFontAlone(saver.SaverDC, font, letter, x, baseline, w, h) == box)
            << letter;
        letters.push_back(drawn(letter));
        ASSERT_EQ(letters.back().size(), box.size()) << letter;
        EXPECT_TRUE(letters.back() != box) << letter << " is drawn as the missing-glyph box";
        // A capital standing on the names' baseline, no taller than the typeface's with an
        // accent.
        const Ink ink = inkOf(letters.back(), w);
        EXPECT_GT(ink.Pixels, 0) << letter;
        EXPECT_NEAR(ink.Bottom, capital.Bottom, 2) << letter;
        EXPECT_LE(ink.Bottom - ink.Top, (capital.Bottom - capital.Top) * 5 / 4) << letter;
    }
    // Each its own letter: a fallback that drew a box of its own would give them all one shape.
    for (size_t i = 0; i < letters.size(); ++i) {
        for (size_t j = i + 1; j < letters.size(); ++j)
            EXPECT_TRUE(letters[i] != letters[j])
                << kLackedLetters[i] << " and " << kLackedLetters[j] << " look alike";
    }
}

TEST_F(TitleGdi, MixedRunsAreDrawnAsWideAsTheyMeasure) {
    TitleWindow window(saver, 1920, 1080);
    ASSERT_TRUE(window.ready());
    const HistoricalTitleFontPack& pack = fonts.Packs.front();
    const uintptr_t font = pack.MainFont;
    const std::string head = "A\u039B\u0416\u0416";
    const std::string tail = " Z";
    const int headWidth = historicalTextWidth(fonts, head, font, pack.MainHeight);
    const int tailWidth = historicalTextWidth(fonts, tail, font, pack.MainHeight);
    // The fallback face's letters advance otherwise than the typeface's boxes would.
    EXPECT_NE(headWidth, measured(wide(head), font).cx);
    EXPECT_EQ(historicalTextWidth(fonts, head + tail, font, pack.MainHeight),
              headWidth + tailWidth);

    // Drawn as one run, the last letter stands exactly where a run of its own measured to start.
    const int w = headWidth + tailWidth + 2 * pack.MainHeight;
    const int h = 2 * pack.MainHeight;
    const int x = pack.MainHeight;
    const int baseline = 3 * pack.MainHeight / 2;
    const std::optional<std::vector<uint8_t>> whole =
        drawTitleRuns(fonts, {{head + tail, font, x, baseline}}, w, h);
    const std::optional<std::vector<uint8_t>> split = drawTitleRuns(
        fonts, {{head, font, x, baseline}, {tail, font, x + headWidth, baseline}}, w, h);
    ASSERT_TRUE(whole && split);
    EXPECT_TRUE(*whole == *split) << "the last letter moved";

    // A line of text ending in a fallback letter fills its measured cell to the margin.
    const std::string line = "Z\u0416";
    SharedTextRaster r = makeHistoricalTextRaster(fonts, title.RasterCache, line, font, 1, 1, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->W, historicalTextWidth(fonts, line, font, pack.MainHeight) + 6);
    int right = -1;
    for (int column = 0; column < r->W; ++column) {
        if (columnHasInk(*r, column)) right = column;
    }
    EXPECT_GE(right, r->W - 3 - pack.MainHeight / 10) << "room left after the last letter";
    EXPECT_LE(right, r->W - 3) << "the last letter reaches past its cell";
}

TEST_F(TitleGdi, AWordWithALetterTheTypefaceLacksIsSetWhollyInTheFallbackFace) {
    // The typeface has a Delta but no Alpha: beside an Alpha the Delta comes from the Alpha's
    // face, alone it keeps its own, and a space parts the words.
    TitleWindow window(saver, 1280, 720);
    ASSERT_TRUE(window.ready());
    const HistoricalTitleFontPack& pack = fonts.Packs.front();
    const auto width = [&](const char* text) {
        return historicalTextWidth(fonts, text, pack.MainFont, pack.MainHeight);
    };
    const char* alpha = "\u0391";
    const char* delta = "\u0394";
    EXPECT_EQ(width(delta), measured(L"\u0394", pack.MainFont).cx);
    EXPECT_NE(width("\u0391\u0394") - width(alpha), width(delta));
    EXPECT_EQ(width("\u0391 \u0394"), width(alpha) + width(" ") + width(delta));
    EXPECT_EQ(width("TAL \u0391"), width("TAL") + width(" ") + width(alpha));
}

TEST_F(TitleGdi, StretchesKeepSurrogatePairsWhole) {
    TitleWindow window(saver, 1280, 720);
    ASSERT_TRUE(window.ready());
    const HFONT bebas = reinterpret_cast<HFONT>(fonts.Packs.front().MainFont);
    // Letters parted by spaces: a word with a letter the typeface lacks is set wholly in another.
    const std::wstring cases[] = {L"A \U0001D400 B",
                                  L"\u039B\U0001F600\u0416",
                                  L"\U0001F600\U0001F600",
                                  std::wstring(L"A ") + wchar_t(0xD800) + L" B",
                                  std::wstring(L"A ") + wchar_t(0xDC00) + L" B",
                                  L"\U0001F600"};
    for (const std::wstring& text : cases) {
        std::vector<HFONT> madeForTheRun;
        {
            GdiFallbackFonts fallbacks;
            const std::vector<GdiTextStretch> stretches =
                gdiTextStretches(saver.SaverDC, bebas, text, fallbacks);
            std::wstring joined;
            for (size_t i = 0; i < stretches.size(); ++i) {
                const GdiTextStretch& s = stretches[i];
                ASSERT_FALSE(s.Text.empty());
                joined += s.Text;
                // Latin letters keep the typeface; what it lacks goes to another font.
                const bool latin = s.Text.find_first_not_of(L"AB ") == std::wstring::npos;
                EXPECT_EQ(s.Font == bebas, latin) << i;
                EXPECT_GT(s.Width, 0) << i;
                if (i + 1 < stretches.size()) {
                    EXPECT_NE(s.Font, stretches[i + 1].Font) << "neighbours share a font";
                    EXPECT_FALSE(s.Text.back() >= 0xD800 && s.Text.back() <= 0xDBFF &&
                                 stretches[i + 1].Text.front() >= 0xDC00 &&
                                 stretches[i + 1].Text.front() <= 0xDFFF)
                        << "a surrogate pair split at " << i;
                }
                if (!latin) madeForTheRun.push_back(s.Font);
            }
            EXPECT_EQ(joined, text);
        }
        // The fallback fonts went with the record that made them.
        for (HFONT made : madeForTheRun)
            EXPECT_EQ(GetObjectType(made), 0u) << "a fallback font is still alive";
    }
}

TEST_F(TitleGdi, MixedLatinAndGreekTitleFitsItsBand) {
    TitleWindow window(saver, 640, 480);
    ASSERT_TRUE(window.ready());
    const HistoricalTitleFontPack& regular = fonts.Packs.front();
    const HistoricalTitleTexts texts = {
        "\u0391\u039B\u0395\u039E\u0391\u039D\u0394\u03A1\u039F\u03A3 "
        "PAPADOPOULOS-\u039A\u03A9\u039D\u03A3\u03A4\u0391\u039D\u03A4\u0399\u039D\u0399"
        "\u0394\u0397\u03A3",
        "\u041A\u0410\u0421\u041F\u0410\u0420\u041E\u0412",
        "\u03A0\u0391\u039D\u0395\u039B\u039B\u0397\u039D\u0399\u039F OPEN \u00B7 "
        "\u0398\u0395\u03A3\u03A3\u0391\u039B\u039F\u039D\u0399\u039A\u0397 \u00B7 "
        "1988"};
    const int maxWidth = historicalTitleMaxWidth(640);
    ASSERT_GT(composedTitleWidth(fonts, regular, texts), maxWidth) << "the case wants a long title";
    FittedTitle fitted = fitHistoricalTitle(fonts, regular, texts, maxWidth);
    std::optional<HistoricalTextRaster> raster =
        composeHistoricalTitleRaster(fonts, title.RasterCache, fitted.Texts.White,
                                     fitted.Texts.Black, fitted.Texts.Meta, fitted.Pack);
    ASSERT_TRUE(raster);
    EXPECT_LE(raster->W, maxWidth);
    EXPECT_EQ(raster->W, composedTitleWidth(fonts, fitted.Pack, fitted.Texts));
    // Nothing drawn past the measured lines: the edge columns stay empty.
    EXPECT_FALSE(columnHasInk(*raster, 0));
    EXPECT_FALSE(columnHasInk(*raster, raster->W - 1));
    releaseFittedTitle(fonts, fitted);
    title.RasterCache.clear();
}

}  // namespace
