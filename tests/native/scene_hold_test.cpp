// The scene hold of the diagnostic build: the request file's form, the scene stopping exactly at
// each moment however the clock jumps, the release, and the trigger that moments count from.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/scene_hold.h"

namespace {

constexpr double kStep = 1.0 / 60;

TEST(SceneHold, RequestTextsAreReadOrRefused) {
    struct Case {
        const char* text;
        bool read;
        std::vector<double> times;
        bool trigger;
        int releases;
    } cases[] = {
        {"hold a 2", true, {2}, false, 0},
        {"hold shot 0,1.5,12.25\n", true, {0, 1.5, 12.25}, false, 0},
        {"hold c 0.2 ^phase 3 \nrelease\nrelease\nreleased\nnot a release\n", true, {0.2}, true, 3},
        {"hold g 1 ^game [0-9.]+ Paul Morphy v", true, {1}, true, 0},
        {"", false, {}, false, 0},
        {"hold", false, {}, false, 0},
        {"hold a", false, {}, false, 0},
        {"wait a 1", false, {}, false, 0},
        {"hold a -1", false, {}, false, 0},
        {"hold a 1,,2", false, {}, false, 0},
        {"hold a 1,", true, {1}, false, 0},  // a trailing comma adds no time
        {"hold a x", false, {}, false, 0},
        {"hold a 1s", false, {}, false, 0},
        {"hold a nan", false, {}, false, 0},
        {"hold a 1 [unclosed", false, {}, false, 0},
        {"\nhold a 1", false, {}, false, 0},  // the request is the first line
    };
    for (const Case& c : cases) {
        const std::optional<HoldRequest> r = parseHoldRequest(c.text);
        ASSERT_EQ(r.has_value(), c.read) << c.text;
        if (!r) continue;
        EXPECT_EQ(r->Times, c.times) << c.text;
        EXPECT_EQ(r->Trigger.has_value(), c.trigger) << c.text;
        EXPECT_EQ(r->Releases, c.releases) << c.text;
    }
}

// A run's frames as the diagnostic build draws them: each frame asks for its scene time at the
// clock's, then reports the hold it reached.
struct HeldRun {
    SceneHold Hold;
    std::vector<std::string> Reports;

    double frame(double clock) {
        const double drawn = heldSceneTime(Hold, clock, kStep);
        if (std::optional<std::string> held = takeHeldReport(Hold)) Reports.push_back(*held);
        return drawn;
    }
    void request(const std::string& text, double clock) {
        takeHoldRequest(Hold, parseHoldRequest(text), clock);
    }
};

TEST(SceneHold, WithoutARequestTheSceneFollowsTheClock) {
    HeldRun run;
    for (double clock : {0.0, 0.5, 7.25, 300.0})
        EXPECT_EQ(run.frame(clock), clock);
    EXPECT_TRUE(run.Reports.empty());
}

// Frames of a stalled machine, the clock leaping a second each, until the next hold is reported:
// the scene steps at most a frame interval a frame, so it cannot leap over the moment.
double frameUntilHeld(HeldRun& run, double& clock) {
    const size_t reported = run.Reports.size();
    double last = run.frame(clock);
    while (run.Reports.size() == reported) {
        clock += 1;
        const double drawn = run.frame(clock);
        EXPECT_LE(drawn - last, kStep * (1 + 1e-9));
        last = drawn;
    }
    return last;
}

TEST(SceneHold, StopsExactlyAtEachMomentWhateverTheClockDoes) {
    HeldRun run;
    double clock = 0;
    run.request("hold m 0.1,0.15", clock);
    EXPECT_EQ(frameUntilHeld(run, clock), 0.1);
    EXPECT_EQ(run.Reports, std::vector<std::string>{"held m 1 0.100000"});
    // Held, frame after frame, until the release; reported once.
    clock += 10;
    EXPECT_EQ(run.frame(clock), 0.1);
    EXPECT_EQ(run.Reports.size(), 1u);
    // Released: the scene goes on from where it stood towards the next moment.
    run.request("hold m 0.1,0.15\nrelease\n", clock);
    clock += 1;
    EXPECT_NEAR(run.frame(clock), 0.1, 1e-9);
    EXPECT_EQ(frameUntilHeld(run, clock), 0.15);
    EXPECT_EQ(run.Reports.back(), "held m 2 0.150000");
    // Released once more, nothing is awaited: the scene keeps its lag behind the clock.
    run.request("hold m 0.1,0.15\nrelease\nrelease\n", clock);
    EXPECT_NEAR(run.frame(clock + 1), 0.15, 1e-9);
    EXPECT_NEAR(run.frame(clock + 6), 0.15 + 5, 1e-9);
    EXPECT_EQ(run.Reports.size(), 2u);
}

TEST(SceneHold, MomentsCountFromTheTriggersReportLine) {
    HeldRun run;
    run.request("hold cap 0.5 ^phase 2 ", 0);
    for (double t = 0; t < 3; t += kStep)
        run.frame(t);
    EXPECT_TRUE(run.Reports.empty());
    noteHoldMoment(run.Hold, "phase 1 3.000000 4 capture -1", 3.0);
    noteHoldMoment(run.Hold, "phase 2 3.100000 4 capture 17", 3.05);  // the phase began at 3.05
    noteHoldMoment(run.Hold, "phase 2 9.000000 8 capture 3", 9.0);    // only the first counts
    double drawn = 0;
    for (double t = 3.1; run.Reports.empty(); t += kStep)
        drawn = run.frame(t);
    EXPECT_DOUBLE_EQ(drawn, 3.55);
}

TEST(SceneHold, AnotherRequestOrNoneEndsTheHold) {
    HeldRun run;
    run.request("hold first 1", 0);
    double t = 0;
    while (run.Reports.empty())
        run.frame(t += kStep);
    ASSERT_TRUE(run.Hold.Holding);
    // A different request arms anew; a repeated one only counts its releases.
    EXPECT_TRUE(takeHoldRequest(run.Hold, parseHoldRequest("hold second 5"), t));
    EXPECT_FALSE(run.Hold.Holding);
    EXPECT_FALSE(takeHoldRequest(run.Hold, parseHoldRequest("hold second 5\nrelease"), t));
    EXPECT_EQ(run.Hold.Request->Releases, 1);
    // The file gone: nothing is held or awaited any more.
    EXPECT_FALSE(takeHoldRequest(run.Hold, std::nullopt, t));
    EXPECT_FALSE(run.Hold.Request);
    EXPECT_DOUBLE_EQ(run.frame(t + 100), 1 + 100);
}

}  // namespace
