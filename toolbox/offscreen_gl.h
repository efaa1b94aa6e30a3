// Offscreen OpenGL for tools, benchmarks and pixel tests: an OSMesa context drawing into memory,
// with pixel access in window coordinates (row 0 at the bottom, as OpenGL counts) and the frame
// as an image or a PNG file. The depth buffer has 24 bits, or the VANTREL_GL_DEPTH_BITS of the
// test lane that stands in for a plainer driver.
#pragma once

#include <GL/osmesa.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/smooth_edges.h"
#include "shell/png_file_linux.h"

struct Rgba {
    uint8_t R, G, B, A;
};

// The depth buffer's bits the lane asks for: VANTREL_GL_DEPTH_BITS, or 24.
int laneDepthBits();
// An entry point of the OSMesa driver by name, as the drawing's loader takes it.
GLFunction offscreenEntryPoint(const char* name);

// The state a new context starts in: OpenGL's own, or the one the shells give a run's context
// (startRunContextGL), which the pixel tests draw in.
enum class ContextStart { Initial, LikeARun };

class OffscreenGL {
  public:
    // A current context with a depth buffer of depthBits (16, 24 or 32) and no stencil below 24
    // bits.
    OffscreenGL(int width, int height, ContextStart start = ContextStart::LikeARun,
                int depthBits = laneDepthBits());
    ~OffscreenGL();
    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;

    bool ok() const { return context_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Makes the context current again, after another one was.
    bool makeCurrent();
    // The pixel at column x and row y counted from the bottom, after glFinish.
    Rgba pixel(int x, int y);
    // Every pixel, rows from the bottom, after glFinish.
    std::vector<Rgba> pixels();
    // Every depth value in the buffer's own steps (nearer is smaller), in the buffer's order,
    // after glFinish; empty when the context has no readable depth buffer.
    std::vector<uint32_t> depths();
    // The frame after glFinish, top row first; opaque sets every alpha to 255, as a frame on
    // screen shows whatever alpha the buffer holds.
    RgbaImage image(bool opaque = false);
    // The frame as a PNG file, for looking at it; false when it cannot be written.
    bool savePng(const std::string& path, bool opaque = false);

  private:
    OSMesaContext context_ = nullptr;
    int width_;
    int height_;
    int depthBits_;
    std::vector<uint8_t> buffer_;
};

inline int grey(Rgba p) {
    return (p.R + p.G + p.B) / 3;
}
