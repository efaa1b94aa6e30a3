/*
 * Renders OpenGL into a byte buffer in ordinary memory and reads colour and depth back from there.
 * The constructor creates the context and binds it to the buffer; the reading methods then call
 * glFinish so that pending drawing has reached memory before they copy. glFinish acts on whichever
 * context is current, so makeCurrent must come first when another was bound in between.
 */
#include "toolbox/offscreen_gl.h"

#include <GL/gl.h>

#include <cstdlib>
#include <cstring>

#include "render/gl_draw.h"

namespace {

constexpr int kDefaultDepthBits = 24;
// OSMesa gives a 16-bit depth buffer only to a context without stencil.
constexpr int kStencilFromDepthBits = 24;
constexpr int kStencilBits = 8;

}  // namespace

int laneDepthBits() {
    const char* bits = std::getenv("VANTREL_GL_DEPTH_BITS");
    // Text without a leading number makes atoi return 0, so it falls back to 24 just as an unset,
    // zero or negative value does.
    return bits && std::atoi(bits) > 0 ? std::atoi(bits) : kDefaultDepthBits;
}

GLFunction offscreenEntryPoint(const char* name) {
    return reinterpret_cast<GLFunction>(OSMesaGetProcAddress(name));
}

OffscreenGL::OffscreenGL(int width, int height, ContextStart start, int depthBits)
    : width_(width),
      height_(height),
      depthBits_(depthBits),
      buffer_(static_cast<size_t>(width) * height * 4) {
    const int stencilBits = depthBits < kStencilFromDepthBits ? 0 : kStencilBits;
    context_ = OSMesaCreateContextExt(OSMESA_RGBA, depthBits, stencilBits, 0, nullptr);
    // A context that cannot be bound counts as not created: ok() turns false and the destructor
    // has nothing to release.
    if (context_ && !makeCurrent()) {
        OSMesaDestroyContext(context_);
        context_ = nullptr;
    }
    if (context_ && start == ContextStart::LikeARun) startRunContextGL();
}

OffscreenGL::~OffscreenGL() {
    if (context_) OSMesaDestroyContext(context_);
}

bool OffscreenGL::makeCurrent() {
    // OSMesa draws through this pointer from now on, so buffer_ must keep its size while the
    // context lives.
    return context_ &&
           OSMesaMakeCurrent(context_, buffer_.data(), GL_UNSIGNED_BYTE, width_, height_);
}

Rgba OffscreenGL::pixel(int x, int y) {
    glFinish();
    const uint8_t* p = &buffer_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

std::vector<Rgba> OffscreenGL::pixels() {
    glFinish();
    std::vector<Rgba> all(static_cast<size_t>(width_) * height_);
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = {buffer_[i * 4], buffer_[i * 4 + 1], buffer_[i * 4 + 2], buffer_[i * 4 + 3]};
    return all;
}

std::vector<uint32_t> OffscreenGL::depths() {
    glFinish();
    GLint w = 0, h = 0, bytes = 0;
    void* buffer = nullptr;
    if (!OSMesaGetDepthBuffer(context_, &w, &h, &bytes, &buffer) || !buffer) return {};
    std::vector<uint32_t> all(static_cast<size_t>(w) * h);
    // Shifting a 32-bit value by 32 is undefined, so that depth takes all ones; 24 bits give
    // 0xFFFFFF.
    const uint32_t depthMask = depthBits_ >= 32 ? ~0u : (1u << depthBits_) - 1;
    for (size_t i = 0; i < all.size(); ++i) {
        if (bytes == 2) {
            all[i] = static_cast<const uint16_t*>(buffer)[i];
        } else {
            all[i] = static_cast<const uint32_t*>(buffer)[i] & depthMask;  // stencil above
        }
    }
    return all;
}

RgbaImage OffscreenGL::image(bool opaque) {
    glFinish();
    RgbaImage image;
    image.Width = width_;
    image.Height = height_;
    image.Pixels.resize(buffer_.size());
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y) {
        // With height 4, output row 0 copies buffer row 3.
        std::memcpy(&image.Pixels[static_cast<size_t>(y) * rowBytes],
                    &buffer_[static_cast<size_t>(height_ - 1 - y) * rowBytes], rowBytes);
    }
    if (opaque) {
        for (size_t i = 3; i < image.Pixels.size(); i += 4)
            image.Pixels[i] = 255;
    }
    return image;
}

bool OffscreenGL::savePng(const std::string& path, bool opaque) {
    return writePngFile(path, image(opaque));
}
