#include <GL/gl.h>
#include <GL/osmesa.h>

#include <cstdint>
#include <vector>

#include "bench/frame_cost/frame_target.h"

#include <string>

namespace {

std::string targetName = "OSMesa";

}  // namespace

const char* frameTargetName() {
    return targetName.c_str();
}

bool openFrameTarget(int width, int height) {
    static std::vector<uint8_t> buffer;
    buffer.assign(static_cast<size_t>(width) * height * 4, 0);
    static OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 0, nullptr);
    targetName = "OSMesa " + std::to_string(width) + "x" + std::to_string(height);
    return context && OSMesaMakeCurrent(context, buffer.data(), GL_UNSIGNED_BYTE, width, height);
}

void finishFrameTarget() {
    glFinish();
}
std::string takeFrameTargetReport() {
    return {};
}
