/*
 * Turns the argument list into one LinuxLaunch, and later lays its settings over the stored ones.
 * parseLinuxArgs walks the list with an index that options taking a value move on; it tries the
 * program's own options first, then readSettingsOption, and stops at the first error. Rules
 * between options wait until the loop is done, because options may come in any order. Settings are
 * only collected as key and value; withSettingsOverrides applies and clamps them. The usage text
 * joins a fixed part with entries made from settingsOptions().
 */
#include "shell/command_line_linux.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>

#include "settings/settings_options.h"

namespace {

// The --size message spells out this limit and kLargestFrameSide as text, so it must change with
// them.
constexpr int kSmallestFrameSide = 2;
constexpr size_t kUsageColumn = 20;  // where the usage's descriptions start
constexpr size_t kUsageWidth = 80;
constexpr uint64_t kLargestWindowID = std::numeric_limits<uint32_t>::max();  // X ids are 32-bit

// The option's name without its leading one or two dashes; empty for an argument that is not an
// option.
std::string optionName(const std::string& arg) {
    // "--root" and "-root" both give "root"; "-" and "--" alone give an empty name.
    if (arg.size() >= 3 && arg.compare(0, 2, "--") == 0) return arg.substr(2);
    if (arg.size() >= 2 && arg[0] == '-' && arg[1] != '-') return arg.substr(1);
    return "";
}

// A whole number in 0..largest, written in decimal or, where allowed, in hexadecimal after "0x".
std::optional<uint64_t> parseUnsigned(const std::string& text, uint64_t largest, bool hexAllowed) {
    int base = 10;
    std::string digits = text;
    // A bare "0x" is too short to count as hexadecimal and then fails the decimal check at its x.
    if (hexAllowed && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        digits = text.substr(2);
    }
    if (digits.empty()) return std::nullopt;
    // strtoull alone would accept leading white space and a sign, and would turn "-1" into a huge
    // number, so each character is checked first.
    for (char c : digits) {
        const bool ok =
            base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '9');
        if (!ok) return std::nullopt;
    }
    // strtoull sets errno only on failure, so an old value must be cleared. Without the ERANGE
    // test, a number too large would come back as the largest 64-bit value and pass where that is
    // the limit, as it is for --seed.
    errno = 0;
    const unsigned long long value = std::strtoull(digits.c_str(), nullptr, base);
    if (errno == ERANGE || value > largest) return std::nullopt;
    return value;
}

std::optional<uint64_t> parseWindowID(const std::string& text) {
    std::optional<uint64_t> id = parseUnsigned(text, kLargestWindowID, true);
    // 0 is refused because a WindowID of 0 stands for the root window.
    if (!id || *id == 0) return std::nullopt;
    return id;
}

// Records the mode an option asks for; two different modes on one command line are an error.
void chooseMode(LinuxLaunch& launch, std::optional<LinuxMode>& chosen, LinuxMode mode,
                const std::string& option) {
    // Asking for the same mode twice passes, so --root and --window-id, both Embedded, do not
    // clash here.
    if (chosen && *chosen != mode) {
        launch.Error = "--" + option + " cannot be combined with another mode";
        return;
    }
    chosen = mode;
}

// What an option's value must be, for the message when it is not.
std::string expectedValue(const SettingsOption& o) {
    const SettingsValue& byDefault = optionField(o).Default;
    if (!o.Choices.empty()) return optionValueForm(o);
    if (std::holds_alternative<std::string>(byDefault)) return o.Value;
    if (std::holds_alternative<double>(byDefault)) return "a number";
    return "a whole number";
}

// Whether a text keeps its value through the field's limit; a number always does.
bool textIsKept(const SettingsField& field, const SettingsValue& value) {
    if (!std::holds_alternative<std::string>(value)) return true;
    // Puts the text into a copy of the default settings, clamps that and compares. A difference
    // means the limit would have altered the text; the caller then refuses it, whereas a number
    // out of range is left for the later clamping.
    Settings probe = defaultSettings();
    setFieldValue(field, value, probe);
    return fieldValue(field, clampSettings(probe)) == value;
}

