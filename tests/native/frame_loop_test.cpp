// The frame loop's pacing and the mouse rule, driven by a fake clock.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "shell/frame_loop.h"

namespace {

constexpr int64_t kMs = 1000000;

TEST(FramePacing, IntervalIsLimitedToTenToSixtyFrames) {
    EXPECT_EQ(frameIntervalNanos(60), 16666666);
    EXPECT_EQ(frameIntervalNanos(30), 33333333);
    EXPECT_EQ(frameIntervalNanos(10), 100 * kMs);
    EXPECT_EQ(frameIntervalNanos(0), 100 * kMs);
    EXPECT_EQ(frameIntervalNanos(-5), 100 * kMs);
    EXPECT_EQ(frameIntervalNanos(240), 16666666);
}

TEST(FramePacing, WaitsInSlicesThenHalvesThenYields) {
    struct Case {
        int64_t remaining;
        WaitKind kind;
        int64_t nanos;
    } cases[] = {
        {10 * kMs, WaitKind::Sleep, 2 * kMs},
        {2 * kMs + 1, WaitKind::Sleep, 2 * kMs},
        {2 * kMs, WaitKind::Sleep, kMs},
        {1500000, WaitKind::Sleep, 750000},
        {200001, WaitKind::Sleep, 100000},
        {200000, WaitKind::Yield, 0},
        {1, WaitKind::Yield, 0},
    };
    for (const Case& c : cases) {
        WaitStep s = waitStepFor(c.remaining);
        EXPECT_EQ(s.Kind, c.kind) << c.remaining;
        EXPECT_EQ(s.Nanos, c.nanos) << c.remaining;
    }
}

TEST(FramePacing, NextDeadlineCatchesUpOrRebases) {
    const int64_t i = 100;
    EXPECT_EQ(nextDeadline(1000, 1000, i), 1100);
    EXPECT_EQ(nextDeadline(1000, 1150, i), 1100);  // 1.5 intervals late: catch up
    EXPECT_EQ(nextDeadline(1000, 1300, i), 1100);  // exactly two intervals past the new one
    EXPECT_EQ(nextDeadline(1000, 1301, i), 1401);  // beyond: re-base
}

// A fake platform: time advances only by sleeps, yields and the cost of each frame.
struct FakePlatform {
    int64_t clock = 0;
    int64_t frameCost = kMs;
    int64_t sleepOvershoot = 0;
    std::vector<int64_t> frames;        // render start times
    std::vector<int64_t> stallAtFrame;  // extra cost for the frame of that index
    size_t stopAfterFrames = 20;
    int sleeps = 0;
    int yields = 0;
    int64_t longestSleep = 0;

