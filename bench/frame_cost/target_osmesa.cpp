#include <GL/gl.h>
#include <GL/osmesa.h>

#include <cstdint>
#include <vector>

#include "bench/frame_cost/frame_target.h"

namespace {

// Tiny, so rasterising costs little next to the vertex work the calls cause.
constexpr int kTargetSize = 64;

}  // namespace

const char* frameTargetName() {
    return "OSMesa 64x64";
}

bool openFrameTarget() {
    static std::vector<uint8_t> buffer(kTargetSize * kTargetSize * 4);
    static OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 0, nullptr);
    return context &&
           OSMesaMakeCurrent(context, buffer.data(), GL_UNSIGNED_BYTE, kTargetSize, kTargetSize);
}

void finishFrameTarget() {
    glFinish();
}
std::string takeFrameTargetReport() {
    return {};
}
