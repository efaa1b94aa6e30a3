// The title raster fitted into a texture any OpenGL 1.1 takes: power-of-two sides within the
// largest texture, the raster's own texels in the corner when they fit, an averaged-down copy
// when they do not, and transparent black round them.
#include <gtest/gtest.h>

#include <vector>

#include "title/title_texture.h"

namespace {

struct Rgba8 {
    uint8_t R, G, B, A;
};

HistoricalTextRaster filledRaster(int w, int h, Rgba8 (*texel)(int x, int y)) {
    HistoricalTextRaster r;
    r.W = w;
    r.H = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba8 c = texel(x, y);
            r.Pixels.insert(r.Pixels.end(), {c.R, c.G, c.B, c.A});
        }
    }
    return r;
}

Rgba8 texelAt(const HistoricalTextRaster& r, int x, int y) {
    const uint8_t* p = &r.Pixels[(static_cast<size_t>(y) * r.W + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(TitleTexture, PowersOfTwoRoundTheWayAsked) {
    struct Case {
        int N, AtLeast, AtMost;
    } cases[] = {{-5, 1, 0},         {0, 1, 0},          {1, 1, 1},
                 {2, 2, 2},          {3, 4, 2},          {1000, 1024, 512},
                 {1024, 1024, 1024}, {1025, 2048, 1024}, {2880, 4096, 2048}};
    for (const Case& c : cases) {
        EXPECT_EQ(powerOfTwoAtLeast(c.N), c.AtLeast) << c.N;
        EXPECT_EQ(powerOfTwoAtMost(c.N), c.AtMost) << c.N;
    }
}

TEST(TitleTexture, FitsRasterIntoPowerOfTwoSidesWithinTheLimit) {
    struct Case {
        int W, H, Limit;
        int TexW, TexH, ImageW, ImageH;
    } cases[] = {
        {100, 40, 16384, 128, 64, 100, 40},  // a small title keeps its texels
        {256, 64, 1024, 256, 64, 256, 64},   // already powers of two: the whole texture
        {1, 1, 1024, 1, 1, 1, 1},
        {1024, 100, 1024, 1024, 128, 1024, 100},  // exactly the largest texture
        // Wider than the generic driver's 1024: scaled by 1024 / 2880, proportions kept.
        {2880, 300, 1024, 1024, 128, 1024, 106},
        {300, 2000, 1024, 256, 1024, 153, 1024},  // taller than it
        {5000, 5000, 1000, 512, 512, 512, 512},   // a limit that is no power of two
        {0, 40, 1024, 0, 0, 0, 0},                // nothing to fit, or nowhere to fit it
        {100, -1, 1024, 0, 0, 0, 0},
        {100, 40, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TitleTextureFit fit = fitTitleTexture(c.W, c.H, c.Limit);
        SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H) + " within " +
                     std::to_string(c.Limit));
        EXPECT_EQ(fit.TexW, c.TexW);
        EXPECT_EQ(fit.TexH, c.TexH);
        EXPECT_EQ(fit.ImageW, c.ImageW);
        EXPECT_EQ(fit.ImageH, c.ImageH);
        if (c.TexW > 0) {
            EXPECT_DOUBLE_EQ(fit.S, static_cast<double>(c.ImageW) / c.TexW);
            EXPECT_DOUBLE_EQ(fit.T, static_cast<double>(c.ImageH) / c.TexH);
        }
    }
}

TEST(TitleTexture, UnscaledRasterSitsInTheCornerOnTransparentBlack) {
    const HistoricalTextRaster raster = filledRaster(3, 2, [](int x, int y) {
        return Rgba8{static_cast<uint8_t>(10 * x + 1), static_cast<uint8_t>(y + 1), 7, 200};
    });
    const TitleTextureFit fit = fitTitleTexture(3, 2, 64);
    const HistoricalTextRaster texels = titleTextureTexels(raster, fit);
    ASSERT_EQ(texels.W, 4);
    ASSERT_EQ(texels.H, 2);
    ASSERT_EQ(texels.Pixels.size(), 4u * 2 * 4);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Rgba8 t = texelAt(texels, x, y);
            EXPECT_EQ(t.R, 10 * x + 1);
            EXPECT_EQ(t.G, y + 1);  // the bottom row stays the bottom row
            EXPECT_EQ(t.A, 200);
        }
        const Rgba8 beyond = texelAt(texels, 3, y);
        EXPECT_EQ(beyond.R + beyond.G + beyond.B + beyond.A, 0);
    }
}