    FrameLoopPorts ports() {
        FrameLoopPorts p;
        p.Now = [this] { return clock; };
        p.PumpMessages = [this] { return frames.size() < stopAfterFrames; };
        p.ShouldClose = [] { return false; };
        p.RequestClose = [] {};
        p.RenderFrame = [this] {
            frames.push_back(clock);
            clock += frameCost;
            size_t index = frames.size() - 1;
            if (index < stallAtFrame.size()) clock += stallAtFrame[index];
        };
        p.Sleep = [this](int64_t n) {
            ++sleeps;
            longestSleep = std::max(longestSleep, n);
            clock += n + sleepOvershoot;
        };
        p.Yield = [this] {
            ++yields;
            clock += 1000;
        };
        return p;
    }
};

TEST(FrameLoop, FramesLandWithinAFractionOfAMillisecondOfTheirDeadlines) {
    FakePlatform f;
    f.sleepOvershoot = 50000;  // sleeps that oversleep by 0.05 ms
    runFrameLoop(f.ports(), 60);
    ASSERT_EQ(f.frames.size(), 20u);
    for (size_t k = 0; k < f.frames.size(); ++k) {
        int64_t deadline = static_cast<int64_t>(k) * 16666666;
        EXPECT_GE(f.frames[k], deadline);
        EXPECT_LT(f.frames[k] - deadline, 200000) << "frame " << k;
    }
    EXPECT_LE(f.longestSleep, 2 * kMs);
    EXPECT_GT(f.yields, 0);
}

TEST(FrameLoop, TenFramesPerSecondAreHundredMillisecondsApart) {
    FakePlatform f;
    f.stopAfterFrames = 5;
    runFrameLoop(f.ports(), 10);
    for (size_t k = 1; k < f.frames.size(); ++k) {
        EXPECT_NEAR(static_cast<double>(f.frames[k] - f.frames[k - 1]), 100.0 * kMs, 0.3 * kMs);
    }
}

TEST(FrameLoop, ALongStallDrawsOneFrameThenResumesFromThen) {
    FakePlatform f;
    f.stallAtFrame = {0, 0, 1000 * kMs};  // frame 2 takes a second
    f.stopAfterFrames = 6;
    runFrameLoop(f.ports(), 60);
    const int64_t stallEnd = f.frames[2] + kMs + 1000 * kMs;
    EXPECT_EQ(f.frames[3], stallEnd);  // at once, no waiting
    // Then the normal rate from that moment, not a burst of catch-up frames.
    EXPECT_NEAR(static_cast<double>(f.frames[4] - f.frames[3]), 16666666.0, 0.3 * kMs);
    EXPECT_NEAR(static_cast<double>(f.frames[5] - f.frames[4]), 16666666.0, 0.3 * kMs);
}

TEST(FrameLoop, AShortStallCatchesUpBackToBack) {
    FakePlatform f;
    f.stallAtFrame = {0, 40 * kMs};  // frame 1 ends 2.5 intervals after its deadline
    f.stopAfterFrames = 6;
    runFrameLoop(f.ports(), 60);
    // The deadlines of frames 2 and 3 had passed when frame 1 ended: drawn back to back.
    EXPECT_EQ(f.frames[2], f.frames[1] + 41 * kMs);
    EXPECT_EQ(f.frames[3], f.frames[2] + kMs);
    // Frame 4 is on the original grid again.
    EXPECT_GE(f.frames[4], 4 * 16666666);
    EXPECT_LT(f.frames[4] - 4 * 16666666, 200000);
}

TEST(FrameLoop, CloseRequestSkipsTheFrame) {
    int closes = 0;
    int renders = 0;
    int pumps = 0;
    FrameLoopPorts p;
    int64_t clock = 0;
    p.Now = [&] { return clock += 1000; };
    p.PumpMessages = [&] { return ++pumps < 3; };  // the quit message on the third pump
    p.ShouldClose = [] { return true; };
    p.RequestClose = [&] { ++closes; };
    p.RenderFrame = [&] { ++renders; };
    p.Sleep = [](int64_t) {};
    p.Yield = [] {};
    runFrameLoop(p, 60);
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(closes, 2);
}

// Timed waits as systems serve them, on a fake clock: each method turns a request into the time
// the wait really takes.
constexpr int64_t kTick = 15625000;  // the default Windows timer tick, 15.6 ms
using WaitModel = int64_t (*)(int64_t clock, int64_t asked);
int64_t preciseWait(int64_t, int64_t asked) {
    return asked + 30000;  // the high-resolution timer on Windows
}
int64_t nearlyPreciseWait(int64_t, int64_t asked) {
    return asked + 60000;  // Wine's kernel delay
}
int64_t wholeMillisecondWait(int64_t, int64_t asked) {
    return (asked + kMs - 1) / kMs * kMs + 40000;  // Wine's timers
}
int64_t tickWait(int64_t clock, int64_t asked) {
    return (clock + asked + kTick - 1) / kTick * kTick - clock;  // up to the next tick
}

struct FakeWaits {
    int64_t clock = 0;
    std::vector<WaitModel> methods;
    WaitChoice choice;
    int measured = 0;  // waits made while the choice was open

