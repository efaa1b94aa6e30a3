// What the frame-cost driver draws into: a real OSMesa context (64 x 64, or the whole frame to
// count the rasterisation too), the null OpenGL whose entry points do nothing, or the traced
// OpenGL that digests every call. One implementation is linked into each build of the driver.
#pragma once

#include <string>

#include "render/smooth_edges.h"

// A short name for the figures' header.
const char* frameTargetName();
// Makes a context current if the target needs one, of width x height pixels where the target
// draws pixels at all; false when none could be made.
bool openFrameTarget(int width, int height);
// Waits until the target has finished drawing what it was sent.
void finishFrameTarget();
// What the target saw since the last call (the traced target's digest), or empty.
std::string takeFrameTargetReport();
// The target's extension entry points by name, for a multisampled framebuffer (--smooth-edges).
GLFunction frameTargetEntryPoint(const char* name);
