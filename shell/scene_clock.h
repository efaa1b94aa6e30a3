// The scene's clock: the time a run's frames show, read once per frame by both shells. It follows
// the monotonic clock nanosecond for nanosecond, except across a leap: a step between two frames
// longer than kSceneLeapNanos (the machine slept and woke, the process was stopped, the system
// stalled) advances the scene by one frame interval only, so the game goes on from where it stood
// instead of racing through its phases. A step backwards, which a monotonic clock should never
// take, leaves the scene where it stands. Tests drive it with a fake clock.
#pragma once

#include <cstdint>

#include "shell/frame_loop.h"

// A step between two frames beyond this is a leap of the clock, not time the scene lived through:
// no frame of a running screensaver takes that long.
constexpr int64_t kSceneLeapNanos = 3 * kNanosPerSecond;

struct SceneClock {
    int64_t Start = 0;          // monotonic nanoseconds when the run started
    int64_t StepAfterLeap = 0;  // the scene's step across a leap: one frame interval
    int64_t Skipped = 0;        // clock time left out of the scene, leap by leap
    int64_t LastNow = 0;        // the clock at the frame before
};

// What one frame reads: its scene time, and the clock's step it bounded (0 when none).
struct SceneInstant {
    int64_t SceneNanos;
    int64_t LeapNanos;
};

// A clock whose scene starts at `start`, for a run drawn every `frameInterval` nanoseconds.
SceneClock startSceneClock(int64_t start, int64_t frameInterval);
// The scene time of a frame that starts at `now`; with no leap so far it is exactly now - start.
SceneInstant sceneInstantAt(SceneClock& clock, int64_t now);
