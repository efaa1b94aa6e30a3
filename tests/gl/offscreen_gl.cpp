#include "offscreen_gl.h"

#include <GL/gl.h>

#include <cstdio>

OffscreenGL::OffscreenGL(int width, int height)
    : width_(width), height_(height), buffer_(static_cast<size_t>(width) * height * 4) {
    context_ = OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 0, nullptr);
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

bool OffscreenGL::savePpm(const std::string& path) {
    glFinish();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", width_, height_);
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            const uint8_t* p = &buffer_[(static_cast<size_t>(y) * width_ + x) * 4];
            std::fwrite(p, 1, 3, f);
        }
    }
    std::fclose(f);
    return true;
}
