// Offscreen OpenGL for native pixel tests: an OSMesa context drawing into memory, with pixel
// access in window coordinates (row 0 at the bottom, as OpenGL counts).
#pragma once

#include <GL/osmesa.h>

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    uint8_t R, G, B, A;
};

class OffscreenGL {
  public:
    OffscreenGL(int width, int height);
    ~OffscreenGL();
    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;

    bool ok() const { return context_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixel at column x and row y counted from the bottom, after glFinish.
    Rgba pixel(int x, int y);
    // Writes the buffer as a binary PPM (top row first), for looking at a failing frame.
    bool savePpm(const std::string& path);

  private:
    OSMesaContext context_ = nullptr;
    int width_;
    int height_;
    std::vector<uint8_t> buffer_;
};

inline int grey(Rgba p) {
    return (p.R + p.G + p.B) / 3;
}
