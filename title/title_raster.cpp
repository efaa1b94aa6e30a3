/*
 * Measures the title's two lines, has them drawn through the platform's port and converts the
 * result to rasters. composeHistoricalTitleRaster ties this together: it draws the players' line
 * afresh as three runs, takes the meta line from the caller's cache or draws it, and stacks the
 * two. Drawing counts rows from the top and the rasters from the bottom; coverageRaster is where
 * they are turned over. The width functions add the same margins as the drawing does, so a title
 * can be fitted before it is drawn.
 */
#include "title/title_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "geometry/scalar.h"

namespace {

constexpr double kNameGapShare = 0.36;
constexpr double kLineGapShare = 0.1;
constexpr int kMinLineGap = 4;

// Room round a single line's cell, and the players' line's margins and baseline.
constexpr int kTextMargin = 3;
// Both the width measured for fitting and the drawn raster use this margin through
// kMainLineExtraWidth, so the two stay in step.
constexpr int kMainLineSideMargin = 4;
constexpr int kMainLineExtraWidth = 2 * kMainLineSideMargin;
constexpr int kMainLineExtraHeight = 12;
constexpr int kMainLineBaselineOffset = 7;  // below MainHeight, leaving 4 rows under the baseline

// A channel in [0, 1] as a byte, rounded.
uint8_t channelByte(double v) {
    // The clamp comes before the cast, since a value outside the byte's range would not convert
    // properly. 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(clamp(v, 0, 1) * 255 + 0.5);
}

// v * 255 rounded half up and truncated toward zero, in decimal; any double is safe here.
std::string keyChannel(double v) {
    // The largest double has 309 digits before the point, so 400 characters hold it with its sign
    // and terminator.
    char text[400];
    // Adding 0.0 turns a negative zero into plain zero: -0.003 gives -0.265, truncated to -0,
    // which would otherwise print as "-0" and make a second key for the same colour.
    std::snprintf(text, sizeof text, "%.0f", std::trunc(v * 255 + 0.5) + 0.0);
    return text;
}

// Copies every row of the source into the target from row firstRow up, centred.
void copyRowsCentred(const HistoricalTextRaster& source, HistoricalTextRaster& target,
                     int firstRow) {
    // The target must be at least as wide as the source. An odd spare pixel goes to the right: 98
    // in 101 leaves 1 on the left and 2 on the right.
    const int shift = (target.W - source.W) / 2;
    const size_t rowBytes = static_cast<size_t>(source.W) * 4;
    for (int y = 0; y < source.H; ++y) {
        const uint8_t* from = &source.Pixels[static_cast<size_t>(y) * rowBytes];
        uint8_t* to = &target.Pixels[(static_cast<size_t>(firstRow + y) * target.W + shift) * 4];
        std::memcpy(to, from, rowBytes);
    }
}

}  // namespace

// The text may itself contain the separator without making keys ambiguous, because the font number
// before it and the colours after it never do.
std::string historicalRasterKey(const std::string& text, uintptr_t font, double r, double g,
                                double b) {
    return std::to_string(font) + "|" + text + "|" + keyChannel(r) + "," + keyChannel(g) + "," +
           keyChannel(b);
}

// Rounded down: a height of 40 gives 14.4, so 14 pixels.
int historicalNameGap(int mainHeight) {
    return static_cast<int>(std::floor(kNameGapShare * mainHeight));
}

// The minimum counts for small names: a height of 30 would give 3 and gets 4, while 65 gives 6.
int historicalLineGap(int mainHeight) {
    return std::max(kMinLineGap, static_cast<int>(std::floor(kLineGapShare * mainHeight)));
}

HistoricalTitleWidths historicalTitleWidths(const TitleFonts& fonts,
                                            const HistoricalTitleFontPack& pack,
                                            const std::string& white, const std::string& black) {
    HistoricalTitleWidths w;
    w.WhiteWidth = historicalTextWidth(fonts, white, pack.MainFont, pack.MainHeight);
    w.BlackWidth = historicalTextWidth(fonts, black, pack.MainFont, pack.MainHeight);
    w.VWidth = historicalTextWidth(fonts, "v", pack.VFont, pack.VHeight);
    // With height 40 and widths of 120, 10 and 100 for white, "v" and black, this is 2 * 14 + 230
    // = 258.
    w.Total = 2 * historicalNameGap(pack.MainHeight) + w.WhiteWidth + w.VWidth + w.BlackWidth;
    return w;
}

HistoricalTextRaster stackHistoricalTitleLines(const HistoricalTextRaster& line,
                                               const HistoricalTextRaster* meta, int mainHeight) {
    HistoricalTextRaster title;
    const int gap = historicalLineGap(mainHeight);
    title.W = meta ? std::max(line.W, meta->W) : line.W;
    title.H = meta ? meta->H + gap + line.H : line.H;
    // Zero bytes leave the gap and the space beside the narrower line fully transparent.
    title.Pixels.assign(static_cast<size_t>(title.W) * title.H * 4, 0);
    if (meta) {
        copyRowsCentred(*meta, title, 0);
        copyRowsCentred(line, title, meta->H + gap);
    } else {
        copyRowsCentred(line, title, 0);
    }
    return title;
}

