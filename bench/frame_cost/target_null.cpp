#include <GL/gl.h>

#include "bench/frame_cost/frame_target.h"

const char* frameTargetName() {
    return "null OpenGL";
}
bool openFrameTarget(int, int) {
    return true;
}
void finishFrameTarget() {
    glFinish();
}
std::string takeFrameTargetReport() {
    return {};
}
