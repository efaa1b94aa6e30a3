// Hooks through which a diagnostic build reports what a test cannot see from pixels: the
// settings in effect, the chosen mode, the window, the OpenGL it got, every presented frame, the
// cursor and the end of the window. The diagnostic build can also hold the scene still at a
// moment a test asks for (scene_hold.h), and ask for the plainer pixel format of a test lane. The
// product links the silent implementation, which changes nothing; the diagnostic build writes its
// report to a file beside the executable.
//
// The report is one record, which the entry point opens and hands down to the run it starts (the
// Saver's Report); every hook takes it and does nothing without one.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "chess/game.h"
#include "settings/settings.h"
#include "shell/frame_loop.h"
#include "shell/monitors.h"

// What the build's report keeps through a run: nothing in the product; in the diagnostic build
// its file, the start-up moments, the frames' times, the game's last reported moment and the
// scene hold.
struct Diagnostics;
struct DiagnosticsCloser {
    void operator()(Diagnostics* diagnostics) const;
};
using DiagnosticsHandle = std::unique_ptr<Diagnostics, DiagnosticsCloser>;

// The report of this build, opened at the entry point.
DiagnosticsHandle openDiagnostics();

void diagnoseStart(Diagnostics* report, const Settings& s, std::string_view mode, uint64_t parent);
// A named moment of the start-up ("scene_built", "context_ready", ...), timed the first time it
// is reached; with the process's creation and the first frame presented this splits the start-up.
void diagnoseStartupMoment(Diagnostics* report, std::string_view name);
// The run's start instant (monotonic nanoseconds), which the mouse grace counts from, and the
// cursor position the movement test compares with.
void diagnoseRunStart(Diagnostics* report, int64_t startTime, CursorPoint startCursor);
void diagnoseWindow(Diagnostics* report, int width, int height, bool preview);
// The current context's OpenGL: version, extensions, largest texture and depth bits.
void diagnoseGLContext(Diagnostics* report);
// The depth and stencil bits the pixel format asks for: left as they are, except in a
// diagnostic build run in a test lane that stands in for a plainer driver.
void diagnosePixelFormat(Diagnostics* report, uint8_t& depthBits, uint8_t& stencilBits);
// The scene time to draw a frame at: sceneTime itself, except in a diagnostic build that a test
// asked to hold the scene still at a moment (see VantrelHold.txt in diagnostics_file_win.cpp).
double diagnosedSceneTime(Diagnostics* report, double sceneTime);
// A frame that started at `started` (the moment the pacing chose) and was presented at
// `presented`, both monotonic nanoseconds, showing the game as it then stood.
void diagnoseFrame(Diagnostics* report, int64_t started, int64_t presented, double sceneTime,
                   const ChessGameState& game);
// Whether anyone can see the frames, as the loop asked before each one; a change is reported.
void diagnoseFramesSeen(Diagnostics* report, bool seen);
// The timed wait the frame loop chose, with how much it typically oversleeps.
void diagnoseTimer(Diagnostics* report, std::string_view method, int64_t sleepOvershoot);
// The cursor position the end-of-run test just read.
void diagnoseCursorSeen(Diagnostics* report, int32_t x, int32_t y);
// The display count ShowCursor(TRUE) returned when a full-screen window went (0: shown again).
void diagnoseCursorShown(Diagnostics* report, int displayCount);
// The run decided to end and is about to destroy its window; the cause is "key",
// "system_key", "button", "cursor" or "close".
void diagnoseClosing(Diagnostics* report, std::string_view cause);
// The saver window received WM_DESTROY.
void diagnoseDestroyed(Diagnostics* report);
void diagnoseEnd(Diagnostics* report);
// The monitors a full-screen run is laid out on: those Windows reports, or in a diagnostic build
// those a test lists in a request file, as the desk it stands in for (a monitor docked or
// undocked, a resolution changed; see VantrelMonitors.txt in diagnostics_file_win.cpp).
void diagnoseMonitors(Diagnostics* report, MonitorList& monitors);
// True once after a test's monitor list changed: the shell then takes the display change as it
// takes the one Windows announces.
bool diagnosedDisplayChange(Diagnostics* report);
// The layout a full-screen run took: at its start and after every display change.
void diagnoseLayout(Diagnostics* report, const SaverLayout& layout);
