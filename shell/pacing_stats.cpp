/*
 * Gathers the start and present times of frames and reduces them to medians and 99th percentiles.
 * notePacedFrame appends to both lists together, so one index means the same frame in each, which
 * pacingSummary relies on when it subtracts them. The lists keep the whole run for that summary;
 * closing a window just moves WindowFirst.
 */
#include "shell/pacing_stats.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr double kMedian = 0.5;
constexpr double kNinetyNinth = 0.99;

}  // namespace

int64_t percentile(std::vector<int64_t> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Adding 0.5 before the cut rounds to the nearest rank: for four values and q = 0.5, 0.5 * 3 +
    // 0.5 = 2 picks the third, so an even count gives the upper middle value, not an average.
    const size_t index = static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

std::vector<int64_t> intervalErrors(const std::vector<int64_t>& times, int64_t target) {
    std::vector<int64_t> errors;
    for (size_t i = 1; i < times.size(); ++i) {
        const int64_t interval = times[i] - times[i - 1];
        // Early and late intervals count alike, as distances.
        errors.push_back(interval > target ? interval - target : target - interval);
    }
    return errors;
}

std::optional<PacingWindow> notePacedFrame(FramePacing& pacing, int64_t started,
                                           int64_t presented) {
    pacing.StartTimes.push_back(started);
    pacing.PresentTimes.push_back(presented);
    const std::vector<int64_t>& starts = pacing.StartTimes;
    const size_t last = starts.size() - 1;
    if (starts[last] - starts[pacing.WindowFirst] < kPacingWindowNanos) return std::nullopt;
    const std::vector<int64_t> window(
        starts.begin() + static_cast<std::ptrdiff_t>(pacing.WindowFirst), starts.end());
    // The closing frame also opens the next window, so the interval between them isn't lost.
    pacing.WindowFirst = last;
    return PacingWindow{starts[last], window.size() - 1,
                        percentile(intervalErrors(window, pacing.TargetInterval), kMedian)};
}

FrameGap longestFrameGap(const std::vector<int64_t>& starts) {
    FrameGap gap;
    for (size_t i = 1; i < starts.size(); ++i) {
        const int64_t between = starts[i] - starts[i - 1];
        // Of equally long gaps the first is kept.
        if (between <= gap.Longest) continue;
        gap.Longest = between;
        // Counts the frame that ended the gap: starts 0, 10, 50, 60 give a gap of 40 with 2 frames
        // after.
        gap.FramesAfter = starts.size() - i;
    }
    return gap;
}

PacingSummary pacingSummary(const FramePacing& pacing) {
    const std::vector<int64_t>& starts = pacing.StartTimes;
    const std::vector<int64_t>& presents = pacing.PresentTimes;
    PacingSummary summary;
    summary.Frames = starts.size();
    summary.LongestGap = longestFrameGap(starts);
    const std::vector<int64_t> startErrors = intervalErrors(starts, pacing.TargetInterval);
    summary.StartErrorMedian = percentile(startErrors, kMedian);
    summary.StartErrorP99 = percentile(startErrors, kNinetyNinth);
    std::vector<int64_t> work;
    // Begins at the second frame, so the first one's work stays out of the median.
    for (size_t i = 1; i < starts.size(); ++i)
        work.push_back(presents[i] - starts[i]);
    if (!starts.empty()) summary.FirstFrameWork = presents[0] - starts[0];
    summary.WorkMedian = percentile(work, kMedian);
    summary.WorkP99 = percentile(work, kNinetyNinth);
    const std::vector<int64_t> presentErrors = intervalErrors(presents, pacing.TargetInterval);
    summary.PresentErrorMedian = percentile(presentErrors, kMedian);
    summary.PresentErrorP99 = percentile(presentErrors, kNinetyNinth);
    return summary;
}
