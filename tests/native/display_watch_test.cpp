// The decision whether anyone sees the frames, from the facts each platform reports.
#include <gtest/gtest.h>

#include "shell/display_watch.h"

namespace {

TEST(DisplayWatch, FramesAreSeenOnlyWhenNothingHidesThem) {
    EXPECT_TRUE(framesAreSeen({}));
    EXPECT_FALSE(framesAreSeen({true, false, false}));
    EXPECT_FALSE(framesAreSeen({false, true, false}));
    EXPECT_FALSE(framesAreSeen({false, false, true}));
}

TEST(DisplayWatch, PlatformStatesThatDarkenTheDisplay) {
    // Console display state: off, on, dimmed, and values no system sends.
    EXPECT_TRUE(displayOffForConsoleState(0));
    for (uint32_t state : {1u, 2u, 3u, 0xffffffffu})
        EXPECT_FALSE(displayOffForConsoleState(state)) << state;
    // DPMS levels 0..3 with DPMS enabled, anything with it disabled, and levels out of range.
    struct Case {
        bool Enabled;
        int Level;
        bool Off;
    } cases[] = {{true, 0, false},  {true, 1, true},   {true, 2, true},  {true, 3, true},
                 {false, 3, false}, {true, -1, false}, {true, 4, false}, {false, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(displayOffForDpms(c.Enabled, c.Level), c.Off) << c.Enabled << " " << c.Level;
    // X visibility: only fully obscured hides the window.
    EXPECT_FALSE(unseenForVisibility(0));
    EXPECT_FALSE(unseenForVisibility(1));
    EXPECT_TRUE(unseenForVisibility(2));
}

TEST(DisplayWatch, APreviewHostHidesItWhenAnyWindowOfTheChainIsHiddenOrMinimised) {
    EXPECT_FALSE(hostChainHidden({}));
    EXPECT_FALSE(hostChainHidden({{true, false}, {true, false}}));
    EXPECT_TRUE(hostChainHidden({{true, false}, {true, true}}));  // the dialog minimised
    EXPECT_TRUE(hostChainHidden({{false, false}, {true, false}}));
}

}  // namespace
