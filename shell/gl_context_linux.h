// The Linux program's OpenGL contexts: GLX contexts made to report a driver reset where the
// display offers it (plain ones otherwise), the entry points of GLX and EGL as the drawing's
// loader, the signs of a lost context after each present, and a new context in place of a lost
// one. x11_window_linux.cpp, saver_linux.cpp and render_frames_linux.cpp use it.
#pragma once

#include <GL/glx.h>

#include <cstdint>

#include "render/run.h"
#include "render/smooth_edges.h"
#include "shell/context_renewal.h"
#include "shell/x11_window_linux.h"

// An entry point through glXGetProcAddressARB, or eglGetProcAddress; null for one the driver
// lacks.
GLFunction glxEntryPoint(const char* name);
GLFunction eglEntryPoint(const char* name);

// A context for the window's visual: with reset notification where the display offers
// GLX_ARB_create_context_robustness and takes it, else a direct one, else an indirect one; null
// when none can be made. Notes in x11 whether it reports a reset.
GLXContext createRunContext(X11State& x11);
// Makes the context current on the drawing window and takes its reset status entry point.
bool makeRunContextCurrent(X11State& x11, GLXContext context);
// The current context reports a reset of the graphics driver.
bool x11ContextLost(const X11State& x11);
// Puts a new context in place of the lost one on the drawing window, within the renewals' budget
// (context_renewal.h); the drawing's objects are made again by the next frame. False, with no
// context held, when the run must end.
bool renewX11Context(X11State& x11, ContextRenewals& renewals, RunDrawing& drawing, int64_t now);
