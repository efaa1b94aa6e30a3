// Windows side of the application shell: one screensaver run with its window and OpenGL context,
// the error box, and the two screensaver modes' entry points.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "render/run.h"
#include "settings/settings.h"
#include "shell/context_renewal.h"
#include "shell/diagnostics.h"
#include "shell/frame_loop.h"
#include "shell/scene_clock.h"
#include "shell/monitors.h"
#include "shell/gl_context_win.h"

// The timed waits of the system, finest expected first (precise_sleep_win.cpp).
enum class WaitMethod { HighResolutionTimer, KernelDelay, WholeMilliseconds };
using KernelDelayFunction = LONG(NTAPI*)(BOOLEAN alertable, LARGE_INTEGER* interval);

// The frame loop's timed waits for one run: what the system offers and the choice among them.
struct PreciseSleeps {
    HANDLE HighResolutionTimer = nullptr;
    bool RaisedTimerResolution = false;  // timeBeginPeriod(1) is in force
    KernelDelayFunction KernelDelay = nullptr;
    std::array<WaitMethod, 3> Offered = {};  // the methods on offer, in the order tried
    WaitChoice Choice;
};

// One screensaver run on Windows: the run itself and the window, device and OpenGL context it is
// drawn into. runScreensaver owns it; the window procedure reaches it through the window's user
// data.
struct Saver {
    RunState Run;
    bool PreviewMode = false;  // running inside the Display control panel's picture
    bool Closing = false;      // the window's destruction has been requested
    // Memory ran out in the window procedure, which may not throw: the run ends, and the start
    // or the frame loop throws std::bad_alloc once Windows has returned.
    bool OutOfMemory = false;
    int64_t StartTime = 0;  // monotonic nanoseconds when the run started
    CursorPoint StartCursor = {0, 0};
    SceneClock Clock;  // the scene's time, from StartTime on
    // Whether anyone sees the frames: the console display state Windows notifies, and for a
    // preview its host's windows, looked at every kHostLookNanos at most.
    HPOWERNOTIFY DisplayNotice = nullptr;
    bool DisplayOff = false;
    int64_t HostLookedAt = 0;
    bool HostHidden = false;
    HWND SaverWindow = nullptr;
    HDC SaverDC = nullptr;
    HGLRC SaverGLContext = nullptr;
    // A full-screen run's place on the desk, laid out again at every display change, and the
    // black windows over the monitors without a picture.
    SaverLayout Layout;
    std::vector<HWND> Covers;
    // How the context is made (found before the window takes its pixel format), and the new
    // contexts made so far for lost ones.
    GLContextPlan Plan;
    ContextRenewals Renewals;
    PreciseSleeps Sleeps;
    // The build's report, which the entry point opened; none for a run a test makes.
    Diagnostics* Report = nullptr;
};

// The modal error box: no owner, caption "Vantrel", error icon, one OK button.
void showError(std::string_view message);
// The same box saying that memory ran out while Vantrel started; it needs no memory of ours.
void showOutOfMemory();

// Monotonic nanoseconds.
int64_t nowNanos();

// A screensaver run: startSaver, then showScreensaver, reporting to the build's report. When memory
// runs out on the way (std::bad_alloc), its window goes before the exception goes on.
void runScreensaver(const Settings& settings, bool preview, uint64_t parent, Diagnostics* report);
// Samples the run's start instant and cursor and starts the run: its scene built, its first
// game dealt, its random source seeded from the clock.
void startSaver(Saver& saver, const Settings& settings, bool preview);
// Opens the started run's window (full screen, or inside the preview parent), draws into it and
// runs the frame loop until the window goes.
void showScreensaver(Saver& saver, uint64_t parent);
// Makes the window's OpenGL context current, multisampled where the run's setting asks and the
// driver offers it (silently plain where not), and the title's fonts for it; false, with nothing
// held, when Windows refuses.
bool initOpenGL(Saver& saver, HWND window);
// Releases the title's fonts and texture, the context and the device context.
void cleanupOpenGL(Saver& saver);
bool mouseMovedEnough(const Saver& saver);
void runRenderLoop(Saver& saver);
// Advances the run to the frame's scene time, draws it and presents it. A lost context is put
// right with a new one, or ends the run as input would.
void renderGLFrame(Saver& saver);
LRESULT CALLBACK saverWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Black windows over the rectangles, owned by (and destroyed with) the full-screen saver window:
// the covers there are moved, the surplus destroyed and the missing made.
void placeCoverWindows(HWND owner, std::vector<HWND>& covers, const std::vector<ScreenRect>& rects);

// Has this thread's windows and coordinates in each monitor's own physical pixels, where Windows
// offers it (Windows 10 1703 and later), so that monitors of different scaling are covered
// exactly; elsewhere the process's own DPI awareness stays.
void useEachMonitorsOwnPixels();
// The monitors as Windows reports them, the primary at the origin (or as a diagnostic build's
// test lists them).
MonitorList displayMonitors(Diagnostics* report);
// The layout of a full-screen run on the monitors there are now, for the run's setting.
SaverLayout currentSaverLayout(const Saver& saver);
// Lays the full-screen run out on the monitors there are now: the saver window moved over its
// new place and the covers placed; the next frame draws at the new size.
void followDisplayChange(Saver& saver);

// Sleeps close to the requested time, also for waits well under a millisecond, once the first
// few waits have shown which timed wait of the system serves best; the choice goes to the report.
void preciseSleep(PreciseSleeps& sleeps, int64_t nanos, Diagnostics* report);
// Finds the timed waits on offer, raising the system timer's resolution where it must.
void beginPreciseSleeps(PreciseSleeps& sleeps);
// Closes the timer and lowers the resolution again.
void endPreciseSleeps(PreciseSleeps& sleeps);
