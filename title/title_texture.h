// The title raster as a plain OpenGL 1.1 texture: sides that are powers of two and no longer
// than the driver's largest texture, the raster in the texture's bottom-left corner (scaled down
// when it is larger than that texture) and the texture coordinates that cover it. The title
// pass uploads through uploadTitleTextureGL and draws the quad at the raster's own size.
#pragma once

#include <cstdint>

#include "title/title_raster.h"

// Where a raster goes in its texture.
struct TitleTextureFit {
    int TexW = 0;  // the texture's sides, powers of two; 0 when nothing fits
    int TexH = 0;
    int ImageW = 0;  // the raster's part of the texture: the raster's size, or less when it
    int ImageH = 0;  // had to be scaled down
    double S = 0;    // the texture coordinates of that part's far corner
    double T = 0;
};

// The smallest power of two at or above n; 1 for n below 1.
int powerOfTwoAtLeast(int n);
// The largest power of two at or below n; 0 for n below 1.
int powerOfTwoAtMost(int n);

// The fit of a w x h raster into textures of at most maxTextureSize texels a side: unscaled
// when both sides fit, otherwise scaled down by one factor to the largest power of two within
// the limit, keeping its proportions. Nothing fits (TexW 0) for an empty raster or a limit
// below 1.
TitleTextureFit fitTitleTexture(int w, int h, int maxTextureSize);

// The texels of the fitted texture, rows from the bottom: the raster, averaged down to the
// image size when that is smaller, in the bottom-left corner, and transparent black elsewhere,
// which is also what clamping blends into at the raster's far edges.
HistoricalTextRaster titleTextureTexels(const HistoricalTextRaster& raster,
                                        const TitleTextureFit& fit);

// A texture the title pass can draw: its name (0 for none) and the coordinates of the title's
// far corner in it.
struct TitleTexture {
    uint32_t Name = 0;
    double S = 0;
    double T = 0;
};

// Uploads the raster as a linear-filtered, clamped texture fitted to GL_MAX_TEXTURE_SIZE, or to
// maxTextureSize when that is smaller and above 0. No texture (name 0) when the driver refuses
// the upload; then nothing is left behind.
TitleTexture uploadTitleTextureGL(const HistoricalTextRaster& raster, int maxTextureSize = 0);
