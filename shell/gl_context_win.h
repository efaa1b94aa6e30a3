// The saver's OpenGL context on Windows: the driver looked at through a probe context on hidden
// windows before the saver's window gets its pixel format (the standard way to reach
// WGL_ARB_pixel_format with WGL_ARB_multisample), a multisampled format chosen and tried there
// for smooth edges, contexts made with reset notification where the driver offers it, and the
// signs of a lost context after each present. saver_win.cpp's initOpenGL and renderGLFrame use it;
// every failure here falls back to the plain pixel format and context without a word.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

#include "render/run.h"
#include "render/smooth_edges.h"
#include "settings/settings.h"
#include "shell/context_renewal.h"
#include "shell/diagnostics.h"

// What the probe found for the saver's window and what its contexts are made with.
struct GLContextPlan {
    std::string Renderer;   // the driver's name, as the probe context gave it; empty without one
    int WantedSamples = 0;  // what the setting asks of this driver
    int SampledFormat = 0;  // a multisampled pixel format tried on a probe window; 0: none
    int FormatSamples = 0;  // the samples a pixel it holds
    // wglCreateContextAttribsARB, when the driver offers contexts that report a reset
    // (WGL_ARB_create_context_robustness); plain wglCreateContext otherwise.
    GLFunction CreateContextAttribs = nullptr;
    // glGetGraphicsResetStatusARB of the current context, when it was made to report a reset.
    GLFunction ResetStatus = nullptr;
};

// The entry point of the current context's driver by name; null for one it lacks (and for the
// small numbers some drivers return instead).
GLFunction wglEntryPoint(const char* name);

// Looks at the driver through probe windows of the same class as `like`, made and destroyed
// here: its renderer, the samples the setting asks of it, a multisampled pixel format with the
// ordinary format's colour, depth and double buffering that a context can be made current with,
// and whether contexts can report a reset. A plan without a multisampled format where any step
// fails.
GLContextPlan planGLContext(HWND like, SmoothEdges setting, const PIXELFORMATDESCRIPTOR& ordinary,
                            Diagnostics* report);
// Sets the plan's multisampled format on the window's device context, or, when it has none or
// Windows refuses it, ChoosePixelFormat's format for the ordinary descriptor (forgetting the
// plan's); false when neither can be set.
bool setSaverPixelFormat(HDC dc, GLContextPlan& plan, const PIXELFORMATDESCRIPTOR& ordinary);
// A context for the device context as the plan says: with reset notification where offered and
// accepted, otherwise a plain one; null when the driver makes none.
HGLRC createSaverContext(HDC dc, const GLContextPlan& plan);
// Makes the context current and takes its reset status entry point into the plan.
bool makeSaverContextCurrent(HDC dc, HGLRC context, GLContextPlan& plan);
// The current context reports a reset of the graphics driver (only a context made with reset
// notification does).
bool contextReportsReset(const GLContextPlan& plan);
// How the run's edges are smoothed in the saver's new context: by its multisampled pixel format,
// or through a multisampled framebuffer of the drawable's size where the plan wants samples and
// found no format; reported to the build's report. The path taken.
EdgePath setUpSaverSmoothEdges(const GLContextPlan& plan, SmoothedFramebuffer& framebuffer,
                               int width, int height, Diagnostics* report);

// After a present: the context is lost when the present failed, the context reports a reset, or
// a test asked the diagnostic build for a loss.
bool saverContextLost(bool presented, const GLContextPlan& plan, Diagnostics* report);
// Puts a new context of the plan's kind in place of the lost one on the device context, within
// the renewals' budget (context_renewal.h); the drawing's objects are made again by the next
// frame. False, with `context` null, when the run must end.
bool renewSaverContext(HDC dc, HGLRC& context, GLContextPlan& plan, ContextRenewals& renewals,
                       RunDrawing& drawing, int64_t now, Diagnostics* report);
