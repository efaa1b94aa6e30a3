// scene_render: draws one frame of the screensaver offscreen with drawSceneFrameGL, from the
// default settings, and writes it as a PNG.
//
//   scene_render OUT.png [--size WxH] [--time SECONDS] [--mode solid|overlay|wireframe]
//                [--shading faceted|smoothed] [--detail low|medium|high]
#include <GL/gl.h>
#include <GL/osmesa.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "png_write.h"
#include "render/frame_gl.h"
#include "scene/scene.h"
#include "settings/settings.h"

namespace {

bool parseMode(const std::string& v, Settings& s) {
    if (v == "solid")
        s.RenderMode = RenderModeSolid;
    else if (v == "overlay")
        s.RenderMode = RenderModeSolidWireframe;
    else if (v == "wireframe")
        s.RenderMode = RenderModeWireframe;
    else
        return false;
    return true;
}

bool parseShading(const std::string& v, Settings& s) {
    if (v == "faceted")
        s.ShadingStyle = ShadingFaceted;
    else if (v == "smoothed")
        s.ShadingStyle = ShadingSmoothed;
    else
        return false;
    return true;
}

bool parseDetail(const std::string& v, Settings& s) {
    if (v == "low")
        s.PolygonDetail = DetailLow;
    else if (v == "medium")
        s.PolygonDetail = DetailMedium;
    else if (v == "high")
        s.PolygonDetail = DetailHigh;
    else
        return false;
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: scene_render OUT.png [--size WxH] [--time S] "
                 "[--mode solid|overlay|wireframe] [--shading faceted|smoothed] "
                 "[--detail low|medium|high]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string out = argv[1];
    int width = 960, height = 540;
    double time = 0;
    Settings s = defaultSettings();
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return usage();
        } else if (a == "--time" && hasValue) {
            time = std::atof(argv[++i]);
        } else if (a == "--mode" && hasValue) {
            if (!parseMode(argv[++i], s)) return usage();
        } else if (a == "--shading" && hasValue) {
            if (!parseShading(argv[++i], s)) return usage();
        } else if (a == "--detail" && hasValue) {
            if (!parseDetail(argv[++i], s)) return usage();
        } else {
            return usage();
        }
    }
    if (width < 2 || height < 2) return usage();
    settings = clampSettings(s);
    buildScene();

    std::vector<uint8_t> buffer(static_cast<size_t>(width) * height * 4);
    OSMesaContext ctx = OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 0, nullptr);
    if (!ctx || !OSMesaMakeCurrent(ctx, buffer.data(), GL_UNSIGNED_BYTE, width, height)) {
        std::fprintf(stderr, "no offscreen context\n");
        return 1;
    }
    drawSceneFrameGL(width, height, time);
    glFinish();
    std::vector<uint8_t> flipped(buffer.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::copy(&buffer[(height - 1 - y) * row], &buffer[(height - y) * row], &flipped[y * row]);
        for (size_t x = 0; x < static_cast<size_t>(width); ++x)
            flipped[y * row + x * 4 + 3] = 255;  // the frame is opaque whatever alpha it holds
    }
    OSMesaDestroyContext(ctx);
    return writePng(out, width, height, flipped) ? 0 : 1;
}
