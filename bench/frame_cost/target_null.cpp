/*
 * The frame target over the do-nothing OpenGL: opening needs no context, reports are empty and
 * entry points come from the stubs.
 */
#include <GL/gl.h>

#include "bench/frame_cost/frame_target.h"
#include "bench/gl_stubs/gl_stub_entry_points.h"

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

GLFunction frameTargetEntryPoint(const char* name) {
    return stubEntryPoint(name);
}
