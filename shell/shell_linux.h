// Linux side of the application shell: the two things the program does with a run, an on-screen
// run through X11 and GLX (saver_linux.cpp) and offscreen frames to PNG through EGL
// (render_frames_linux.cpp). main_linux.cpp calls them.
#pragma once

#include <cstdint>
#include <string>

#include "settings/settings.h"
#include "shell/command_line_linux.h"
#include "shell/frame_loop.h"

// Monotonic nanoseconds (CLOCK_MONOTONIC).
int64_t nowNanos();
// Tells the user on standard error why their games do not play ("vantrel: ...").
void reportGamesNotice(const std::string& notice);

// Runs on screen until input (full screen only), the window's end, SIGTERM, SIGINT or SIGHUP; the
// process's exit code: 0, or 1 when the display, the window or OpenGL could not be had.
int runScreensaver(const Settings& settings, const LinuxLaunch& launch, uint64_t seed);
// Writes one PNG per requested time into launch.OutDir; 0 on success, 1 on any failure.
int renderFramesToPng(const Settings& settings, const LinuxLaunch& launch, uint64_t seed);
