/*
 * Scene time is the clock's time less Start and Skipped; each call measures its step from LastNow.
 */
#include "shell/scene_clock.h"

SceneClock startSceneClock(int64_t start, int64_t frameInterval) {
    SceneClock clock;
    clock.Start = start;
    clock.StepAfterLeap = frameInterval;
    clock.LastNow = start;
    return clock;
}

SceneInstant sceneInstantAt(SceneClock& clock, int64_t now) {
    const int64_t step = now - clock.LastNow;
    int64_t leap = 0;
    if (step < 0) {
        clock.Skipped += step;  // stand still rather than go back
    } else if (step > kSceneLeapNanos) {
        // With a 20 ms interval, a 10 s step skips 9.98 s.
        clock.Skipped += step - clock.StepAfterLeap;
        leap = step;
    }
    clock.LastNow = now;
    return {now - clock.Start - clock.Skipped, leap};
}
