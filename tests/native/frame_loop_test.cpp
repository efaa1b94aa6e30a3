// The frame loop's pacing and the mouse rule, driven by a fake clock.
#include <gtest/gtest.h>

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