TEST(TitleTexture, ScaledDownRasterAveragesCoverageAndKeepsItsColour) {
    // 8 x 4 white, opaque in the left half; in the right half a red texel of full coverage
    // beside blue texels of none.
    const HistoricalTextRaster raster = filledRaster(8, 4, [](int x, int y) {
        if (x < 4) return Rgba8{255, 255, 255, 255};
        if (x == 4 && y == 0) return Rgba8{255, 0, 0, 255};
        return Rgba8{0, 0, 255, 0};
    });
    const TitleTextureFit fit = fitTitleTexture(8, 4, 4);  // halved to 4 x 2
    ASSERT_EQ(fit.ImageW, 4);
    ASSERT_EQ(fit.ImageH, 2);
    const HistoricalTextRaster texels = titleTextureTexels(raster, fit);
    ASSERT_EQ(texels.W, 4);
    ASSERT_EQ(texels.H, 2);

    const Rgba8 white = texelAt(texels, 0, 1);
    EXPECT_EQ(white.R, 255);
    EXPECT_EQ(white.A, 255);
    // One covered texel of four: a quarter coverage, all of its colour red.
    const Rgba8 edge = texelAt(texels, 2, 0);
    EXPECT_EQ(edge.A, 64);
    EXPECT_EQ(edge.R, 255);
    EXPECT_EQ(edge.B, 0);
    // No coverage at all: the texels' own colour, so the linear filter blends into blue.
    const Rgba8 empty = texelAt(texels, 3, 1);
    EXPECT_EQ(empty.A, 0);
    EXPECT_EQ(empty.B, 255);
}

TEST(TitleTexture, RasterScaledByAnUnevenFactorKeepsItsTotalCoverage) {
    const HistoricalTextRaster raster = filledRaster(300, 20, [](int x, int y) {
        return Rgba8{255, 255, 255, static_cast<uint8_t>((x + y) % 3 == 0 ? 255 : 0)};
    });
    const TitleTextureFit fit = fitTitleTexture(300, 20, 128);  // by 128 / 300
    const HistoricalTextRaster texels = titleTextureTexels(raster, fit);
    double before = 0, after = 0;
    for (size_t i = 3; i < raster.Pixels.size(); i += 4)
        before += raster.Pixels[i];
    for (size_t i = 3; i < texels.Pixels.size(); i += 4)
        after += texels.Pixels[i];
    const double area = static_cast<double>(fit.ImageW) * fit.ImageH / (300.0 * 20);
    EXPECT_NEAR(after, before * area, before * area * 0.01);
}

TEST(TitleTexture, RasterShorterThanItsSizeGivesNoTexels) {
    HistoricalTextRaster raster;
    raster.W = 10;
    raster.H = 10;
    raster.Pixels.assign(10 * 9 * 4, 255);  // a row short
    EXPECT_TRUE(titleTextureTexels(raster, fitTitleTexture(10, 10, 64)).Pixels.empty());
    // A fit that does not belong to the raster's texture is refused too.
    TitleTextureFit wrong = fitTitleTexture(10, 10, 64);
    wrong.ImageW = 40;
    raster.Pixels.assign(10 * 10 * 4, 255);
    EXPECT_TRUE(titleTextureTexels(raster, wrong).Pixels.empty());
}

}  // namespace
