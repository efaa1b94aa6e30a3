#include "title/title_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "geometry/scalar.h"

std::map<std::string, SharedTextRaster> historicalRasterCache;

uint32_t historicalTitleTexture = 0;
int historicalTitleTextureW = 0;
int historicalTitleTextureH = 0;
double historicalTitleTextureS = 0;
double historicalTitleTextureT = 0;
std::string historicalTitleTextureKey;

TitleTextureRelease titleTextureRelease = nullptr;

namespace {

constexpr double kNameGapShare = 0.36;
constexpr double kLineGapShare = 0.1;
constexpr int kMinLineGap = 4;

// A channel in [0, 1] as a byte, rounded.
uint8_t channelByte(double v) {
    return static_cast<uint8_t>(clamp(v, 0, 1) * 255 + 0.5);
}

// v * 255 rounded half up and truncated toward zero, in decimal; any double is safe here.
std::string keyChannel(double v) {
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", std::trunc(v * 255 + 0.5) + 0.0);
    return text;
}

// Copies every row of the source into the target from row firstRow up, centred.
void copyRowsCentred(const HistoricalTextRaster& source, HistoricalTextRaster& target,
                     int firstRow) {
    const int shift = (target.W - source.W) / 2;
    const size_t rowBytes = static_cast<size_t>(source.W) * 4;
    for (int y = 0; y < source.H; ++y) {
        const uint8_t* from = &source.Pixels[static_cast<size_t>(y) * rowBytes];
        uint8_t* to = &target.Pixels[(static_cast<size_t>(firstRow + y) * target.W + shift) * 4];
        std::memcpy(to, from, rowBytes);
    }
}

}  // namespace

std::string historicalRasterKey(const std::string& text, uintptr_t font, double r, double g,
                                double b) {
    return std::to_string(font) + "|" + text + "|" + keyChannel(r) + "," + keyChannel(g) + "," +
           keyChannel(b);
}

int historicalNameGap(int mainHeight) {
    return static_cast<int>(std::floor(kNameGapShare * mainHeight));
}

int historicalLineGap(int mainHeight) {
    return std::max(kMinLineGap, static_cast<int>(std::floor(kLineGapShare * mainHeight)));
}

HistoricalTitleWidths historicalTitleWidths(const HistoricalTitleFontPack& pack,
                                            const std::string& white, const std::string& black) {
    HistoricalTitleWidths w;
    w.WhiteWidth = historicalTextWidth(white, pack.MainFont, pack.MainHeight);
    w.BlackWidth = historicalTextWidth(black, pack.MainFont, pack.MainHeight);
    w.VWidth = historicalTextWidth("v", pack.VFont, pack.VHeight);
    w.Total = 2 * historicalNameGap(pack.MainHeight) + w.WhiteWidth + w.VWidth + w.BlackWidth;
    return w;
}

HistoricalTextRaster stackHistoricalTitleLines(const HistoricalTextRaster& line,
                                               const HistoricalTextRaster* meta, int mainHeight) {
    HistoricalTextRaster title;
    const int gap = historicalLineGap(mainHeight);
    title.W = meta ? std::max(line.W, meta->W) : line.W;
    title.H = meta ? meta->H + gap + line.H : line.H;
    title.Pixels.assign(static_cast<size_t>(title.W) * title.H * 4, 0);
    if (meta) {
        copyRowsCentred(*meta, title, 0);
        copyRowsCentred(line, title, meta->H + gap);
    } else {
        copyRowsCentred(line, title, 0);
    }
    return title;
}

std::optional<HistoricalTextRaster> composeHistoricalTitleRaster(
    const std::string& white, const std::string& black, const std::string& meta,
    const HistoricalTitleFontPack& pack) {
    std::optional<HistoricalTextRaster> line = makeHistoricalMainLineRaster(white, black, pack);
    if (!line) return std::nullopt;
    SharedTextRaster metaRaster;
    if (!meta.empty()) {
        metaRaster = makeHistoricalTextRaster(meta, pack.MetaFont, kTitleMetaGrey, kTitleMetaGrey,
                                              kTitleMetaGrey);
    }
    return stackHistoricalTitleLines(*line, metaRaster.get(), pack.MainHeight);
}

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
        uint8_t* to = &raster.Pixels[static_cast<size_t>(h - 1 - i) * w * 4];
        for (int j = 0; j < w; ++j) {
            const uint8_t* p = from + j * 4;
            to[j * 4 + 0] = red;
            to[j * 4 + 1] = green;
            to[j * 4 + 2] = blue;
            to[j * 4 + 3] = std::max({p[0], p[1], p[2]});
        }
    }
    return raster;
}

void clearHistoricalTextRasterCache() {
    historicalRasterCache = {};
}

void clearHistoricalTitleTexture() {
    if (historicalTitleTexture != 0 && titleTextureRelease) {
        titleTextureRelease(historicalTitleTexture);
    }
    historicalTitleTexture = 0;
    historicalTitleTextureW = 0;
    historicalTitleTextureH = 0;
    historicalTitleTextureS = 0;
    historicalTitleTextureT = 0;
    historicalTitleTextureKey.clear();
}
