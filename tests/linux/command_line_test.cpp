// The Linux program's command line: every mode, XScreenSaver's single-dash forms and its
// XSCREENSAVER_WINDOW, the renderer's options, the settings options over the stored settings,
// and the errors that stop a run before it starts.
#include <gtest/gtest.h>

#include "shell/command_line_linux.h"

namespace {

// A null second argument stands for XSCREENSAVER_WINDOW not being set, which is a different input
// from its being set but empty; with no arguments, both must give a full-screen run.
LinuxLaunch parse(std::vector<std::string> args, const char* xscreensaverWindow = nullptr) {
    return parseLinuxArgs(args, xscreensaverWindow);
}

// Each row is one command line with one value of the variable. The checks are EXPECTs, so a
// failing row does not hide the ones after it.
TEST(LinuxCommandLine, ModesAndWindows) {
    struct Case {
        std::vector<std::string> args;
        const char* env;
        LinuxMode mode;
        uint64_t window;
    } cases[] = {
        {{}, nullptr, LinuxMode::FullScreen, 0},
        {{}, "", LinuxMode::FullScreen, 0},
        {{}, "0x2a", LinuxMode::Embedded, 42},  // XScreenSaver names the window
        {{"--window"}, nullptr, LinuxMode::Window, 0},
        {{"-window"}, "77", LinuxMode::Window, 0},  // an explicit mode wins over the variable
        {{"--window-id", "1234"}, nullptr, LinuxMode::Embedded, 1234},
        {{"-window-id", "0x1E00007"}, nullptr, LinuxMode::Embedded, 0x1E00007},
        {{"--window-id", "0X1f"}, "99", LinuxMode::Embedded, 31},
        {{"--root"}, nullptr, LinuxMode::Embedded, 0},  // the real root window
        {{"-root"}, "0x400001", LinuxMode::Embedded, 0x400001},
        {{"--print-settings"}, nullptr, LinuxMode::PrintSettings, 0},
        {{"--check-games", "games.pgn"}, "0x2a", LinuxMode::CheckGames, 0},
        {{"-check-games", "/home/me/my games"}, nullptr, LinuxMode::CheckGames, 0},
        {{"-h"}, nullptr, LinuxMode::Help, 0},
        {{"--help"}, "5", LinuxMode::Help, 0},
        {{"--version"}, nullptr, LinuxMode::Version, 0},
        {{"--add-to-xscreensaver"}, "0x2a", LinuxMode::AddToXScreenSaver, 0},
        {{"--seed", "7"}, nullptr, LinuxMode::FullScreen, 0},
    };
    for (const Case& c : cases) {
        const LinuxLaunch l = parse(c.args, c.env);
        // The rows share the same check lines, so a failure can be traced to its row only by the
        // arguments and variable printed here.
        const std::string what = ::testing::PrintToString(c.args) + " env " + (c.env ? c.env : "-");
        EXPECT_EQ(l.Error, "") << what;
        EXPECT_EQ(l.Mode, c.mode) << what;
        // The window must stay 0 in the modes that draw into no given window, even when the
        // variable holds an id, as with --check-games and 0x2a. An explicit id beats the variable:
        // 0X1f beside 99 gives 1 * 16 + 15 = 31.
        EXPECT_EQ(l.WindowID, c.window) << what;
    }
}

TEST(LinuxCommandLine, CheckGamesTakesItsPath) {
    const LinuxLaunch l = parse({"--check-games", "/home/me/my games"});
    ASSERT_EQ(l.Error, "");
    EXPECT_EQ(l.GamesPath, "/home/me/my games");
    // The help text has to name the option with its argument in just this form, so a change to
    // either must be made in both.
    EXPECT_NE(linuxUsage().find("--check-games PATH"), std::string::npos);
}

TEST(LinuxCommandLine, RenderOptions) {
    LinuxLaunch l =
        parse({"--render", "out", "--size", "640x360", "--at", "12.5,0,3", "--seed", "42"});
    ASSERT_EQ(l.Error, "");
    EXPECT_EQ(l.Mode, LinuxMode::Render);
    EXPECT_EQ(l.OutDir, "out");
    EXPECT_EQ(l.Width, 640);
    EXPECT_EQ(l.Height, 360);
    // The times keep the order they were given in: 0 stays after 12.5 and is not sorted to the
    // front.
    EXPECT_EQ(l.Times, (std::vector<double>{12.5, 0, 3}));
    // Seeded tells a seed that was given from none at all, which the value of Seed alone need not
    // show.
    EXPECT_TRUE(l.Seeded);
    EXPECT_EQ(l.Seed, 42u);

    l = parse({"-at", "1", "-render", "/tmp/x"});  // any order; the size defaults to 1280x720
    ASSERT_EQ(l.Error, "");
    EXPECT_EQ(l.Width, kDefaultWindowWidth);
    EXPECT_EQ(l.Height, kDefaultWindowHeight);
    EXPECT_FALSE(l.Seeded);

    // A window takes a size as the renderer does, though it has no output folder or times.
    l = parse({"--window", "--size", "300x200"});
    ASSERT_EQ(l.Error, "");
    EXPECT_EQ(l.Width, 300);
    EXPECT_EQ(l.Height, 200);
}

// A row passes on any error text; the exact wording of a few is pinned in a later test. Several
// rows sit just past a limit: 3601 where a time of 3600 is accepted, a width of 8193 where 8192
// is, and 0x100000000, which is 2^32 and needs a 33rd bit. A malformed variable under --root is an
// error too, not a fall back to the real root window.
TEST(LinuxCommandLine, ErrorsStopBeforeAnythingRuns) {
    struct Case {
        std::vector<std::string> args;
        const char* env;
    } cases[] = {
        {{"--window-id"}, nullptr},
        {{"--window-id", "0"}, nullptr},
        {{"--window-id", "abc"}, nullptr},
        {{"--window-id", "0x"}, nullptr},
        {{"--window-id", "-5"}, nullptr},
        {{"--window-id", "0x100000000"}, nullptr},  // wider than an X id
        {{"--root"}, "not-a-window"},
        {{"--window", "--root"}, nullptr},
        {{"--add-to-xscreensaver", "--root"}, nullptr},
        {{"--check-games"}, nullptr},  // no path
        {{"--check-games", ""}, nullptr},
        {{"--check-games", "a.pgn", "--window"}, nullptr},
        {{"--check-games", "a.pgn", "--size", "640x360"}, nullptr},
        {{"--render", "out"}, nullptr},  // no times
        {{"--render"}, nullptr},
        {{"--render", "out", "--at", ""}, nullptr},
        {{"--render", "out", "--at", "1,,2"}, nullptr},
        {{"--render", "out", "--at", "-1"}, nullptr},
        {{"--render", "out", "--at", "3601"}, nullptr},
        {{"--render", "out", "--at", "nan"}, nullptr},
        {{"--render", "out", "--at", "2s"}, nullptr},
        {{"--render", "out", "--at", "1", "--size", "1x720"}, nullptr},
        {{"--render", "out", "--at", "1", "--size", "8193x100"}, nullptr},
        {{"--render", "out", "--at", "1", "--size", "640"}, nullptr},
        {{"--render", "out", "--at", "1", "--size", "0x10x20"}, nullptr},
        {{"--at", "1"}, nullptr},          // only the renderer takes times
        {{"--size", "640x360"}, nullptr},  // a full-screen run takes the screen's size
        {{"--seed"}, nullptr},
        {{"--seed", "x"}, nullptr},
        {{"--fullscreen"}, nullptr},
        {{"/s"}, nullptr},
        {{"window"}, nullptr},
        {{"--fps"}, nullptr},  // a setting without its value
        {{"--fps", "fast"}, nullptr},
        {{"--fps", "30.5"}, nullptr},
        {{"--orbit-speed", "nan"}, nullptr},
        {{"--detail", "ultra"}, nullptr},
        {{"--hand", "--detail"}, nullptr},
        {{"--no-fps", "30"}, nullptr},  // only a bool has a --no- form
        {{"--no-"}, nullptr},
        {{"--hand=yes"}, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_NE(parse(c.args, c.env).Error, "")
            << ::testing::PrintToString(c.args) << " env " << (c.env ? c.env : "-");
    }
}

// Single and double dashes are mixed on purpose. The -12 after --tilt must be read as its value,
// although it starts with a dash like an option.
TEST(LinuxCommandLine, SettingsOptionsInTheOrderGiven) {
    const LinuxLaunch l = parse({"-root", "--fps", "30", "-hand", "--detail", "low", "--tilt",
                                 "-12", "--no-captured", "--fps", "45", "--no-hand"},
                                "0x2a");
    ASSERT_EQ(l.Error, "");
    EXPECT_EQ(l.Mode, LinuxMode::Embedded);  // settings leave the mode as it was
    EXPECT_EQ(l.WindowID, 0x2au);
    std::vector<std::string> keys;
    for (const SettingsOverride& o : l.Overrides)
        keys.push_back(o.Key);
    // The overrides are a plain list with one entry for each option given, repeats included; fps
    // and show_moving_hand both appear twice. Nothing is merged while parsing, so the later value
    // wins only because the list is applied in order. A switch and its --no- form share one key.
    EXPECT_EQ(keys, (std::vector<std::string>{"fps", "show_moving_hand", "polygon_detail",
                                              "camera_tilt_deg", "display_captured_pieces", "fps",
                                              "show_moving_hand"}));

    // The stored frame rate and hand setting differ from what the options end on, so leaving them
    // unapplied would fail the checks below.
    Settings stored = defaultSettings();
    stored.FPS = 20;
    stored.ShowMovingHand = true;
    stored.LightStrength = 1.5;
    const Settings s = withSettingsOverrides(stored, l.Overrides);
    EXPECT_EQ(s.FPS, 45);  // the later of the two
    EXPECT_FALSE(s.ShowMovingHand);
    EXPECT_EQ(s.PolygonDetail, Detail::Low);
    EXPECT_EQ(s.CameraTiltDeg, -12);
    EXPECT_FALSE(s.DisplayCapturedPieces);
    EXPECT_EQ(s.LightStrength, 1.5);  // not given: the stored value stays
}

TEST(LinuxCommandLine, SettingsOptionsAreClampedAsStoredOnes) {
    const LinuxLaunch l = parse({"--print-settings", "--fps", "500", "--orbit-speed", "-1",
                                 "--gap-min", "25", "--gap-max", "3", "--captured-scale", "5"});
    // Out-of-range numbers are no parse error; they are brought into range when the overrides are
    // applied to the settings.
    ASSERT_EQ(l.Error, "");
    const Settings s = withSettingsOverrides(defaultSettings(), l.Overrides);
    EXPECT_EQ(s.FPS, 60);
    EXPECT_EQ(s.OrbitSpeed, 0);
    // The order of the two steps shows here: 25 is first cut to 20, and the maximum of 3 is then
    // raised to that 20, not to the 25 that was typed.
    EXPECT_EQ(s.MoveGapMinSec, 20);
    EXPECT_EQ(s.MoveGapMaxSec, 20);  // raised to the minimum
    EXPECT_EQ(s.CapturedPieceScale, 10);
}

// The message names the option with two dashes even when it was typed with one, as -light shows.
// The part that quotes the bad value appears only when there was a value.
TEST(LinuxCommandLine, ErrorsNameTheOptionAndWhatItTakes) {
    EXPECT_EQ(parse({"--fps", "fast"}).Error, "--fps needs a whole number, not \"fast\"");
    EXPECT_EQ(parse({"-light"}).Error, "--light needs a number");
    EXPECT_EQ(parse({"--detail", "ultra"}).Error, "--detail needs low|medium|high, not \"ultra\"");
    EXPECT_EQ(parse({"--no-fps"}).Error, "unknown argument: --no-fps");
}

TEST(LinuxCommandLine, FrameSizesAndTimes) {
    int w = 0, h = 0;
    // Two pixels is accepted here, while the table of errors refuses a width of 1.
    EXPECT_TRUE(parseFrameSize("2x2", w, h));
    EXPECT_TRUE(parseFrameSize("8192X4320", w, h));
    EXPECT_EQ(w, 8192);
    EXPECT_EQ(h, 4320);
    EXPECT_FALSE(parseFrameSize("x720", w, h));
    EXPECT_FALSE(parseFrameSize("1280x", w, h));
    EXPECT_FALSE(parseFrameSize("1280 x 720", w, h));

    std::vector<double> times;
    EXPECT_TRUE(parseSceneTimes("0", times));
    EXPECT_TRUE(parseSceneTimes("3600,0.25,1e1", times));
    // A successful call replaces the list: the 0 from the call before is gone. Exponents are read
    // too, so 1e1 becomes 10.
    EXPECT_EQ(times, (std::vector<double>{3600, 0.25, 10}));
    EXPECT_FALSE(parseSceneTimes("1,", times));
    EXPECT_FALSE(parseSceneTimes("inf", times));
    // In "1," a good time comes before the fault, so the list may be changed only once the whole
    // text has been read.
    EXPECT_EQ(times, (std::vector<double>{3600, 0.25, 10}));  // left as it was on failure
}

}  // namespace