// Only a finished raster is stored, so a failed measurement or drawing is tried again on the next
// call. The shared pointer keeps a raster alive for its holder after the cache is emptied.
SharedTextRaster makeHistoricalTextRaster(const TitleFonts& fonts, HistoricalRasterCache& cache,
                                          const std::string& text, uintptr_t font, double r,
                                          double g, double b) {
    if (text.empty() || font == 0 || !titleFontsCanDraw(fonts)) return nullptr;
    const std::string key = historicalRasterKey(text, font, r, g, b);
    auto cached = cache.find(key);
    if (cached != cache.end()) return cached->second;

    const std::optional<TitleTextExtent> extent = measureTitleRun(fonts, text, font);
    if (!extent) return nullptr;
    // The margin leaves room for strokes that reach beyond the measured cell.
    const int w = extent->Width + 2 * kTextMargin;
    const int h = extent->Height + 2 * kTextMargin;
    if (w < 1 || h < 1) return nullptr;
    // The cell's top left corner sits at the margin, so the baseline is an ascent below it.
    const std::optional<std::vector<uint8_t>> pixels =
        drawTitleRuns(fonts, {{text, font, kTextMargin, kTextMargin + extent->Ascent}}, w, h);
    if (!pixels) return nullptr;
    auto raster =
        std::make_shared<const HistoricalTextRaster>(coverageRaster(pixels->data(), w, h, r, g, b));
    cache[key] = raster;
    return raster;
}

// The 0 for two empty names keeps the "v", its gaps and the margins from counting as width.
int historicalMainLineWidth(const TitleFonts& fonts, const HistoricalTitleFontPack& pack,
                            const std::string& white, const std::string& black) {
    if (white.empty() && black.empty()) return 0;
    return historicalTitleWidths(fonts, pack, white, black).Total + kMainLineExtraWidth;
}

int historicalMetaLineWidth(const TitleFonts& fonts, const HistoricalTitleFontPack& pack,
                            const std::string& meta) {
    if (meta.empty()) return 0;
    return historicalTextWidth(fonts, meta, pack.MetaFont, pack.MetaHeight) + 2 * kTextMargin;
}

std::optional<HistoricalTextRaster> makeHistoricalMainLineRaster(
    const TitleFonts& fonts, const std::string& white, const std::string& black,
    const HistoricalTitleFontPack& pack) {
    const HistoricalTitleWidths widths = historicalTitleWidths(fonts, pack, white, black);
    const int w = widths.Total + kMainLineExtraWidth;
    const int h = pack.MainHeight + kMainLineExtraHeight;
    if (w < 1 || h < 1 || !titleFontsCanDraw(fonts)) return std::nullopt;

    // Counted from the top row, as the port draws. All three runs share it, so the smaller "v"
    // stands level with the names.
    const int baseline = pack.MainHeight + kMainLineBaselineOffset;
    const int gap = historicalNameGap(pack.MainHeight);
    const int left = kMainLineSideMargin;
    // With margin 4, gap 14 and widths 120, 10 and 100, the runs start at 4, 138 and 162; the last
    // ends at 262, leaving 4 of the 266 pixels.
    const std::vector<TitleTextRun> runs = {
        {white, pack.MainFont, left, baseline},
        {"v", pack.VFont, left + widths.WhiteWidth + gap, baseline},
        {black, pack.MainFont, left + widths.WhiteWidth + widths.VWidth + 2 * gap, baseline},
    };
    const std::optional<std::vector<uint8_t>> pixels = drawTitleRuns(fonts, runs, w, h);
    if (!pixels) return std::nullopt;
    return coverageRaster(pixels->data(), w, h, 1, 1, 1);
}

std::optional<HistoricalTextRaster> composeHistoricalTitleRaster(
    const TitleFonts& fonts, HistoricalRasterCache& cache, const std::string& white,
    const std::string& black, const std::string& meta, const HistoricalTitleFontPack& pack) {
    std::optional<HistoricalTextRaster> line =
        makeHistoricalMainLineRaster(fonts, white, black, pack);
    if (!line) return std::nullopt;
    SharedTextRaster metaRaster;
    if (!meta.empty()) {
        metaRaster = makeHistoricalTextRaster(fonts, cache, meta, pack.MetaFont, kTitleMetaGrey,
                                              kTitleMetaGrey, kTitleMetaGrey);
    }
    // A meta line that is empty or failed to draw arrives here as null, which stacks the players'
    // line alone. metaRaster must live until the call returns.
    return stackHistoricalTitleLines(*line, metaRaster.get(), pack.MainHeight);
}

// Expects w * h * 4 readable bytes. The colour is written even where nothing was drawn, so only
// alpha varies along the edge of a letter.
HistoricalTextRaster coverageRaster(const uint8_t* topDownPixels, int w, int h, double r, double g,
                                    double b) {
    HistoricalTextRaster raster;
    raster.W = w;
    raster.H = h;
    raster.Pixels.resize(static_cast<size_t>(w) * h * 4);
    const uint8_t red = channelByte(r);
    const uint8_t green = channelByte(g);
    const uint8_t blue = channelByte(b);
    for (int i = 0; i < h; ++i) {
        const uint8_t* from = topDownPixels + static_cast<size_t>(i) * w * 4;
        // Turns the rows over: with h = 3, the top row 0 is written to row 2.
        uint8_t* to = &raster.Pixels[static_cast<size_t>(h - 1 - i) * w * 4];
        for (int j = 0; j < w; ++j) {
            const uint8_t* p = from + j * 4;
            to[j * 4 + 0] = red;
            to[j * 4 + 1] = green;
            to[j * 4 + 2] = blue;
            // The three colour bytes can differ where the text was smoothed per colour channel,
            // and the largest keeps the full extent of the stroke.
            to[j * 4 + 3] = std::max({p[0], p[1], p[2]});
        }
    }
    return raster;
}