// Reads the settings option called name at args[i], and its value after it; false when no
// settings option has that name. A bool's option takes no value: --NAME turns it on, --no-NAME off.
bool readSettingsOption(const std::string& name, const std::vector<std::string>& args, size_t& i,
                        LinuxLaunch& launch) {
    // "no-hand" looks up "hand" and stores false. The prefix is always taken off, so an option
    // whose own name began with "no-" would not be found.
    const bool negated = name.compare(0, 3, "no-") == 0;
    const SettingsOption* o = settingsOptionNamed(negated ? name.substr(3) : name);
    if (!o) return false;
    const SettingsField& field = optionField(*o);
    const bool isBool = std::holds_alternative<bool>(field.Default);
    // Turning off an option that is not a bool, such as --no-fps, counts as an unknown argument.
    if (negated && !isBool) return false;
    if (isBool) {
        launch.Overrides.push_back({field.Key, SettingsValue{!negated}});
        return true;
    }
    // From here on the name is known, so the result is true even when the value is missing or bad;
    // the failure travels in launch.Error. Returning false would make the caller report an unknown
    // argument instead.
    if (i + 1 >= args.size()) {
        launch.Error = "--" + name + " needs " + expectedValue(*o);
        return true;
    }
    // Moves the caller's index onto the value, so its loop does not read the value as the next
    // option.
    const std::string& text = args[++i];
    std::optional<SettingsValue> value = readOptionValue(*o, text);
    if (!value) {
        launch.Error = "--" + name + " needs " + expectedValue(*o) + ", not \"" + text + "\"";
        return true;
    }
    if (!textIsKept(field, *value)) {
        // Only a text gets here. Its field's Highest must hold the greatest length as an int64_t,
        // or std::get throws.
        launch.Error = "--" + name + " takes at most " +
                       std::to_string(std::get<int64_t>(field.Highest)) +
                       " characters and no control characters";
        return true;
    }
    launch.Overrides.push_back({field.Key, *value});
    return true;
}

// An option's lines of the usage: its form from the third column, the description and then its
// limits, kept whole, from kUsageColumn in lines of at most kUsageWidth; a form too long for its
// column has a line of its own.
std::string usageEntry(const std::string& form, const std::string& description,
                       const std::string& limits) {
    std::string done;
    std::string line = "  " + form;
    // At least one space must remain before the description: a form of 17 characters makes 19 with
    // its indent and fits, one of 18 makes 20 and gets its own line.
    if (line.size() >= kUsageColumn) {
        done = line + '\n';
        line.clear();
    }
    // Pads a short form to the description's column, or makes a blank indent when the form has its
    // own line.
    line.resize(kUsageColumn, ' ');
    bool lineHasWords = false;
    std::istringstream split(description);
    std::vector<std::string> words;
    for (std::string word; split >> word;)
        words.push_back(word);
    // The limits join the list as a single word, spaces included, so the wrapping cannot split
    // them.
    words.push_back("(" + limits + ")");
    for (const std::string& word : words) {
        // The 1 is the space before the word, and a line of exactly 80 characters still fits. The
        // first word on a line is placed whatever its length, so a very long one runs over the
        // width and leaves no blank line before it.
        if (lineHasWords && line.size() + 1 + word.size() > kUsageWidth) {
            done += line + '\n';
            line.assign(kUsageColumn, ' ');
            lineHasWords = false;
        }
        if (lineHasWords) line += ' ';
        line += word;
        lineHasWords = true;
    }
    return done + line + '\n';
}

// "--fps N", "--detail low|medium|high", "--hand, --no-hand".
std::string settingsOptionForm(const SettingsOption& o) {
    const std::string value = optionValueForm(o);
    // An empty value form marks an option without a value, which is shown as its on and off pair.
    if (value.empty()) return std::string("--") + o.Name + ", --no-" + o.Name;
    return std::string("--") + o.Name + " " + value;
}

}  // namespace

Settings withSettingsOverrides(Settings stored, const std::vector<SettingsOverride>& overrides) {
    bool pathGiven = false;
    bool sourceGiven = false;
    for (const SettingsOverride& o : overrides) {
        const SettingsField* f = settingsFieldForKey(o.Key);
        // A key that no field has is skipped, and the other overrides still apply.
        if (!f) continue;
        setFieldValue(*f, o.Value, stored);
        pathGiven = pathGiven || f->Member == SettingsMember{&Settings::GamesPath};
        sourceGiven = sourceGiven || f->Member == SettingsMember{&Settings::GameSource};
    }
    // Clamped once, after all overrides are in, so that the test below sees the path as it will be
    // used.
    Settings s = clampSettings(stored);
    // With Famous stored and only a path given, the source becomes Mine. If the command line also
    // names a source, even Famous, that choice stands; an empty path changes nothing.
    if (pathGiven && !sourceGiven && !s.GamesPath.empty() && s.GameSource == GameSource::Famous)
        s.GameSource = GameSource::Mine;
    return s;
}

