// Linux side of the application shell: the run's process-wide state and the two things the
// program does with the scene, an on-screen run through X11 and GLX (saver_linux.cpp) and
// offscreen frames to PNG through EGL (render_frames_linux.cpp). main_linux.cpp calls them.
#pragma once

#include <cstdint>

#include "shell/command_line_linux.h"
#include "shell/frame_loop.h"

extern bool fullScreenRun;  // owns a full-screen window: input ends the run
extern bool closing;        // the run's end has been requested
extern int64_t startTime;   // monotonic nanoseconds when the run started
extern CursorPoint startCursor;

// Monotonic nanoseconds (CLOCK_MONOTONIC).
int64_t nowNanos();

// Runs on screen until input (full screen only), the window's end, SIGTERM or SIGINT; the
// process's exit code: 0, or 1 when the display, the window or OpenGL could not be had.
int runScreensaver(const LinuxLaunch& launch);
// Writes one PNG per requested time into launch.OutDir; 0 on success, 1 on any failure.
int renderFramesToPng(const LinuxLaunch& launch, uint64_t seed);
