// The rules of the screensaver's frame loop as pure functions of the clock: frame interval,
// the wait before a deadline, the next deadline after a frame, the choice of the timed wait, and
// the mouse test that ends a full-screen run. The Windows shell drives them with the real
// clock, tests with a fake one.
#pragma once

#include <array>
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

// The choice among the timed waits a platform offers, made from the loop's own first waits:
// each method in turn (the finest expected first) serves a few of the waits the loop makes
// anyway, and the one that overshoots least serves every later wait. Nothing is waited for the
// choice alone, so a timer that rounds up to a coarse tick costs a late frame or two instead of
// a stall before the first frame.
constexpr int kWaitSamplesPerMethod = 5;
// A method is measured no further once more than half its waits overslept the best method's
// typical overshoot: its median could not beat it any more. A single wait delayed by a busy
// machine does not decide anything.
constexpr int kWaitsToGiveUp = kWaitSamplesPerMethod / 2 + 1;
// A method that typically oversleeps no more than this (0.2 ms, the stretch before a deadline
// the loop spends yielding anyway) is kept without trying others.
constexpr int64_t kFineOvershoot = kYieldBelow;
// Each method is measured by waits of this length (0.5 ms), the loop's last waits before a
// deadline being about that short.
constexpr int64_t kTrialWait = 500000;

struct WaitChoice {
    int Methods = 1;  // the methods on offer, numbered 0 .. Methods - 1 in the order tried
    int Trying = 0;   // the method serving the waits while the choice is open
    int Samples = 0;  // its waits measured so far
    std::array<int64_t, kWaitSamplesPerMethod> Overshoots{};
    int Best = -1;              // the least overshooting method measured so far
    int64_t BestOvershoot = 0;  // its typical (median) overshoot
    bool Chosen = false;        // Best serves from now on
};

// An open choice among this many methods (at least one).
WaitChoice startWaitChoice(int methods);
// How much earlier than the remaining time a timed wait should be asked to end: the chosen
// method's typical overshoot, nothing while the choice is open.
int64_t waitCorrection(const WaitChoice& choice);
// Records that a wait of `asked` nanoseconds with the current method took `took`.
void noteWait(WaitChoice& choice, int64_t asked, int64_t took);

// What a timed wait needs from its platform.
struct WaitPorts {
    std::function<int64_t()> Now;                         // monotonic nanoseconds
    std::function<void(int method, int64_t nanos)> Wait;  // one timed wait with that method
    std::function<void()> Yield;
};

// A wait of about `nanos`: the chosen method asked for that less its typical overshoot (a yield
// when nothing is left). While the choice is open, a measured trial wait of the method on trial
// when there is time for one, otherwise a yield; the loop then simply waits again.
void waitThroughChoice(WaitChoice& choice, int64_t nanos, const WaitPorts& ports);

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
    // Whether anyone can see the frames now (display_watch.h); none drawn while nobody can.
    std::function<bool()> FramesSeen;
    // Blocks in the platform's message wait until a message comes or, at most, the time after
    // which the platform looks at what it cannot be told of again; the loop then pumps.
    std::function<void()> WaitUnseen;
};

// Runs until PumpMessages reports the quit message. While FramesSeen (when given) says nobody
// can see the frames, it draws none and waits in WaitUnseen, still pumping messages so that
// input ends the run at once; once they are seen again it draws at once and paces from then.
void runFrameLoop(const FrameLoopPorts& ports, int64_t fps);

// Seconds since the start as whole seconds plus the remaining nanoseconds over 1e9, so the
// scene clock keeps full precision however long the run.
double sceneSecondsFromNanos(int64_t sinceStart);