bool parseFrameSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "1280x720" gives 1280 and 720. In "10x20x30" the second part is
    // "20x30", which parseUnsigned refuses.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    std::optional<uint64_t> w = parseUnsigned(text.substr(0, x), kLargestFrameSide, false);
    std::optional<uint64_t> h = parseUnsigned(text.substr(x + 1), kLargestFrameSide, false);
    if (!w || !h) return false;
    if (*w < kSmallestFrameSide || *h < kSmallestFrameSide) return false;
    // Written only after both sides pass, so a refused text leaves the caller's size as it was.
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

bool parseSceneTimes(const std::string& text, std::vector<double>& times) {
    std::vector<double> parsed;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        // For the last item comma is npos, and substr cuts the oversized count at the end of the
        // text.
        const std::string item = text.substr(start, comma - start);
        // Refuses an empty text as well as "1,,2" and "1,".
        if (item.empty()) return false;
        char* end = nullptr;
        const double t = std::strtod(item.c_str(), &end);
        // The end pointer catches trailing characters, as in "2s". NaN needs the isfinite test,
        // since it would pass both range comparisons. strtod skips leading white space, so "1, 2"
        // in one argument is accepted.
        if (end != item.c_str() + item.size() || !std::isfinite(t) || t < 0 ||
            t > kLatestRenderTime) {
            return false;
        }
        parsed.push_back(t);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // The caller's list is replaced as a whole, and only when every item is good.
    times = parsed;
    return true;
}

LinuxLaunch parseLinuxArgs(const std::vector<std::string>& args, const char* xscreensaverWindow) {
    LinuxLaunch launch;
    std::optional<LinuxMode> chosen;
    bool root = false;
    bool sizeGiven = false;
    for (size_t i = 0; i < args.size() && launch.Error.empty(); ++i) {
        const std::string name = optionName(args[i]);
        // Each option that takes a value must test this before it moves i on, or it would read
        // past the end of args.
        const bool hasValue = i + 1 < args.size();
        if (name == "help" || name == "h") {
            chooseMode(launch, chosen, LinuxMode::Help, name);
        } else if (name == "version") {
            chooseMode(launch, chosen, LinuxMode::Version, name);
        } else if (name == "add-to-xscreensaver") {
            chooseMode(launch, chosen, LinuxMode::AddToXScreenSaver, name);
        } else if (name == "window") {
            chooseMode(launch, chosen, LinuxMode::Window, name);
        } else if (name == "root") {
            chooseMode(launch, chosen, LinuxMode::Embedded, name);
            root = true;
        } else if (name == "window-id") {
            chooseMode(launch, chosen, LinuxMode::Embedded, name);
            std::optional<uint64_t> id = hasValue ? parseWindowID(args[++i]) : std::nullopt;
            if (!id) launch.Error = "--window-id needs a window id (decimal or 0x hexadecimal)";
            if (id) launch.WindowID = *id;
        } else if (name == "print-settings") {
            chooseMode(launch, chosen, LinuxMode::PrintSettings, name);
        } else if (name == "check-games") {
            chooseMode(launch, chosen, LinuxMode::CheckGames, name);
            // An empty argument counts as a missing path, as it does for --render.
            if (hasValue && !args[i + 1].empty()) {
                launch.GamesPath = args[++i];
            } else {
                launch.Error = "--check-games needs a PGN file or a folder";
            }
        } else if (name == "render") {
            chooseMode(launch, chosen, LinuxMode::Render, name);
            if (hasValue && !args[i + 1].empty()) {
                launch.OutDir = args[++i];
            } else {
                launch.Error = "--render needs an output folder";
            }
        } else if (name == "size") {
            sizeGiven = hasValue && parseFrameSize(args[++i], launch.Width, launch.Height);
            if (!sizeGiven) launch.Error = "--size needs WIDTHxHEIGHT, each 2 to 8192";
        } else if (name == "at") {
            if (!hasValue || !parseSceneTimes(args[++i], launch.Times)) {
                launch.Error = "--at needs seconds from 0 to 3600, separated by commas";
            }
        } else if (name == "seed") {
            std::optional<uint64_t> seed =
                hasValue ? parseUnsigned(args[++i], UINT64_MAX, true) : std::nullopt;
            if (!seed) launch.Error = "--seed needs a whole number";
            // 0 is a valid seed, so a separate flag has to tell whether one was given.
            launch.Seeded = seed.has_value();
            launch.Seed = seed.value_or(0);
        } else if (!readSettingsOption(name, args, i, launch)) {
            // readSettingsOption moves i only after it has recognised the name, so args[i] is
            // still the unknown argument.
            launch.Error = "unknown argument: " + args[i];
        }
    }
    // Leaves before the checks below, which could replace the first error with a less useful one.
    if (!launch.Error.empty()) return launch;

    // A mode option outranks XSCREENSAVER_WINDOW: --window opens its own window even when the
    // variable is set.
    if (chosen) {
        launch.Mode = *chosen;
    } else if (xscreensaverWindow && *xscreensaverWindow) {
        launch.Mode = LinuxMode::Embedded;
        root = true;
    }
    // --window-id alone leaves root false, so the id it read is kept.
    if (launch.Mode == LinuxMode::Embedded && root) {
        // XScreenSaver names the window it wants drawn in; a bare --root means the real root.
        std::optional<uint64_t> id = xscreensaverWindow && *xscreensaverWindow
                                         ? parseWindowID(xscreensaverWindow)
                                         : std::nullopt;
        // A variable that is set but unreadable, or 0, is an error and does not fall back to the
        // root window.
        if (xscreensaverWindow && *xscreensaverWindow && !id) {
            launch.Error = "XSCREENSAVER_WINDOW does not hold a window id";
            return launch;
        }
        launch.WindowID = id.value_or(0);
    }
    // An empty list means --at was not given, because parseSceneTimes never accepts a text without
    // a time.
    if (launch.Mode == LinuxMode::Render && launch.Times.empty()) {
        launch.Error = "--render needs --at SECONDS[,SECONDS...]";
    } else if (launch.Mode != LinuxMode::Render && !launch.Times.empty()) {
        launch.Error = "--at belongs to --render";
    } else if (sizeGiven && launch.Mode != LinuxMode::Render && launch.Mode != LinuxMode::Window) {
        launch.Error = "--size belongs to --render and --window";
    }
    // Other modes keep the 0 by 0 they started with.
    if (!sizeGiven && (launch.Mode == LinuxMode::Render || launch.Mode == LinuxMode::Window)) {
        launch.Width = kDefaultWindowWidth;
        launch.Height = kDefaultWindowHeight;
    }
    return launch;
}

