// The stand-in OpenGLs' extension entry points by name, as the drawing's loader takes them: the
// multisampled framebuffer's, doing nothing (null) or folded into the digest (traced), so that a
// frame smoothed through a framebuffer can be costed and counted. Null for any other name.
#pragma once

#include "render/smooth_edges.h"

GLFunction stubEntryPoint(const char* name);
