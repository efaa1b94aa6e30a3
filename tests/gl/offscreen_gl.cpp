/*
 * Creates an OSMesa context that draws into a byte vector owned by the object, and reads finished
 * frames back out of that memory. If the context cannot be created or made current, context_ stays
 * null, so callers check ok() before they draw or read. The readers call glFinish first, so that
 * pending drawing has reached the memory.
 */
#include "offscreen_gl.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

// An unset, zero, negative or non-numeric value falls back to 24, since atoi returns 0 for text
// that has no leading number.
int laneDepthBits() {
    const char* bits = std::getenv("VANTREL_GL_DEPTH_BITS");
    return bits && std::atoi(bits) > 0 ? std::atoi(bits) : 24;
}

OffscreenGL::OffscreenGL(int width, int height, int depthBits)
    : width_(width),
      height_(height),
      depthBits_(depthBits),
      buffer_(static_cast<size_t>(width) * height * 4) {
    // OSMesa gives a 16-bit depth buffer only to a context without stencil.
    const int stencilBits = depthBits < 24 ? 0 : 8;
    context_ = OSMesaCreateContextExt(OSMESA_RGBA, depthBits, stencilBits, 0, nullptr);
    if (context_ && !OSMesaMakeCurrent(context_, buffer_.data(), GL_UNSIGNED_BYTE, width, height)) {
        OSMesaDestroyContext(context_);
        context_ = nullptr;
    }
    if (context_) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glShadeModel(GL_FLAT);
    }
}

OffscreenGL::~OffscreenGL() {
    if (context_) OSMesaDestroyContext(context_);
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
    // Shifting a 32-bit value by 32 is undefined, so that depth gets its full mask separately. For
    // 24 bits the mask is 16777215.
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

bool OffscreenGL::savePpm(const std::string& path) {
    glFinish();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", width_, height_);
    // A PPM starts with the top row and the buffer with the bottom one, so rows are written from
    // the last to the first.
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            const uint8_t* p = &buffer_[(static_cast<size_t>(y) * width_ + x) * 4];
            // Three of the four bytes are written, as a PPM has no alpha.
            std::fwrite(p, 1, 3, f);
        }
    }
    std::fclose(f);
    return true;
}
