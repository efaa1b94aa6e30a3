// The on-screen run on Linux: the scene built once, the window and its context, the paced frame
// loop with the portable rules, the end on input (full screen only), on the window's end, and
// on SIGTERM or SIGINT, which XScreenSaver sends when it is done with a display mode.
#include <sched.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

#include "render/frame_gl.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "shell/shell_linux.h"
#include "shell/x11_window_linux.h"

bool fullScreenRun = false;
bool closing = false;
int64_t startTime = 0;
CursorPoint startCursor = {0, 0};

namespace {

// The pointer is asked for its position at most this often; motion events fill the gaps.
constexpr int64_t kCursorPollNanos = 20000000;  // 20 ms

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
}

void sleepFor(int64_t nanos) {
    timespec wait = {static_cast<time_t>(nanos / kNanosPerSecond),
                     static_cast<long>(nanos % kNanosPerSecond)};
    // A signal cuts the wait short, which is what a stop request wants.
    clock_nanosleep(CLOCK_MONOTONIC, 0, &wait, nullptr);
}

// The pointer's position, read from the server at most every kCursorPollNanos.
CursorPoint polledCursor() {
    static int64_t polledAt = 0;
    static CursorPoint last = {0, 0};
    const int64_t now = nowNanos();
    if (polledAt == 0 || now - polledAt >= kCursorPollNanos) {
        last = saverCursorPosition();
        polledAt = now;
    }
    return last;
}

bool mouseMovedEnough(CursorPoint now) {
    return cursorEndsRun(!fullScreenRun, nowNanos() - startTime, startCursor, now);
}

void requestClose() {
    closing = true;
}

void renderFrame() {
    const DrawableSize size = saverDrawableSize();
    if (size.Width < 2 || size.Height < 2) return;
    const double sceneTime = sceneSecondsFromNanos(nowNanos() - startTime);
    drawSceneFrameGL(size.Width, size.Height, sceneTime);
    presentFrame();
}

// The message pump of the loop: false once the run is to end.
bool pumpEvents() {
    if (stopRequested) return false;
    const X11Events seen = pumpX11Events();
    if (seen.Quit) return false;
    if (fullScreenRun && seen.EndingInput) requestClose();
    if (fullScreenRun && seen.Moved && mouseMovedEnough(saverCursorPosition())) requestClose();
    return !closing;
}

void runRenderLoop() {
    FrameLoopPorts ports;
    ports.Now = nowNanos;
    ports.PumpMessages = pumpEvents;
    ports.ShouldClose = [] { return fullScreenRun && mouseMovedEnough(polledCursor()); };
    ports.RequestClose = requestClose;
    ports.RenderFrame = renderFrame;
    ports.Sleep = sleepFor;
    ports.Yield = [] { sched_yield(); };
    loopRunning = 1;
    runFrameLoop(ports, settings.FPS);
}

int failRun(const std::string& message) {
    std::fprintf(stderr, "vantrel: %s\n", message.c_str());
    cleanupOpenGL();
    return 1;
}

}  // namespace

int64_t nowNanos() {
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * kNanosPerSecond + now.tv_nsec;
}

int runScreensaver(const LinuxLaunch& launch) {
    installStopHandlers();
    fullScreenRun = launch.Mode == LinuxMode::FullScreen;
    closing = false;
    std::string error;
    if (!openSaverDisplay(error)) return failRun(error);
    startTime = nowNanos();
    startCursor = saverCursorPosition();
    buildScene();
    if (!createSaverWindow(launch, error)) return failRun(error);
    if (!initOpenGL(error)) return failRun(error);
    renderFrame();
    runRenderLoop();
    cleanupOpenGL();
    return 0;
}
