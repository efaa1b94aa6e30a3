// How a full-screen run covers a desk's monitors: the black covers beside the primary monitor's
// picture, and with the board on every monitor one window over the virtual screen with a picture
// per monitor (exactly its pixels, negative coordinates and portrait monitors among them), each
// seen from its own place on the orbit; the pictures as OpenGL viewports; a test's monitor list.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/scalar.h"
#include "shell/monitors.h"

namespace {

// Runs lists of monitor rectangles through the layout functions and compares the results with
// worked ones, so no real desk is needed. saverLayoutFor() turns a desk into a window, its
// pictures and the covers, screenViewsOf() turns pictures into viewports for a given client size,
// and parseMonitorList() supplies a desk from text. Three coordinate systems meet here: monitors
// and the window are in virtual-screen pixels, picture areas count from the window's top left
// corner, and viewports count from its bottom. Rectangles are left, top, right, bottom, with y
// growing downward.
constexpr ScreenRect kPrimary{0, 0, 1920, 1080};

TEST(Monitors, EveryOtherMonitorIsCoveredOnce) {
    const ScreenRect primary = kPrimary;
    // What decides is overlap with the primary: a 1280 x 720 mirror at the same origin shares
    // pixels with it and gets no cover, while a monitor starting at y = 1080, where the primary
    // ends, shares none and gets one. Repeated entries count once, and a rectangle with equal left
    // and right has no area to cover.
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
    // The count alone would not show a shifted cover, so the negative left edge is checked to
    // survive unchanged.
    auto left = otherMonitorRects({{-1280, 200, 0, 920}, primary}, primary);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Left, -1280);
    EXPECT_EQ(left[0].Bottom, 920);
}

TEST(Monitors, WithoutEveryMonitorThePrimaryShowsThePictureAndTheOthersAreCovered) {
    const std::vector<ScreenRect> desk = {{-1280, 200, 0, 920}, kPrimary, {1920, 0, 3000, 1920}};
    const SaverLayout layout = saverLayoutFor(desk, kPrimary, false);
    EXPECT_EQ(layout.Window, kPrimary);
    ASSERT_EQ(layout.Pictures.size(), 1u);
    // The area is measured from the window's corner; it equals the primary's rectangle here
    // because that monitor begins at the origin.
    EXPECT_EQ(layout.Pictures[0].Area, (ScreenRect{0, 0, 1920, 1080}));
    EXPECT_EQ(layout.Pictures[0].OrbitOffset, 0);
    // Compares the whole list, order included, so the layout has to take its covers in the order
    // otherMonitorRects() gives them.
    EXPECT_EQ(layout.Covers, otherMonitorRects(desk, kPrimary));
}

