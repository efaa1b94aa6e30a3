// The rules of the screensaver's frame loop as pure functions of the clock: frame interval,
// the wait before a deadline, the next deadline after a frame, and the mouse test that ends a
// full-screen run. The Windows shell drives them with the real clock, tests with a fake one.
#pragma once

#include <cstdint>
#include <functional>

constexpr int64_t kNanosPerSecond = 1000000000;
// Waits are sliced so that a frame is never more than a fraction of a millisecond late.
constexpr int64_t kLongestWaitSlice = 2000000;   // 2 ms
constexpr int64_t kYieldBelow = 200000;          // 0.2 ms: too short to sleep, only yield
constexpr int64_t kMouseGraceNanos = 900000000;  // 0.9 s after start, movement is ignored
constexpr int kMouseMoveThreshold = 5;           // pixels on either axis

// 1e9 / fps with the rate limited again to 10..60.
int64_t frameIntervalNanos(int64_t fps);

enum class WaitKind { Sleep, Yield };

struct WaitStep {
    WaitKind Kind;
    int64_t Nanos;  // the sleep's length; 0 for a yield
};

// How to wait with `remaining` nanoseconds to the deadline: 2 ms slices, then half the rest,
// then a yield in the last 0.2 ms.
WaitStep waitStepFor(int64_t remaining);

// The deadline after a frame rendered at t: one interval on, or t + interval after a stall of
// more than two intervals beyond it, so a long stall causes no burst of catch-up frames.
int64_t nextDeadline(int64_t deadline, int64_t t, int64_t interval);

struct CursorPoint {
    int32_t X;
    int32_t Y;
};

// True when a full-screen run should end on the cursor: past the grace period and more than
// 5 pixels from the start position on either axis (never in preview).
bool cursorEndsRun(bool preview, int64_t sinceStart, CursorPoint start, CursorPoint now);

// What the loop needs from its platform; the Windows shell fills these with real calls.
struct FrameLoopPorts {
    std::function<int64_t()> Now;        // monotonic nanoseconds
    std::function<bool()> PumpMessages;  // false once the quit message arrived
    std::function<bool()> ShouldClose;   // the cursor moved enough (requests closing)
    std::function<void()> RequestClose;  // destroy the window, once
    std::function<void()> RenderFrame;
    std::function<void(int64_t)> Sleep;
    std::function<void()> Yield;
};

// Runs until PumpMessages reports the quit message.
void runFrameLoop(const FrameLoopPorts& ports, int64_t fps);

// Seconds since the start as whole seconds plus the remaining nanoseconds over 1e9, so the
// scene clock keeps full precision however long the run.
double sceneSecondsFromNanos(int64_t sinceStart);