    explicit FakeWaits(std::vector<WaitModel> m) : methods(std::move(m)) {
        choice = startWaitChoice(static_cast<int>(methods.size()));
    }
    WaitPorts ports() {
        WaitPorts p;
        p.Now = [this] { return clock; };
        p.Wait = [this](int method, int64_t n) {
            if (!choice.Chosen) ++measured;
            clock += methods[static_cast<size_t>(method)](clock, n);
        };
        p.Yield = [this] { clock += 1000; };
        return p;
    }
};

// Nobody sees the frames from 100 ms to 1 s: the loop waits in the message wait (a quarter of a
// second at most each time), draws nothing meanwhile, and draws at once when they are seen again.
TEST(FrameLoop, DrawsNothingWhileUnseenAndAtOnceWhenSeenAgain) {
    FakePlatform f;
    f.stopAfterFrames = 12;
    int waits = 0;
    FrameLoopPorts ports = f.ports();
    ports.FramesSeen = [&f] { return f.clock < 100 * kMs || f.clock >= 1000 * kMs; };
    ports.WaitUnseen = [&] {
        ++waits;
        f.clock += 250 * kMs;
    };
    runFrameLoop(ports, 60);
    ASSERT_EQ(f.frames.size(), 12u);
    size_t resumed = 0;
    for (size_t k = 0; k < f.frames.size(); ++k) {
        EXPECT_FALSE(f.frames[k] >= 100 * kMs && f.frames[k] < 1000 * kMs) << "frame " << k;
        if (resumed == 0 && f.frames[k] >= 1000 * kMs) resumed = k;
    }
    EXPECT_EQ(waits, 4);
    ASSERT_GT(resumed, 0u);
    // The first look after the last wait (the loop noticed within a yield of 100 ms).
    EXPECT_NEAR(static_cast<double>(f.frames[resumed]), 1100.0 * kMs, 0.1 * kMs);
    EXPECT_NEAR(static_cast<double>(f.frames[resumed + 1] - f.frames[resumed]), 16666666.0,
                0.3 * kMs);
}

TEST(FrameLoop, InputEndsTheRunWhileUnseen) {
    FakePlatform f;
    int waits = 0;
    FrameLoopPorts ports = f.ports();
    ports.PumpMessages = [&waits] { return waits < 3; };  // the key arrives during the third wait
    ports.FramesSeen = [] { return false; };
    ports.WaitUnseen = [&] {
        ++waits;
        f.clock += 250 * kMs;
    };
    runFrameLoop(ports, 60);
    EXPECT_EQ(waits, 3);
    EXPECT_TRUE(f.frames.empty());
    EXPECT_EQ(f.sleeps + f.yields, 0);  // no frame pacing while nothing is drawn
}

TEST(WaitChoice, TriesMethodsOnTheLoopsWaitsAndKeepsTheLeastLate) {
    struct Case {
        const char* System;
        std::vector<WaitModel> Methods;  // the finest expected first
        int Chosen;
        int WaitsMeasured;
    } cases[] = {
        // A fine method is kept at once: the ones after it are never tried.
        {"Windows 10", {preciseWait, tickWait, tickWait}, 0, kWaitSamplesPerMethod},
        {"Wine",
         {wholeMillisecondWait, nearlyPreciseWait, wholeMillisecondWait},
         1,
         2 * kWaitSamplesPerMethod},
        // A method that cannot beat the best is given up once more than half its waits show it.
        {"Wine, the fine one last",
         {wholeMillisecondWait, tickWait, nearlyPreciseWait},
         2,
         kWaitSamplesPerMethod + kWaitsToGiveUp + kWaitSamplesPerMethod},
        {"one method only", {wholeMillisecondWait}, 0, kWaitSamplesPerMethod},
    };
    const int64_t asked[] = {2 * kMs, 2 * kMs, kMs, 500000, 250000};
    for (const Case& c : cases) {
        FakeWaits f(c.Methods);
        f.clock = 3 * kMs;  // off the tick
        const WaitPorts ports = f.ports();
        for (int i = 0; i < 100 && !f.choice.Chosen; ++i)
            waitThroughChoice(f.choice, asked[i % 5], ports);
        EXPECT_TRUE(f.choice.Chosen) << c.System;
        EXPECT_EQ(f.choice.Best, c.Chosen) << c.System;
        EXPECT_EQ(f.measured, c.WaitsMeasured) << c.System;
    }
}

// A busy machine delays single waits of the finest method; that does not cost it the choice.
TEST(WaitChoice, WaitsDelayedByABusyMachineDoNotLoseTheFinestMethod) {
    static int waitsSoFar = 0;
    const WaitModel delayedNowAndThen = [](int64_t, int64_t asked) {
        return asked + (++waitsSoFar % 3 == 1 ? 3 * kMs : 60000);  // 3 ms late every third wait
    };
    FakeWaits f({wholeMillisecondWait, delayedNowAndThen, wholeMillisecondWait});
    const WaitPorts ports = f.ports();
    for (int i = 0; i < 100 && !f.choice.Chosen; ++i)
        waitThroughChoice(f.choice, 2 * kMs, ports);
    ASSERT_TRUE(f.choice.Chosen);
    EXPECT_EQ(f.choice.Best, 1);
    EXPECT_EQ(waitCorrection(f.choice), 60000);
}

TEST(WaitChoice, ChosenMethodEndsEarlierByItsOvershootAndShortWaitsYield) {
    FakeWaits f({nearlyPreciseWait});
    const WaitPorts ports = f.ports();
    for (int i = 0; i < kWaitSamplesPerMethod; ++i)
        waitThroughChoice(f.choice, kMs, ports);
    ASSERT_TRUE(f.choice.Chosen);
    EXPECT_EQ(waitCorrection(f.choice), 60000);
    int64_t before = f.clock;
    waitThroughChoice(f.choice, kMs, ports);
    EXPECT_EQ(f.clock - before, kMs);  // asked 0.94 ms, overslept to 1 ms
    before = f.clock;
    waitThroughChoice(f.choice, 60000, ports);
    EXPECT_EQ(f.clock - before, 1000);  // a yield
}

// The frame loop over waits chosen on the way: the first frame comes at once, the choice delays
// no frame by more than the methods on trial oversleep, and then frames keep their deadlines.
TEST(WaitChoice, LoopDrawsAtOnceAndKeepsItsDeadlinesWhileChoosing) {
    struct Case {
        const char* System;
        std::vector<WaitModel> Methods;
        int64_t LatestWhileChoosing;
    } cases[] = {
        {"Windows 10", {preciseWait, tickWait, tickWait}, 200000},
        {"Wine", {wholeMillisecondWait, nearlyPreciseWait, wholeMillisecondWait}, 1100000},
        {"Windows without the fine timer", {tickWait, tickWait}, kTick},
    };
    for (const Case& c : cases) {
        FakeWaits waits(c.Methods);
        FakePlatform f;
        f.stopAfterFrames = 30;
        FrameLoopPorts ports = f.ports();
        const WaitPorts waitPorts = {[&] { return f.clock; },
                                     [&](int method, int64_t n) {
                                         f.clock +=
                                             c.Methods[static_cast<size_t>(method)](f.clock, n);
                                     },
                                     [&] { f.clock += 1000; }};
        ports.Sleep = [&](int64_t n) { waitThroughChoice(waits.choice, n, waitPorts); };
        runFrameLoop(ports, 60);
        ASSERT_EQ(f.frames.size(), 30u) << c.System;
        EXPECT_EQ(f.frames[0], 0) << c.System;
        EXPECT_TRUE(waits.choice.Chosen) << c.System;
        for (size_t k = 0; k < f.frames.size(); ++k) {
            const int64_t late = f.frames[k] - static_cast<int64_t>(k) * 16666666;
            EXPECT_GE(late, 0) << c.System << " frame " << k;
            EXPECT_LE(late, k < 10 ? c.LatestWhileChoosing : 200000) << c.System << " frame " << k;
        }
    }
}

TEST(MouseRule, GraceThresholdAndPreview) {
    const CursorPoint start{100, 100};
    const int64_t late = kMouseGraceNanos;
    EXPECT_FALSE(cursorEndsRun(false, late, start, {105, 105}));  // exactly 5 on both axes
    EXPECT_TRUE(cursorEndsRun(false, late, start, {106, 100}));
    EXPECT_TRUE(cursorEndsRun(false, late, start, {100, 94}));
    EXPECT_FALSE(cursorEndsRun(false, late - 1, start, {200, 200}));  // within the grace
    EXPECT_FALSE(cursorEndsRun(true, 10 * late, start, {400, 400}));  // preview
    // A slow drift adds up against the start position.
    EXPECT_TRUE(cursorEndsRun(false, 6 * kNanosPerSecond, start, {106, 100}));
    EXPECT_TRUE(cursorEndsRun(false, late, {INT32_MIN, 0}, {INT32_MAX, 0}));
}

TEST(SceneClock, WholeSecondsPlusRemainder) {
    EXPECT_DOUBLE_EQ(sceneSecondsFromNanos(1500000000), 1.5);
    EXPECT_DOUBLE_EQ(sceneSecondsFromNanos(0), 0);
    EXPECT_NEAR(sceneSecondsFromNanos(86400LL * kNanosPerSecond + 1), 86400.000000001, 1e-9);
}

}  // namespace
