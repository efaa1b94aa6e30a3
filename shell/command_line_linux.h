// The Linux program's command line: where to draw (full screen, its own window, a window it is
// given as an XScreenSaver display mode, or offscreen frames to PNG), the settings report, the
// check of a PGN file, the seed of the games' order, and the settings a viewer changes most
// (settings_options.h), which override the settings file. main_linux.cpp reads it; the tests check
// every form.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "settings/settings.h"

enum class LinuxMode {
    FullScreen,     // a full-screen window on the default screen; input ends the run
    Window,         // a resizable window of its own
    Embedded,       // inside a window it is given: --window-id, --root or XSCREENSAVER_WINDOW
    Render,         // frames at chosen scene times to PNG files, without a display
    PrintSettings,  // the settings in effect as compact JSON
    Help,
    Version,
    AddToXScreenSaver,  // adds vantrel to the display modes in ~/.xscreensaver
    CheckGames,         // reads a PGN file or folder and lists its games, or why each is skipped
};

// A setting given on the command line, before clamping. (The field table's header stays out of
// this one: X11's headers, which its includers use, define None as a macro.)
struct SettingsOverride {
    const char* Key;                                         // the field's JSON key
    std::variant<double, int64_t, bool, std::string> Value;  // as the field stores it
};

struct LinuxLaunch {
    LinuxMode Mode = LinuxMode::FullScreen;
    uint64_t WindowID = 0;  // Embedded: the window to draw in; 0 for the root window
    int Width = 0;          // Window and Render: the size asked for; 0 for the default
    int Height = 0;
    std::string OutDir;         // Render: where the PNG files go
    std::vector<double> Times;  // Render: scene seconds, in the order given
    std::string GamesPath;      // CheckGames: the PGN file or folder
    bool Seeded = false;        // --seed given: the games' order is drawn from Seed
    uint64_t Seed = 0;
    std::vector<SettingsOverride> Overrides;  // in the order given, so a later one wins
    std::string Error;                        // not empty: the command line cannot be used, and why
};

constexpr int kDefaultWindowWidth = 1280;
constexpr int kDefaultWindowHeight = 720;
constexpr int kLargestFrameSide = 8192;
constexpr double kLatestRenderTime = 3600;  // seconds: each frame is played from time 0

// Reads the arguments after the program name. Options take one or two leading dashes, so
// XScreenSaver's "-root" and "-window-id 0x..." are understood. Without a mode option, a
// window named by XSCREENSAVER_WINDOW (xscreensaverWindow, null when unset) is drawn in, and
// otherwise the run is full screen. --root draws in XSCREENSAVER_WINDOW when it is set.
LinuxLaunch parseLinuxArgs(const std::vector<std::string>& args, const char* xscreensaverWindow);

// The stored settings with the command line's settings over them, then clamped as stored ones.
// A games path given without a choice of games plays those games where only the famous ones
// would have played.
Settings withSettingsOverrides(Settings stored, const std::vector<SettingsOverride>& overrides);

// "WxH" with both sides in 2..8192; false otherwise.
bool parseFrameSize(const std::string& text, int& width, int& height);
// Comma-separated seconds, each finite within 0..kLatestRenderTime; false when any is not.
bool parseSceneTimes(const std::string& text, std::vector<double>& times);

// The usage text printed by --help and after a command-line error.
std::string linuxUsage();
