#include "title/title_texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kLargestPowerOfTwo = 1 << 30;

// Channel sums of one texel: red, green, blue and alpha as they are, and the colour weighted
// by coverage, so that a scaled-down glyph edge keeps its colour.
struct TexelSum {
    std::array<double, 4> Plain{};
    std::array<double, 3> Covered{};
};

// The source cells a target cell covers when n source cells shrink to m: first index and
// the share of each cell, summing to 1.
struct Footprint {
    int First = 0;
    std::vector<double> Shares;
};

std::vector<Footprint> boxFootprints(int n, int m) {
    std::vector<Footprint> footprints(static_cast<size_t>(m));
    const double ratio = static_cast<double>(n) / m;
    for (int t = 0; t < m; ++t) {
        const double start = t * ratio;
        const double end = std::min<double>(n, (t + 1) * ratio);
        Footprint& f = footprints[static_cast<size_t>(t)];
        f.First = static_cast<int>(std::floor(start));
        const int last = std::min(n - 1, static_cast<int>(std::ceil(end)) - 1);
        for (int i = f.First; i <= last; ++i) {
            const double overlap = std::min<double>(end, i + 1) - std::max<double>(start, i);
            f.Shares.push_back(std::max(0.0, overlap) / (end - start));
        }
    }
    return footprints;
}

uint8_t byteOf(double v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5);
}

// The raster averaged down to w x h with a box filter; colour weighted by coverage where there
// is any, so that transparent texels keep the colour of their neighbours for the linear filter.
HistoricalTextRaster scaledDown(const HistoricalTextRaster& raster, int w, int h) {
    const std::vector<Footprint> columns = boxFootprints(raster.W, w);
    const std::vector<Footprint> rows = boxFootprints(raster.H, h);

    // Horizontal pass into sums of w columns by the raster's rows.
    std::vector<TexelSum> across(static_cast<size_t>(w) * raster.H);
    for (int y = 0; y < raster.H; ++y) {
        const uint8_t* row = &raster.Pixels[static_cast<size_t>(y) * raster.W * 4];
        for (int x = 0; x < w; ++x) {
            const Footprint& f = columns[static_cast<size_t>(x)];
            TexelSum& sum = across[static_cast<size_t>(y) * w + x];
            for (size_t k = 0; k < f.Shares.size(); ++k) {
                const uint8_t* p = row + (static_cast<size_t>(f.First) + k) * 4;
                const double share = f.Shares[k];
                for (int c = 0; c < 4; ++c)
                    sum.Plain[c] += share * p[c];
                for (int c = 0; c < 3; ++c)
                    sum.Covered[c] += share * p[c] * p[3];
            }
        }
    }

    HistoricalTextRaster out;
    out.W = w;
    out.H = h;
    out.Pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const Footprint& f = rows[static_cast<size_t>(y)];
        for (int x = 0; x < w; ++x) {
            TexelSum sum;
            for (size_t k = 0; k < f.Shares.size(); ++k) {
                const TexelSum& s = across[(static_cast<size_t>(f.First) + k) * w + x];
                for (int c = 0; c < 4; ++c)
                    sum.Plain[c] += f.Shares[k] * s.Plain[c];
                for (int c = 0; c < 3; ++c)
                    sum.Covered[c] += f.Shares[k] * s.Covered[c];
            }
            uint8_t* p = &out.Pixels[(static_cast<size_t>(y) * w + x) * 4];
            const double alpha = sum.Plain[3];
            for (int c = 0; c < 3; ++c)
                p[c] = byteOf(alpha > 0 ? sum.Covered[c] / alpha : sum.Plain[c]);
            p[3] = byteOf(alpha);
        }
    }
    return out;
}

}  // namespace

int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n && p < kLargestPowerOfTwo)
        p *= 2;
    return p;
}

int powerOfTwoAtMost(int n) {
    if (n < 1) return 0;
    int p = 1;
    while (p <= n / 2)
        p *= 2;
    return p;
}

TitleTextureFit fitTitleTexture(int w, int h, int maxTextureSize) {
    TitleTextureFit fit;
    const int limit = powerOfTwoAtMost(maxTextureSize);
    if (w < 1 || h < 1 || limit < 1) return fit;
    fit.ImageW = w;
    fit.ImageH = h;
    if (w > limit || h > limit) {
        const double scale =
            std::min(static_cast<double>(limit) / w, static_cast<double>(limit) / h);
        // The side that meets the limit must come out as exactly the limit.
        constexpr double kRoundingSlack = 1e-6;
        fit.ImageW = std::clamp(static_cast<int>(w * scale + kRoundingSlack), 1, limit);
        fit.ImageH = std::clamp(static_cast<int>(h * scale + kRoundingSlack), 1, limit);
    }
    fit.TexW = powerOfTwoAtLeast(fit.ImageW);
    fit.TexH = powerOfTwoAtLeast(fit.ImageH);
    fit.S = static_cast<double>(fit.ImageW) / fit.TexW;
    fit.T = static_cast<double>(fit.ImageH) / fit.TexH;
    return fit;
}

HistoricalTextRaster titleTextureTexels(const HistoricalTextRaster& raster,
                                        const TitleTextureFit& fit) {
    HistoricalTextRaster texels;
    if (fit.ImageW < 1 || fit.ImageH < 1 || fit.ImageW > fit.TexW || fit.ImageH > fit.TexH ||
        raster.W < 1 || raster.H < 1 ||
        raster.Pixels.size() < static_cast<size_t>(raster.W) * raster.H * 4) {
        return texels;
    }
    HistoricalTextRaster scaled;
    if (fit.ImageW != raster.W || fit.ImageH != raster.H) {
        scaled = scaledDown(raster, fit.ImageW, fit.ImageH);
    }
    const HistoricalTextRaster& image = scaled.Pixels.empty() ? raster : scaled;
    texels.W = fit.TexW;
    texels.H = fit.TexH;
    texels.Pixels.assign(static_cast<size_t>(fit.TexW) * fit.TexH * 4, 0);
    const size_t rowBytes = static_cast<size_t>(image.W) * 4;
    for (int y = 0; y < image.H; ++y) {
        std::memcpy(&texels.Pixels[static_cast<size_t>(y) * fit.TexW * 4],
                    &image.Pixels[static_cast<size_t>(y) * rowBytes], rowBytes);
    }
    return texels;
}
