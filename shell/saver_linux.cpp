// The on-screen run on Linux: the scene built once, the window and its context, the paced frame
// loop with the portable rules, the end on input (full screen only), on the window's end, and
// on SIGTERM or SIGINT, which XScreenSaver sends when it is done with a display mode, or SIGHUP,
// which a terminal that closes sends.
#include <sched.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "render/frame_gl.h"
#include "shell/gl_context_linux.h"
#include "shell/scene_clock.h"
#include "shell/shell_linux.h"
#include "shell/x11_window_linux.h"

namespace {

// The pointer is asked for its position at most this often; motion events fill the gaps.
constexpr int64_t kCursorPollNanos = 20000000;  // 20 ms

// One run on screen: the run itself, its X11 window and context, and the end-of-run state.
struct LinuxSaver {
    RunState Run;
    X11State X11;
    bool FullScreenRun = false;  // owns a full-screen window: input ends the run
    bool Closing = false;        // the run's end has been requested
    int64_t StartTime = 0;       // monotonic nanoseconds when the run started
    CursorPoint StartCursor = {0, 0};
    SceneClock Clock;  // the scene's time, from StartTime on
    int64_t CursorPolledAt = 0;
    CursorPoint PolledCursor = {0, 0};
    ContextRenewals Renewals;  // new contexts made for lost ones
};

// A signal handler has no context of its own: these two flags are all it may touch.
volatile sig_atomic_t stopRequested = 0;
volatile sig_atomic_t loopRunning = 0;

// Before the loop runs there is nothing to release yet, so the process simply ends; once it
// runs, the loop stops at its next step and releases the window and the context.
void onStopSignal(int) {
    if (!loopRunning) _exit(0);
    stopRequested = 1;
}

void installStopHandlers() {
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

void sleepFor(int64_t nanos) {
    timespec wait = {static_cast<time_t>(nanos / kNanosPerSecond),
                     static_cast<long>(nanos % kNanosPerSecond)};
    // A signal cuts the wait short, which is what a stop request wants.
    clock_nanosleep(CLOCK_MONOTONIC, 0, &wait, nullptr);
}

// The pointer's position, read from the server at most every kCursorPollNanos.
CursorPoint polledCursor(LinuxSaver& saver) {
    const int64_t now = nowNanos();
    if (saver.CursorPolledAt == 0 || now - saver.CursorPolledAt >= kCursorPollNanos) {
        saver.PolledCursor = saverCursorPosition(saver.X11);
        saver.CursorPolledAt = now;
    }
    return saver.PolledCursor;
}

bool mouseMovedEnough(const LinuxSaver& saver, CursorPoint now) {
    return cursorEndsRun(!saver.FullScreenRun, nowNanos() - saver.StartTime, saver.StartCursor,
                         now);
}

void renderFrame(LinuxSaver& saver) {
    const DrawableSize size = saverDrawableSize(saver.X11);
    if (!saver.X11.Context || size.Width < 2 || size.Height < 2) return;
    const double sceneTime =
        sceneSecondsFromNanos(sceneInstantAt(saver.Clock, nowNanos()).SceneNanos);
    advanceRun(saver.Run, sceneTime);
    if (const std::optional<std::string> notice = takeGameLibraryNotice(saver.Run.Game.Library))
        reportGamesNotice(*notice);
    drawFrameGL(saver.Run, size.Width, size.Height, sceneTime);
    presentFrame(saver.X11);
    // A driver reset: a new context, or the end of the run as on input.
    if (x11ContextLost(saver.X11) &&
        !renewX11Context(saver.X11, saver.Renewals, saver.Run.Drawing, nowNanos())) {
        saver.Closing = true;
    }
}

// The message pump of the loop: false once the run is to end.
bool pumpEvents(LinuxSaver& saver) {
    if (stopRequested) return false;
    const X11Events seen = pumpX11Events(saver.X11);
    if (seen.Quit) return false;
    if (saver.FullScreenRun && seen.EndingInput) saver.Closing = true;
    if (saver.FullScreenRun && seen.Moved &&
        mouseMovedEnough(saver, saverCursorPosition(saver.X11))) {
        saver.Closing = true;
    }
    return !saver.Closing;
}

void runRenderLoop(LinuxSaver& saver) {
    FrameLoopPorts ports;
    ports.Now = nowNanos;
    ports.PumpMessages = [&saver] { return pumpEvents(saver); };
    ports.ShouldClose = [&saver] {
        return saver.FullScreenRun && mouseMovedEnough(saver, polledCursor(saver));
    };
    ports.RequestClose = [&saver] { saver.Closing = true; };
    ports.RenderFrame = [&saver] { renderFrame(saver); };
    ports.Sleep = sleepFor;
    ports.Yield = [] { sched_yield(); };
    ports.FramesSeen = [&saver] { return framesAreSeen(saverDisplayWatch(saver.X11, nowNanos())); };
    ports.WaitUnseen = [&saver] { waitForX11Events(saver.X11, kDpmsLookNanos); };
    loopRunning = 1;
    runFrameLoop(ports, saver.Run.Settings.FPS);
}

int failRun(LinuxSaver& saver, const std::string& message) {
    std::fprintf(stderr, "vantrel: %s\n", message.c_str());
    cleanupOpenGL(saver.X11, saver.Run.Drawing);
    return 1;
}

}  // namespace

void reportGamesNotice(const std::string& notice) {
    std::fprintf(stderr, "vantrel: %s\n", notice.c_str());
}

int64_t nowNanos() {
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * kNanosPerSecond + now.tv_nsec;
}

int runScreensaver(const Settings& settings, const LinuxLaunch& launch, uint64_t seed) {
    installStopHandlers();
    LinuxSaver saver;
    saver.FullScreenRun = launch.Mode == LinuxMode::FullScreen;
    std::string error;
    if (!openSaverDisplay(saver.X11, error)) return failRun(saver, error);
    saver.StartTime = nowNanos();
    saver.StartCursor = saverCursorPosition(saver.X11);
    saver.Clock = startSceneClock(saver.StartTime, frameIntervalNanos(settings.FPS));
    startRun(saver.Run, settings, seed);
    if (!createSaverWindow(saver.X11, launch, error)) return failRun(saver, error);
    if (!initOpenGL(saver.X11, saver.Run, error)) return failRun(saver, error);
    renderFrame(saver);
    runRenderLoop(saver);
    cleanupOpenGL(saver.X11, saver.Run.Drawing);
    return 0;
}
