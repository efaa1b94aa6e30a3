/*
 * The frame target over the recording OpenGL, where a report is the digest and counts gathered
 * since the previous report.
 */
#include <GL/gl.h>

#include <cinttypes>
#include <cstdio>

#include "bench/frame_cost/frame_target.h"
#include "bench/gl_stubs/gl_stub_entry_points.h"
#include "bench/gl_stubs/gl_trace.h"

const char* frameTargetName() {
    return "traced OpenGL";
}
bool openFrameTarget(int, int) {
    return true;
}
void finishFrameTarget() {}

std::string takeFrameTargetReport() {
    const GLTrace t = glTraceSoFar();
    // Reset only after the copy above, so the next report starts from here.
    glTraceReset();
    // The longest text is 73 characters, with both counts at 20 digits.
    char text[96];
    std::snprintf(text, sizeof text, "%016" PRIx64 " %" PRIu64 " calls %" PRIu64 " vertices",
                  t.Digest, t.Calls, t.Vertices);
    return text;
}

GLFunction frameTargetEntryPoint(const char* name) {
    return stubEntryPoint(name);
}
