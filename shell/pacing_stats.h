// The frame pacing a diagnostic run reports: when each frame started (what the pacing decides)
// and when its buffer swap returned (pacing plus the driver), every 30 s of frames the median
// error of their starts, and at the end of the run the figures of the whole. The diagnostic
// build's report writer records the frames and prints the figures; the arithmetic lives here,
// where unit tests reach it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Every 30 s of frames a long run reports on, so it shows whether its pacing holds.
constexpr int64_t kPacingWindowNanos = 30'000'000'000;

struct FramePacing {
    int64_t TargetInterval = 0;  // nanoseconds between frame starts the loop aims at
    std::vector<int64_t> StartTimes;
    std::vector<int64_t> PresentTimes;
    size_t WindowFirst = 0;  // the first frame of the current window
};

// The value at quantile q (0..1) of the values, the nearest rank rounded; 0 for none.
int64_t percentile(std::vector<int64_t> values, double q);
// How far each interval between consecutive times lies from the target interval.
std::vector<int64_t> intervalErrors(const std::vector<int64_t>& times, int64_t target);

// A window of frames just closed: the start of its last frame, the intervals in it and their
// median error.
struct PacingWindow {
    int64_t LastStart;
    size_t Frames;
    int64_t ErrorMedian;
};

// Records a frame started and presented at these monotonic nanoseconds; the window it closes,
// once its frames span 30 s. The next window begins at this frame.
std::optional<PacingWindow> notePacedFrame(FramePacing& pacing, int64_t started, int64_t presented);

// The longest time between two frame starts and how many frames started after it.
struct FrameGap {
    int64_t Longest = 0;
    size_t FramesAfter = 0;
};
FrameGap longestFrameGap(const std::vector<int64_t>& starts);

// The run's figures, in nanoseconds.
struct PacingSummary {
    size_t Frames = 0;
    FrameGap LongestGap;
    int64_t StartErrorMedian = 0;  // of the intervals between frame starts
    int64_t StartErrorP99 = 0;
    std::optional<int64_t> FirstFrameWork;  // from the first frame's start to its present
    int64_t WorkMedian = 0;  // start to present of every later frame: drawing and presenting
    int64_t WorkP99 = 0;
    int64_t PresentErrorMedian = 0;  // of the intervals between presents
    int64_t PresentErrorP99 = 0;
};
PacingSummary pacingSummary(const FramePacing& pacing);
