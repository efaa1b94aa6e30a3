/*
 * The frame target that really draws, into an offscreen context whose size becomes part of the
 * target's name.
 */
#include <GL/gl.h>

#include <memory>
#include <string>

#include "bench/frame_cost/frame_target.h"
#include "toolbox/offscreen_gl.h"

namespace {

// Kept at file level because frameTargetName hands out a pointer into it; opening a target again
// may invalidate that pointer.
std::string targetName = "OSMesa";

}  // namespace

const char* frameTargetName() {
    return targetName.c_str();
}

bool openFrameTarget(int width, int height) {
    // Static, so that the context outlives this call and stays for the frames drawn afterwards.
    static std::unique_ptr<OffscreenGL> context;
    context = std::make_unique<OffscreenGL>(width, height, ContextStart::Initial);
    targetName = "OSMesa " + std::to_string(width) + "x" + std::to_string(height);
    return context->ok();
}

void finishFrameTarget() {
    glFinish();
}
std::string takeFrameTargetReport() {
    return {};
}

GLFunction frameTargetEntryPoint(const char* name) {
    return offscreenEntryPoint(name);
}