std::string linuxUsage() {
    // This part is written by hand: a new option in parseLinuxArgs needs its line here, and the
    // sizes and times quoted must follow the constants.
    std::string usage =
        "usage: vantrel [--window [--size WxH] | --window-id ID | --root] [SETTINGS]\n"
        "       vantrel --render OUT_DIR --at SECONDS[,SECONDS...] [--size WxH] [SETTINGS]\n"
        "       vantrel --print-settings [SETTINGS]\n"
        "       vantrel --check-games PATH\n"
        "       vantrel --add-to-xscreensaver | --help | --version\n"
        "options (one or two leading dashes):\n"
        "  (none)            full screen on the default screen; a key, a click or moving\n"
        "                    the mouse ends it (in XSCREENSAVER_WINDOW when that is set)\n"
        "  --window          in a resizable window of its own (default 1280x720)\n"
        "  --window-id ID    inside the window ID (decimal or 0x hexadecimal)\n"
        "  --root            inside XSCREENSAVER_WINDOW, or the root window without it\n"
        "  --render OUT_DIR  frames at the scene times of --at to PNG files, no display\n"
        "  --size WxH        the window's or the frames' size (default 1280x720)\n"
        "  --at S[,S...]     scene seconds of the frames to render (0 to 3600)\n"
        "  --seed N          seed the order of the games (reproducible runs)\n"
        "  --print-settings  print the settings in effect as JSON\n"
        "  --check-games PATH\n"
        "                    read the games of a PGN file, or of the .pgn files in a\n"
        "                    folder, and list each with its moves or why it is skipped\n"
        "  --add-to-xscreensaver\n"
        "                    add vantrel to the display modes listed in ~/.xscreensaver\n"
        "  --help, --version this text; the program's version\n"
        "SETTINGS, each over the settings file (a number outside its range is brought in):\n";
    // Settings options are listed from their table, so a new one appears without a change here.
    for (const SettingsOption& o : settingsOptions())
        usage += usageEntry(settingsOptionForm(o), o.Help, optionLimitsText(o));
    usage +=
        "settings file: $XDG_CONFIG_HOME/vantrel/settings.json (~/.config/vantrel/settings.json)\n";
    return usage;
}
