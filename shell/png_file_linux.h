// PNG files through libpng: the offscreen renderer writes its frames with it, and the visual
// regression tests read frames and references back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t>
        Pixels;  // Width x Height x 4 bytes, red, green, blue, alpha; top row first
};

// Writes the image as an 8-bit RGBA PNG; false when the file cannot be written.
bool writePngFile(const std::string& path, const RgbaImage& image);
// Reads any PNG as 8-bit RGBA; an empty image when the file is missing or not a PNG.
RgbaImage readPngFile(const std::string& path);
