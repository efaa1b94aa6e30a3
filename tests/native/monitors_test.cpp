// The screens a full-screen run covers besides the primary monitor.
#include <gtest/gtest.h>

#include "shell/monitors.h"

namespace {

TEST(Monitors, EveryOtherMonitorIsCoveredOnce) {
    const ScreenRect primary{0, 0, 1920, 1080};
    struct Case {
        const char* name;
        std::vector<ScreenRect> monitors;
        size_t covered;
    } cases[] = {
        {"single", {primary}, 0},
        {"right of the primary", {primary, {1920, 0, 3840, 1080}}, 1},
        {"left, negative coordinates", {{-1280, 200, 0, 920}, primary}, 1},
        {"three monitors", {{-2560, 0, 0, 1440}, primary, {1920, -300, 3000, 1620}}, 2},
        {"mirrored primary", {primary, primary}, 0},
        {"mirror at another resolution", {primary, {0, 0, 1280, 720}}, 0},
        {"touching edges only", {primary, {0, 1080, 1920, 2160}}, 1},
        {"duplicate entries", {primary, {1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}}, 1},
        {"empty rectangle", {primary, {10, 10, 10, 500}}, 0},
        {"none reported", {}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(otherMonitorRects(c.monitors, primary).size(), c.covered) << c.name;
    }
    auto left = otherMonitorRects({{-1280, 200, 0, 920}, primary}, primary);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Left, -1280);
    EXPECT_EQ(left[0].Bottom, 920);
}

}  // namespace
