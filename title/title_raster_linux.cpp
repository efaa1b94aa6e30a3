// The title rasters through FreeType: text drawn as coverage into a buffer laid out like GDI's
// white-on-black top-down bitmap, read back into colour-plus-coverage rasters by the portable
// code, with GDI's margins and baseline.
#include "title/title_raster.h"

#include "title/title_fonts_linux.h"

namespace {

// Room round a single line's cell, and the players' line's margins and baseline.
constexpr int kTextMargin = 3;
constexpr int kMainLineSideMargin = 4;
constexpr int kMainLineExtraWidth = 2 * kMainLineSideMargin;
constexpr int kMainLineExtraHeight = 12;
constexpr int kMainLineBaselineOffset = 7;  // below MainHeight, leaving 4 rows under the baseline

// A w x h canvas of coverage bytes, top row first, as the text is drawn into it.
struct CoverageCanvas {
    int W;
    int H;
    std::vector<uint8_t> Coverage;

    CoverageCanvas(int w, int h) : W(w), H(h), Coverage(static_cast<size_t>(w) * h, 0) {}

    // Draws one piece of text; an empty text, a font that is not live or a text with a NUL
    // character is skipped.
    void draw(const std::string& text, uintptr_t font, int x, int baseline) {
        if (text.empty() || !isTitleFont(font)) return;
        const std::u32string points = titleCodePoints(text);
        if (points.empty()) return;
        drawTitleText(font, points, x, baseline, Coverage, W, H);
    }

    // The canvas as white text on black in 32-bit pixels, the form coverageRaster reads.
    HistoricalTextRaster raster(double r, double g, double b) const {
        std::vector<uint8_t> pixels(Coverage.size() * 4, 0);
        for (size_t i = 0; i < Coverage.size(); ++i) {
            pixels[i * 4 + 0] = Coverage[i];
            pixels[i * 4 + 1] = Coverage[i];
            pixels[i * 4 + 2] = Coverage[i];
        }
        return coverageRaster(pixels.data(), W, H, r, g, b);
    }
};

}  // namespace

SharedTextRaster makeHistoricalTextRaster(const std::string& text, uintptr_t font, double r,
                                          double g, double b) {
    if (text.empty() || font == 0 || !titleTypefaceInstalled()) return nullptr;
    const std::string key = historicalRasterKey(text, font, r, g, b);
    auto cached = historicalRasterCache.find(key);
    if (cached != historicalRasterCache.end()) return cached->second;

    if (!isTitleFont(font)) return nullptr;
    const std::u32string points = titleCodePoints(text);
    if (points.empty()) return nullptr;
    const TitleTextExtent extent = measureTitleText(font, points);
    const int w = extent.Width + 2 * kTextMargin;
    const int h = extent.Height + 2 * kTextMargin;
    if (w < 1 || h < 1) return nullptr;

    CoverageCanvas canvas(w, h);
    // The cell's top left corner sits at the margin, so the baseline is an ascent below it.
    canvas.draw(text, font, kTextMargin, kTextMargin + titleFontAscent(font));
    auto raster = std::make_shared<const HistoricalTextRaster>(canvas.raster(r, g, b));
    historicalRasterCache[key] = raster;
    return raster;
}

std::optional<HistoricalTextRaster> makeHistoricalMainLineRaster(
    const std::string& white, const std::string& black, const HistoricalTitleFontPack& pack) {
    const HistoricalTitleWidths widths = historicalTitleWidths(pack, white, black);
    const int w = widths.Total + kMainLineExtraWidth;
    const int h = pack.MainHeight + kMainLineExtraHeight;
    if (w < 1 || h < 1 || !titleTypefaceInstalled()) return std::nullopt;

    CoverageCanvas canvas(w, h);
    const int baseline = pack.MainHeight + kMainLineBaselineOffset;
    const int gap = historicalNameGap(pack.MainHeight);
    const int left = kMainLineSideMargin;
    canvas.draw(white, pack.MainFont, left, baseline);
    canvas.draw("v", pack.VFont, left + widths.WhiteWidth + gap, baseline);
    canvas.draw(black, pack.MainFont, left + widths.WhiteWidth + widths.VWidth + 2 * gap, baseline);
    return canvas.raster(1, 1, 1);
}