// Each desk's pictures, back in virtual-screen pixels, are exactly its monitors (a mirror's
// twin once): no gap, no overlap, all inside the window, which is the monitors' union.
TEST(Monitors, EveryMonitorGetsAPictureOfExactlyItsPixels) {
    // The full turn is divided by the number of pictures, so three of them stand 120 degrees
    // apart.
    const double third = 2 * kPi / 3;
    // The pictures start with the primary whatever the order of the input, as the portrait desk
    // shows. A turn's sign tells the side: monitors to the left of the primary, or above it, get a
    // negative one. Mirrors and empty entries take no share of the orbit, so the desk with four
    // entries but two pictures has a turn of pi, not pi / 2.
    struct Case {
        const char* name;
        ScreenRect primary;
        std::vector<ScreenRect> monitors;
        ScreenRect window;
        // The pictures as the layout lists them, the primary's first, in virtual-screen pixels,
        // with their turns.
        std::vector<ScreenRect> shown;
        std::vector<double> offsets;
    } cases[] = {
        {"one monitor", kPrimary, {kPrimary}, kPrimary, {kPrimary}, {0}},
        {"two side by side",
         kPrimary,
         {kPrimary, {1920, 0, 3840, 1080}},
         {0, 0, 3840, 1080},
         {kPrimary, {1920, 0, 3840, 1080}},
         {0, kPi}},
        {"one left of the primary, lower and smaller (negative coordinates)",
         kPrimary,
         {{-1280, 200, 0, 920}, kPrimary},
         {-1280, 0, 1920, 1080},
         {kPrimary, {-1280, 200, 0, 920}},
         {0, -kPi}},
        {"one above the primary",
         kPrimary,
         {kPrimary, {0, -1080, 1920, 0}},
         {0, -1080, 1920, 1080},
         {kPrimary, {0, -1080, 1920, 0}},
         {0, -kPi}},
        {"portrait left, landscape primary, smaller right",
         {0, 0, 2560, 1440},
         {{2560, 0, 4480, 1080}, {-1080, -300, 0, 1620}, {0, 0, 2560, 1440}},
         {-1080, -300, 4480, 1620},
         {{0, 0, 2560, 1440}, {-1080, -300, 0, 1620}, {2560, 0, 4480, 1080}},
         {0, -third, third}},
        {"a mirror of the primary and an empty entry",
         kPrimary,
         {kPrimary, {0, 0, 1280, 720}, {1920, 0, 1920, 1080}, {1920, 0, 3840, 1080}},
         {0, 0, 3840, 1080},
         {kPrimary, {1920, 0, 3840, 1080}},
         {0, kPi}},
        {"nothing reported: the primary alone", kPrimary, {}, kPrimary, {kPrimary}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SaverLayout layout = saverLayoutFor(c.monitors, c.primary, true);
        EXPECT_EQ(layout.Window, c.window);
        EXPECT_EQ(virtualScreenOf(c.monitors, c.primary), c.window);
        EXPECT_TRUE(layout.Covers.empty());
        ASSERT_EQ(layout.Pictures.size(), c.shown.size());
        for (size_t i = 0; i < c.shown.size(); ++i) {
            const ScreenRect& a = layout.Pictures[i].Area;
            // Adds the window's corner back on. The monitor at (-1280, 200) has its area at (0,
            // 200) in a window starting at (-1280, 0), and returns to where it was.
            const ScreenRect onDesk = {a.Left + c.window.Left, a.Top + c.window.Top,
                                       a.Right + c.window.Left, a.Bottom + c.window.Top};
            EXPECT_EQ(onDesk, c.shown[i]) << "picture " << i;
            EXPECT_NEAR(layout.Pictures[i].OrbitOffset, c.offsets[i], 1e-12) << "picture " << i;
            EXPECT_GE(a.Left, 0);
            EXPECT_GE(a.Top, 0);
            EXPECT_LE(a.Right, c.window.Right - c.window.Left);
            EXPECT_LE(a.Bottom, c.window.Bottom - c.window.Top);
        }
    }
}

TEST(Monitors, TheOrbitIsSharedOutFromThePrimaryRound) {
    // The offset is (index - primary) * 2 pi / count and is not wrapped: index 3 of 4 gives 3 pi /
    // 2, not -pi / 2. A count of zero has to give 0 and not divide by it.
    struct Case {
        int index, primary, count;
        double offset;
    } cases[] = {
        {0, 0, 1, 0}, {0, 0, 2, 0},           {1, 0, 2, kPi},          {0, 1, 2, -kPi},
        {1, 1, 3, 0}, {2, 1, 3, 2 * kPi / 3}, {0, 1, 3, -2 * kPi / 3}, {3, 0, 4, 3 * kPi / 2},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(orbitOffsetFor(c.index, c.primary, c.count), c.offset, 1e-12)
            << c.index << " of " << c.count << ", primary " << c.primary;
    }
}

TEST(Monitors, PicturesBecomeViewportsCountedFromTheWindowsBottom) {
    const std::vector<MonitorPicture> pictures = {
        {{1280, 0, 3200, 1080}, 0},  // the primary, right of a lower monitor
        {{0, 200, 1280, 920}, 1.5},
    };
    // OpenGL counts y upward, so Y is the client height less the picture's bottom: 1080 - 920 =
    // 160. In the 2000 x 900 client the first picture keeps 2000 - 1280 = 720 columns, and the
    // second loses its lowest 20 rows and sits at Y = 0. A width of 1281 leaves the first picture
    // a single column, which is dropped, while the other keeps its own turn.
    struct Case {
        const char* name;
        int width, height;
        std::vector<ScreenView> views;
    } cases[] = {
        {"the whole window", 3200, 1080, {{1280, 0, 1920, 1080, 0}, {0, 160, 1280, 720, 1.5}}},
        // A client smaller than the layout's window (it has not followed yet): cut to it.
        {"a smaller client", 2000, 900, {{1280, 0, 720, 900, 0}, {0, 0, 1280, 700, 1.5}}},
        {"pictures left too small are dropped", 1281, 1080, {{0, 160, 1280, 720, 1.5}}},
        {"no client", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ScreenView> views = screenViewsOf(pictures, c.width, c.height);
        ASSERT_EQ(views.size(), c.views.size());
        for (size_t i = 0; i < views.size(); ++i) {
            EXPECT_EQ(views[i].X, c.views[i].X) << i;
            EXPECT_EQ(views[i].Y, c.views[i].Y) << i;
            EXPECT_EQ(views[i].Width, c.views[i].Width) << i;
            EXPECT_EQ(views[i].Height, c.views[i].Height) << i;
            EXPECT_EQ(views[i].OrbitOffset, c.views[i].OrbitOffset) << i;
        }
    }
}

TEST(Monitors, ATestsMonitorListIsReadStrictly) {
    // Windows line ends and comment lines are accepted, and the monitor at the origin becomes the
    // primary although it is second in the list.
    const std::optional<MonitorList> three = parseMonitorList(
        "monitor -1280 0 0 720\r\n# a comment\nmonitor 0 0 1280 720\nmonitor 1280 0 2000 1280\n");
    ASSERT_TRUE(three.has_value());
    EXPECT_EQ(three->Monitors.size(), 3u);
    EXPECT_EQ(three->Primary, (ScreenRect{0, 0, 1280, 720}));  // the one at the origin

    const std::optional<MonitorList> noOrigin = parseMonitorList("monitor 10 10 200 200\n");
    ASSERT_TRUE(noOrigin.has_value());
    EXPECT_EQ(noOrigin->Primary, (ScreenRect{10, 10, 200, 200}));  // the first

    // One bad line refuses the whole text, as the last entry shows: its first line is fine, but
    // the right edge of the second is beyond a 32-bit integer. Too few numbers, extra words and a
    // text without a single monitor are refused as well.
    const char* refused[] = {
        "",
        "nothing here\n",
        "monitor 0 0 1280\n",
        "monitor 0 0 1280 720 extra\n",
        "monitor 0 0 1280 x\n",
        "monitor 0 0 0 720\n",  // no area
        "monitor 0 0 1280 720\nmonitor 1280 0 99999999999 720\n",
    };
    for (const char* text : refused)
        EXPECT_FALSE(parseMonitorList(text).has_value()) << text;
}

}  // namespace
