/*
 * Paces drawing against a moving deadline. Each turn of runFrameLoop pumps messages, checks for
 * closing and visibility, then either waits one slice and starts over, or draws and moves the
 * deadline on. The timed wait has its own state in WaitChoice: waitThroughChoice measures trial
 * waits, and noteWait compares them until one method is chosen.
 */
#include "shell/frame_loop.h"

#include <algorithm>
#include <cstdlib>

int64_t frameIntervalNanos(int64_t fps) {
    // The limits also keep zero and negative rates out of the division; 60 fps gives 16666666 ns.
    if (fps < 10) fps = 10;
    if (fps > 60) fps = 60;
    return kNanosPerSecond / fps;
}

WaitStep waitStepFor(int64_t remaining) {
    if (remaining > kLongestWaitSlice) return {WaitKind::Sleep, kLongestWaitSlice};
    // With 1 ms left this sleeps 0.5 ms, and the caller then measures again, so an overshoot has
    // room before the deadline.
    if (remaining > kYieldBelow) return {WaitKind::Sleep, remaining / 2};
    return {WaitKind::Yield, 0};
}

int64_t nextDeadline(int64_t deadline, int64_t t, int64_t interval) {
    int64_t next = deadline + interval;
    // With interval 10 and deadline 100, a frame at t = 125 is 15 past 110 and keeps 110 to catch
    // up; at t = 131 it is 21 past, so the next deadline is 141.
    if (t - next > 2 * interval) next = t + interval;
    return next;
}

WaitChoice startWaitChoice(int methods) {
    WaitChoice choice;
    choice.Methods = std::max(1, methods);
    return choice;
}

int64_t waitCorrection(const WaitChoice& choice) {
    return choice.Chosen ? choice.BestOvershoot : 0;
}

void noteWait(WaitChoice& choice, int64_t asked, int64_t took) {
    if (choice.Chosen) return;
    // Waking early counts as no overshoot. The index stays in range because a full set of samples
    // either closes the choice or resets Samples.
    choice.Overshoots[choice.Samples++] = std::max<int64_t>(0, took - asked);
    const auto waits = choice.Overshoots.begin();
    const int worse =
        choice.Best < 0
            ? 0
            : static_cast<int>(std::count_if(waits, waits + choice.Samples,
                                             [&](int64_t o) { return o > choice.BestOvershoot; }));
    if (choice.Samples < kWaitSamplesPerMethod && worse < kWaitsToGiveUp) return;

    std::sort(choice.Overshoots.begin(), choice.Overshoots.begin() + choice.Samples);
    // A trial given up after 3 or 4 samples has three above the best, so this element is above it
    // too and cannot win.
    const int64_t typical = choice.Overshoots[choice.Samples / 2];
    if (choice.Best < 0 || typical < choice.BestOvershoot) {
        choice.Best = choice.Trying;
        choice.BestOvershoot = typical;
    }
    if (typical <= kFineOvershoot || choice.Trying + 1 >= choice.Methods) {
        choice.Chosen = true;
        return;
    }
    ++choice.Trying;
    choice.Samples = 0;
}

void waitThroughChoice(WaitChoice& choice, int64_t nanos, const WaitPorts& ports) {
    if (nanos <= 0) return;
    const int64_t correction = waitCorrection(choice);
    if (nanos <= correction) {
        ports.Yield();
        return;
    }
    // With a typical overshoot of 0.08 ms, a wait of 0.5 ms is asked for as 0.42 ms.
    if (choice.Chosen) {
        ports.Wait(choice.Best, nanos - correction);
        return;
    }
    if (nanos < kTrialWait) {
        ports.Yield();
        return;
    }
    const int64_t before = ports.Now();
    // The trial length is fixed even when more time is left, so that the methods' overshoots
    // compare.
    ports.Wait(choice.Trying, kTrialWait);
    noteWait(choice, kTrialWait, ports.Now() - before);
}

bool cursorEndsRun(bool preview, int64_t sinceStart, CursorPoint start, CursorPoint now) {
    if (preview) return false;
    if (sinceStart < kMouseGraceNanos) return false;
    // Widened before subtracting, so that far apart 32-bit coordinates cannot overflow.
    int64_t dx = static_cast<int64_t>(now.X) - start.X;
    int64_t dy = static_cast<int64_t>(now.Y) - start.Y;
    return std::llabs(dx) > kMouseMoveThreshold || std::llabs(dy) > kMouseMoveThreshold;
}

void runFrameLoop(const FrameLoopPorts& ports, int64_t fps) {
    const int64_t interval = frameIntervalNanos(fps);
    int64_t deadline = ports.Now();
    for (;;) {
        if (!ports.PumpMessages()) return;
        if (ports.ShouldClose()) {
            ports.RequestClose();
            continue;
        }
        if (ports.FramesSeen && !ports.FramesSeen()) {
            ports.WaitUnseen();
            // Makes a frame due at once and keeps the unseen time from counting as a stall.
            deadline = ports.Now();
            continue;
        }
        int64_t t = ports.Now();
        if (t < deadline) {
            WaitStep step = waitStepFor(deadline - ports.Now());
            if (step.Kind == WaitKind::Sleep) {
                ports.Sleep(step.Nanos);
            } else {
                ports.Yield();
            }
            continue;
        }
        ports.RenderFrame();
        // Uses t from before the drawing, so the time spent rendering comes out of the interval.
        deadline = nextDeadline(deadline, t, interval);
    }
}

double sceneSecondsFromNanos(int64_t sinceStart) {
    int64_t whole = sinceStart / kNanosPerSecond;
    int64_t rest = sinceStart % kNanosPerSecond;
    return static_cast<double>(whole) + static_cast<double>(rest) / 1e9;
}
