// The diagnostic build's pacing figures: percentiles, the errors of the intervals, the 30 s
// windows of a long run, the longest gap between frames and the run's summary.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "shell/pacing_stats.h"

namespace {

constexpr int64_t kSecond = 1000000000;

TEST(PacingStats, PercentileTakesTheNearestRank) {
    std::vector<int64_t> hundred;
    for (int64_t v = 100; v >= 1; --v)
        hundred.push_back(v);  // unsorted on purpose
    struct Case {
        std::vector<int64_t> values;
        double q;
        int64_t want;
    } cases[] = {
        {{}, 0.5, 0},        {{7}, 0.5, 7},          {{7}, 0.99, 7},
        {{3, 1, 2}, 0.5, 2}, {{1, 2, 3, 4}, 0.5, 3}, {hundred, 0.5, 51},
        {hundred, 0.99, 99}, {hundred, 1.0, 100},    {hundred, 0.0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(percentile(c.values, c.q), c.want) << c.values.size() << " values at " << c.q;
}

TEST(PacingStats, IntervalErrorsAreDistancesFromTheTarget) {
    EXPECT_EQ(intervalErrors({0, 16, 34, 50, 60}, 16), (std::vector<int64_t>{0, 2, 0, 6}));
    EXPECT_TRUE(intervalErrors({5}, 16).empty());
    EXPECT_TRUE(intervalErrors({}, 16).empty());
}

TEST(PacingStats, EveryThirtySecondsOfFramesCloseAWindow) {
    FramePacing pacing;
    pacing.TargetInterval = kSecond / 10;
    std::vector<PacingWindow> windows;
    // Ten frames a second for 65 s, every frame a millisecond late in the second window.
    int64_t t = 0;
    for (int frame = 0; frame <= 650; ++frame) {
        if (std::optional<PacingWindow> w = notePacedFrame(pacing, t, t + 1000))
            windows.push_back(*w);
        t += pacing.TargetInterval + (frame >= 300 && frame < 600 ? 1000000 : 0);
    }
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].LastStart, 30 * kSecond);
    EXPECT_EQ(windows[0].Frames, 300u);
    EXPECT_EQ(windows[0].ErrorMedian, 0);
    EXPECT_EQ(windows[1].Frames, 298u);  // 30 s of intervals a millisecond longer
    EXPECT_EQ(windows[1].ErrorMedian, 1000000);
    EXPECT_EQ(pacing.StartTimes.size(), 651u);
}

TEST(PacingStats, LongestGapCountsTheFramesAfterIt) {
    EXPECT_EQ(longestFrameGap({0, 10, 20, 520, 530}).Longest, 500);
    EXPECT_EQ(longestFrameGap({0, 10, 20, 520, 530}).FramesAfter, 2u);
    EXPECT_EQ(longestFrameGap({0, 300, 400}).FramesAfter, 2u);  // the first of equal gaps
    EXPECT_EQ(longestFrameGap({0}).Longest, 0);
    EXPECT_EQ(longestFrameGap({}).FramesAfter, 0u);
}

TEST(PacingStats, SummaryOfARun) {
    FramePacing pacing;
    pacing.TargetInterval = 100;
    const int64_t starts[] = {0, 100, 210, 300};
    const int64_t presents[] = {5, 108, 215, 309};
    for (int i = 0; i < 4; ++i)
        notePacedFrame(pacing, starts[i], presents[i]);
    const PacingSummary s = pacingSummary(pacing);
    EXPECT_EQ(s.Frames, 4u);
    EXPECT_EQ(s.LongestGap.Longest, 110);
    EXPECT_EQ(s.StartErrorMedian, 10);  // errors 0, 10, 10
    EXPECT_EQ(s.StartErrorP99, 10);
    EXPECT_EQ(s.FirstFrameWork, std::optional<int64_t>(5));
    EXPECT_EQ(s.WorkMedian, 8);  // the later frames' work: 8, 5, 9
    EXPECT_EQ(s.WorkP99, 9);
    EXPECT_EQ(s.PresentErrorMedian, 6);  // presents 103, 107, 94 apart
    EXPECT_EQ(s.PresentErrorP99, 7);

    const PacingSummary none = pacingSummary(FramePacing{});
    EXPECT_EQ(none.Frames, 0u);
    EXPECT_FALSE(none.FirstFrameWork);
    EXPECT_EQ(none.WorkMedian, 0);
}

}  // namespace
