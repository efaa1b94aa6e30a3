// Process entry on Linux: load the stored settings, read the command line and lay its settings
// over them, seed the games' order when asked, and run the chosen mode. Exit codes: 0 for a run
// that ended normally (including by SIGTERM, SIGINT or SIGHUP), 1 when the mode could not start,
// memory ran out (with a message saying so on stderr) or the command line cannot be used (with
// the usage on stderr, before anything runs); --check-games gives 0 when the file or folder holds
// a game that can be played and 1 when it holds none.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "chess/game_check.h"
#include "settings/settings.h"
#include "settings/settings_json.h"
#include "settings/settings_store.h"
#include "shell/command_line_linux.h"
#include "base/random.h"
#include "shell/shell_linux.h"
#include "shell/xscreensaver_setup_linux.h"
#include "vantrel_version.h"

namespace {

constexpr int kBadCommandLine = 1;
constexpr int kCannotStart = 1;
// Written without allocating anything, as memory has run out.
constexpr const char* kOutOfMemoryMessage =
    "vantrel: there is not enough memory to start (close some programs and try again)\n";

int printSettings(const Settings& settings) {
    std::optional<std::string> text = encodeSettingsJson(settings);
    if (!text) return 1;
    std::printf("%s\n", text->c_str());
    return 0;
}

}  // namespace

// The chosen mode, run to its end; its exit code.
int runVantrel(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const LinuxLaunch launch = parseLinuxArgs(args, std::getenv("XSCREENSAVER_WINDOW"));
    if (!launch.Error.empty()) {
        std::fprintf(stderr, "vantrel: %s\n%s", launch.Error.c_str(), linuxUsage().c_str());
        return kBadCommandLine;
    }
    // An option overrides the settings file, which overrides the defaults.
    const Settings settings = withSettingsOverrides(loadSettings(), launch.Overrides);
    // Without --seed the order is drawn from the clock, as on Windows.
    const uint64_t seed = launch.Seeded ? launch.Seed : clockSeed();
    switch (launch.Mode) {
        case LinuxMode::Help:
            std::printf("%s", linuxUsage().c_str());
            return 0;
        case LinuxMode::Version:
            std::printf("vantrel %s\n", kVantrelVersion);
            return 0;
        case LinuxMode::AddToXScreenSaver:
            return addToXScreenSaver(userHomeFolder(), stdout, stderr);
        case LinuxMode::PrintSettings:
            return printSettings(settings);
        case LinuxMode::CheckGames:
            return writeGameSourceCheck(launch.GamesPath, std::cout) ? 0 : 1;
        case LinuxMode::Render:
            return renderFramesToPng(settings, launch, seed);
        default:
            return runScreensaver(settings, launch, seed);
    }
}

int main(int argc, char** argv) {
    try {
        return runVantrel(argc, argv);
    } catch (const std::bad_alloc&) {
        // Memory ran out; the display connection, its windows and any grab go with the process.
        std::fputs(kOutOfMemoryMessage, stderr);
        return kCannotStart;
    }
}
