// A run for a test in one line, built as the screensaver builds one: the scene for the settings
// and the first game started from a fixed seed. Tests own their runs,
// so nothing carries over from one test to the next.
#pragma once

#include <cstdint>

#include "render/run.h"
#include "settings/settings.h"
#include "tests/helpers/print_vocabulary.h"

constexpr uint64_t kTestSeed = 20240611;

// With the hand on, every pose is fitted at once, as a playing run has them by its first move.
inline RunState makeTestRun(const Settings& s = defaultSettings(), uint64_t seed = kTestSeed) {
    RunState run;
    startRun(run, s, seed);
    if (s.ShowMovingHand) buildHandPoses(run.Scene);
    return run;
}
