// The scene clock across leaps of the monotonic clock (sleep and resume, a stopped process, a long
// stall), driven by a fake clock, alone and through the frame loop's ports.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "shell/frame_loop.h"
#include "shell/scene_clock.h"

namespace {

constexpr int64_t kMs = 1000000;
constexpr int64_t kSecond = kNanosPerSecond;
constexpr int64_t kInterval = 16666666;  // 60 frames a second

TEST(SceneClock, FollowsTheClockExactlyWhileNoStepLeaps) {
    // Irregular steps up to the leap bound itself: the scene time is the one the run always had,
    // seconds since the start to the nanosecond, so pictures held at a moment stay the same.
    const int64_t start = 987654321012345;
    SceneClock clock = startSceneClock(start, kInterval);
    const int64_t steps[] = {
        0,         1, kInterval,      3 * kInterval + 7, 250 * kMs, kSceneLeapNanos,
        999999999, 1, kSceneLeapNanos};
    int64_t now = start;
    for (int64_t step : steps) {
        now += step;
        const SceneInstant instant = sceneInstantAt(clock, now);
        EXPECT_EQ(instant.SceneNanos, now - start) << "after a step of " << step;
        EXPECT_EQ(instant.LeapNanos, 0);
        EXPECT_EQ(sceneSecondsFromNanos(instant.SceneNanos), sceneSecondsFromNanos(now - start));
    }
}

TEST(SceneClock, ALeapAdvancesTheSceneByOneFrameAndTheSceneGoesOnFromThere) {
    struct Case {
        const char* what;
        int64_t leap;
    } cases[] = {
        {"just beyond the bound", kSceneLeapNanos + 1},
        {"a stopped process, half a minute", 30 * kSecond},
        {"a laptop asleep overnight", 10 * 3600 * kSecond},
        {"a year", 365 * 24 * 3600 * kSecond},
    };
    for (const Case& c : cases) {
        SceneClock clock = startSceneClock(0, kInterval);
        int64_t now = 5 * kSecond;
        const int64_t before = sceneInstantAt(clock, now).SceneNanos;
        now += c.leap;
        const SceneInstant across = sceneInstantAt(clock, now);
        EXPECT_EQ(across.SceneNanos, before + kInterval) << c.what;
        EXPECT_EQ(across.LeapNanos, c.leap) << c.what;
        // Later frames step with the clock again, from where the scene stood.
        now += kInterval;
        const SceneInstant next = sceneInstantAt(clock, now);
        EXPECT_EQ(next.SceneNanos, before + 2 * kInterval) << c.what;
        EXPECT_EQ(next.LeapNanos, 0) << c.what;
    }
}

TEST(SceneClock, EveryLeapIsBoundedAndTheSceneNeverGoesBack) {
    SceneClock clock = startSceneClock(100 * kSecond, 100 * kMs);  // 10 frames a second
    int64_t now = 100 * kSecond;
    int64_t scene = 0;
    const int64_t steps[] = {100 * kMs, 20 * kSecond, 100 * kMs, -40 * kSecond,
                             100 * kMs, 4 * kSecond,  -1,        100 * kMs};
    const int64_t sceneSteps[] = {100 * kMs, 100 * kMs, 100 * kMs, 0,
                                  100 * kMs, 100 * kMs, 0,         100 * kMs};
    for (size_t k = 0; k < std::size(steps); ++k) {
        now += steps[k];
        const int64_t next = sceneInstantAt(clock, now).SceneNanos;
        EXPECT_EQ(next - scene, sceneSteps[k]) << "step " << k << " of " << steps[k];
        scene = next;
    }
}

// The frame loop with the scene clock read in each frame, as the shells do, on a fake platform
// whose one frame stalls for a minute (the machine slept in the middle of it).
TEST(SceneClock, AfterAStallTheSceneGoesOnAndThePacingIsBackWithinASecond) {
    int64_t clockNow = 0;
    SceneClock scene = startSceneClock(0, kInterval);
    std::vector<int64_t> frameStarts;
    std::vector<int64_t> sceneTimes;
    constexpr size_t kStalledFrame = 30;
    constexpr int64_t kStall = 60 * kSecond;
    constexpr size_t kFrames = 150;

    FrameLoopPorts ports;
    ports.Now = [&] { return clockNow; };
    ports.PumpMessages = [&] { return frameStarts.size() < kFrames; };
    ports.ShouldClose = [] { return false; };
    ports.RequestClose = [] {};
    ports.RenderFrame = [&] {
        frameStarts.push_back(clockNow);
        sceneTimes.push_back(sceneInstantAt(scene, clockNow).SceneNanos);
        clockNow += 2 * kMs;  // the frame's own work
        if (frameStarts.size() == kStalledFrame + 1) clockNow += kStall;
    };
    ports.Sleep = [&](int64_t nanos) { clockNow += nanos; };
    ports.Yield = [&] { clockNow += 1000; };
    runFrameLoop(ports, 60);
    ASSERT_EQ(frameStarts.size(), kFrames);

    // The frame after the stall shows the scene one frame on, not a minute on.
    const int64_t sceneStep = sceneTimes[kStalledFrame + 1] - sceneTimes[kStalledFrame];
    EXPECT_EQ(sceneStep, kInterval);
    // Every frame's scene step is one frame interval, give or take the loop's sub-millisecond
    // lateness.
    for (size_t k = 1; k < kFrames; ++k) {
        EXPECT_NEAR(static_cast<double>(sceneTimes[k] - sceneTimes[k - 1]),
                    static_cast<double>(kInterval), 0.3 * kMs)
            << "frame " << k;
    }
    // From the stall's end the loop draws at its rate: the first frame at once, the others a
    // frame interval apart, about 60 in the first second.
    const int64_t resumed = frameStarts[kStalledFrame + 1];
    EXPECT_EQ(resumed, frameStarts[kStalledFrame] + 2 * kMs + kStall);
    size_t inTheSecond = 0;
    for (size_t k = kStalledFrame + 1; k < kFrames; ++k) {
        if (frameStarts[k] - resumed < kSecond) ++inTheSecond;
        if (k > kStalledFrame + 1) {
            EXPECT_NEAR(static_cast<double>(frameStarts[k] - frameStarts[k - 1]),
                        static_cast<double>(kInterval), 0.3 * kMs)
                << "frame " << k;
        }
    }
    EXPECT_GE(inTheSecond, 59u);
    EXPECT_LE(inTheSecond, 61u);
}

}  // namespace
