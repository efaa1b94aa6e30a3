// The title's texts as pixels: one line of text or the players' line laid out and drawn
// off-screen with the platform's text primitive, turned into colour-plus-coverage rasters bottom
// row first, and the two lines stacked into the title. The title pass calls it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "title/title_fonts.h"

struct HistoricalTextRaster {
    int W = 0;
    int H = 0;
    // W x H x 4 bytes of red, green, blue, alpha; rows from the bottom row up, so the pixel x, y
    // counted from the bottom starts at byte 4 * (x + W * y).
    std::vector<uint8_t> Pixels;
};

using SharedTextRaster = std::shared_ptr<const HistoricalTextRaster>;

// Single-line rasters by historicalRasterKey; entries are never changed once stored. Emptied with
// each game and with the fonts they were made with.
using HistoricalRasterCache = std::map<std::string, SharedTextRaster>;

// The players' line is white; the meta line grey 122/255.
constexpr double kTitleMetaGrey = 122.0 / 255.0;

// "<font>|<text>|<r>,<g>,<b>" with each channel as 0..255 rounded, from the unclamped values.
std::string historicalRasterKey(const std::string& text, uintptr_t font, double r, double g,
                                double b);
// One line of text in the colour (each channel in [0, 1]) with a 3-pixel margin round its cell;
// cached. Null for an empty text, a 0 font, no device context or a failure to draw.
SharedTextRaster makeHistoricalTextRaster(const TitleFonts& fonts, HistoricalRasterCache& cache,
                                          const std::string& text, uintptr_t font, double r,
                                          double g, double b);

struct HistoricalTitleWidths {
    int WhiteWidth;
    int BlackWidth;
    int VWidth;
    int Total;  // both names, the "v" and a gap of historicalNameGap on each side of it
};

// The gap on each side of the "v": 0.36 of the names' height.
int historicalNameGap(int mainHeight);
HistoricalTitleWidths historicalTitleWidths(const TitleFonts& fonts,
                                            const HistoricalTitleFontPack& pack,
                                            const std::string& white, const std::string& black);
// The widths the composed title's two lines take, margins included: the players' line (0 when
// both names are empty) and the meta line (0 when it is empty).
int historicalMainLineWidth(const TitleFonts& fonts, const HistoricalTitleFontPack& pack,
                            const std::string& white, const std::string& black);
int historicalMetaLineWidth(const TitleFonts& fonts, const HistoricalTitleFontPack& pack,
                            const std::string& meta);
// The players' line: names in MainFont, a smaller "v" in VFont on their baseline, white.
// Not cached; none without a device context or when it cannot be drawn.
std::optional<HistoricalTextRaster> makeHistoricalMainLineRaster(
    const TitleFonts& fonts, const std::string& white, const std::string& black,
    const HistoricalTitleFontPack& pack);
// The players' line over the grey meta line, both centred; the meta line is left out when empty
// or not drawable, the players' line when both names are empty. None when the players' line (or,
// without names, the meta line) cannot be made.
std::optional<HistoricalTextRaster> composeHistoricalTitleRaster(
    const TitleFonts& fonts, HistoricalRasterCache& cache, const std::string& white,
    const std::string& black, const std::string& meta, const HistoricalTitleFontPack& pack);

// The gap between the two lines: a tenth of the names' height, at least 4 pixels.
int historicalLineGap(int mainHeight);
// The stacking of composeHistoricalTitleRaster: meta (when given) in the bottom rows, the
// players' line above it after the gap, each row shifted right to centre it.
HistoricalTextRaster stackHistoricalTitleLines(const HistoricalTextRaster& line,
                                               const HistoricalTextRaster* meta, int mainHeight);
// Raster from white-on-black 32-bit pixels (blue, green, red, unused; rows from the top): the
// colour in every pixel and, as alpha, the largest colour byte of the drawn pixel.
HistoricalTextRaster coverageRaster(const uint8_t* topDownPixels, int w, int h, double r, double g,
                                    double b);
