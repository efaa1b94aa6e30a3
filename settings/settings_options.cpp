/*
 * Gives settings short option names, help and value words, and converts their values from and to
 * text. Each option points at a member of Settings, and optionField uses that to find its row in
 * the field table, where the default tells the value's type and the limit tells an enumeration or
 * a range. readOptionValue turns a text into a value and optionValueText turns a value into a
 * text, while optionValueForm and optionLimitsText describe what an option takes. Nothing here
 * clamps or stores a value: a number outside its range is passed on as read.
 */
#include "settings/settings_options.h"

#include <charconv>
#include <utility>

#include "settings/number_text.h"

namespace {

// A number: the words at its slider's ends.
SettingsOption number(const char* name, SettingsMember m, const char* help, const char* value,
                      const char* low, const char* high) {
    // The members are filled by position, so this list and those of the helpers below must follow
    // the order in SettingsOption. The last one is Choices, which oneOf alone fills.
    return {name, m, help, value, low, high, {}};
}

// An on/off setting, which needs no end words and no choices.
SettingsOption toggle(const char* name, SettingsMember m, const char* help) {
    return {name, m, help, "", "", "", {}};
}

// A text: its placeholder in the usage ("PATH").
SettingsOption text(const char* name, SettingsMember m, const char* help, const char* value) {
    return {name, m, help, value, "", "", {}};
}

// An enumeration: each value's word, in the order of the values.
SettingsOption oneOf(const char* name, SettingsMember m, const char* help,
                     std::vector<const char*> words) {
    return {name, m, help, "", "", "", std::move(words)};
}

// The settings window's fields, grouped as a viewer looks for them: the camera, the pace of play,
// the captured pieces, the hand, how the pieces are drawn and lit, the display, then which games
// play.
std::vector<SettingsOption> optionTable() {
    // A word's place in its list is the integer stored for it: for "view", "white-black" is 0 and
    // "white" is 2. Reordering words, or adding one anywhere but at the end, would change what
    // they mean for stored settings. Each member named here also needs a row in the field table,
    // or optionField has nothing to return.
    return {
        number("orbit-speed", &Settings::OrbitSpeed, "camera orbit speed; 0 holds it still", "X",
               "Still", "Fast"),
        number("distance", &Settings::CameraDistance, "distance from the board's centre", "SQUARES",
               "Near", "Far"),
        number("tilt", &Settings::CameraTiltDeg, "added to the camera's height angle", "DEGREES",
               "Lower", "Higher"),
        oneOf("view", &Settings::InitialView, "the side the camera starts from",
              {"white-black", "black-white", "white", "black"}),
        oneOf("gap-mode", &Settings::MoveGapMode, "a fixed or a random pause before each move",
              {"fixed", "random"}),
        number("gap", &Settings::MoveGapSec, "the fixed pause before each move", "SECONDS", "Short",
               "Long"),
        number("gap-min", &Settings::MoveGapMinSec, "the shortest random pause", "SECONDS", "Short",
               "Long"),
        number("gap-max", &Settings::MoveGapMaxSec,
               "the longest random pause, at least the shortest", "SECONDS", "Short", "Long"),
        toggle("captured", &Settings::DisplayCapturedPieces,
               "captured pieces in rows beside the board"),
        number("captured-scale", &Settings::CapturedPieceScale,
               "size of the captured pieces, percent", "PERCENT", "Small", "Large"),
        toggle("hand", &Settings::ShowMovingHand, "a hand carries each moving piece"),
        number("hand-opacity", &Settings::HandOpacity, "opacity of the hand, percent", "PERCENT",
               "Clear", "Solid"),
        oneOf("render-mode", &Settings::RenderMode, "how the pieces are drawn",
              {"wireframe", "solid", "solid-wireframe"}),
        oneOf("shading", &Settings::ShadingStyle, "flat facets or smoothed normals",
              {"faceted", "smoothed"}),
        number("smoothing", &Settings::SmoothingAmount, "blend of smoothed shading, percent",
               "PERCENT", "None", "Full"),
        number("wire-opacity", &Settings::WireOverlayOpacity, "wire overlay opacity, percent",
               "PERCENT", "Faint", "Strong"),
        number("wire-width", &Settings::WireframeThickness, "width of the wireframe lines, pixels",
               "N", "Thin", "Thick"),
        oneOf("detail", &Settings::PolygonDetail, "how finely the pieces are built",
              {"low", "medium", "high"}),
        number("fps", &Settings::FPS, "frame-rate limit, frames per second", "N", "Low", "High"),
        number("light", &Settings::LightStrength, "strength of the light", "X", "Dim", "Bright"),
        number("ambient", &Settings::AmbientLight, "light that falls from everywhere", "X", "Dark",
               "Bright"),
        number("contrast", &Settings::ShadingContrast, "less ambient and more direct light", "X",
               "Soft", "Hard"),
        number("specular", &Settings::SpecularStrength, "strength of the shiny highlights", "X",
               "None", "Strong"),
        toggle("moving-light", &Settings::MovingLight, "the light slowly circles the board"),
        oneOf("smooth-edges", &Settings::SmoothEdges,
              "multisampled edges; auto is 4x, or off where OpenGL draws in software",
              {"auto", "off", "2x", "4x", "8x"}),
        oneOf("game-source", &Settings::GameSource,
              "the famous games, your own (a file or folder given with the games option), or both",
              {"famous", "mine", "both"}),
        text("games", &Settings::GamesPath,
             "your games: a PGN file, or a folder of .pgn files; alone it plays them", "PATH"),
    };
}

// A whole decimal number with an optional '-'; nullopt on anything else and on overflow.
std::optional<int64_t> readWholeNumber(std::string_view text) {
    if (text.empty() || text[0] == '+') return std::nullopt;
    int64_t value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "30fps" stops at the 'f' and is refused. White space
    // before it fails as well, since from_chars skips none.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Enumerations and plain integers are both held as int64_t, so the type cannot tell them apart and
// the field's limit has to.
bool isEnumeration(const SettingsOption& o) {
    return optionField(o).Limit == SettingsLimit::Enumeration;
}

}  // namespace

const std::vector<SettingsOption>& settingsOptions() {
    // Built at the first call and never changed afterwards, so pointers and references to its
    // options stay good for the rest of the run.
    static const std::vector<SettingsOption> options = optionTable();
    return options;
}

// Names must match exactly, letter case included. They are listed without leading dashes, so a
// caller has to strip those first. An unknown name gives nullptr.
const SettingsOption* settingsOptionNamed(std::string_view name) {
    for (const SettingsOption& o : settingsOptions()) {
        if (name == o.Name) return &o;
    }
    return nullptr;
}

// Joins the tables by member pointer, not by name, so an option's name and its JSON key can change
// independently.
const SettingsField& optionField(const SettingsOption& o) {
    // Every option names a member of the field table, so the lookup always finds a row.
    return *settingsFieldFor(o.Member);
}

bool fieldWithoutOption(const SettingsMember& m) {
    // Comparing the variants checks both the member's type and which member it is. A false result
    // does not promise an option, as the field table has more rows than the option table.
    return m == SettingsMember{&Settings::ShowOnEveryMonitor};
}

std::optional<SettingsValue> readOptionValue(const SettingsOption& o, std::string_view text) {
    // Used for its type alone; the default is never returned in place of a text that cannot be
    // read.
    const SettingsValue& byDefault = optionField(o).Default;
    // A text is taken as it stands, so its length and characters are left to clampSettings.
    if (std::holds_alternative<std::string>(byDefault)) return SettingsValue{std::string(text)};
    if (std::holds_alternative<double>(byDefault)) {
        std::optional<double> v = readDecimalDouble(text);
        if (v) return SettingsValue{*v};
    } else if (isEnumeration(o)) {
        // Must come before the plain integer branch, which would otherwise accept digits. Here
        // only the exact words count: for "detail", "medium" gives 1, while "1" gives nullopt.
        for (size_t i = 0; i < o.Choices.size(); ++i) {
            if (text == o.Choices[i]) return SettingsValue{static_cast<int64_t>(i)};
        }
    } else if (std::holds_alternative<int64_t>(byDefault)) {
        std::optional<int64_t> v = readWholeNumber(text);
        if (v) return SettingsValue{*v};
    }
    // Unreadable texts end here, and so does any text for a bool, which has no branch above; a
    // caller must deal with toggles itself.
    return std::nullopt;
}

std::string optionValueText(const SettingsOption& o, const SettingsValue& v) {
    if (const std::string* text = std::get_if<std::string>(&v)) return *text;
    if (const double* d = std::get_if<double>(&v)) return formatPlainDecimal(*d);
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "on" : "off";
    // The other three types have been ruled out, so this get cannot throw.
    const int64_t i = std::get<int64_t>(v);
    // An integer outside the list of words is printed in digits below, so even an unclamped value
    // can be shown; readOptionValue would not read those digits back for an enumeration.
    if (isEnumeration(o) && i >= 0 && static_cast<size_t>(i) < o.Choices.size()) {
        return o.Choices[static_cast<size_t>(i)];
    }
    return std::to_string(i);
}

std::string optionValueForm(const SettingsOption& o) {
    // The other kinds return the placeholder given in the option table, such as "SECONDS" for
    // "gap".
    if (!isEnumeration(o)) return o.Value;
    std::string words;
    for (const char* word : o.Choices) {
        // The bar goes before each word but the first, so "detail" gives low|medium|high.
        if (!words.empty()) words += '|';
        words += word;
    }
    return words;
}

std::string optionLimitsText(const SettingsOption& o) {
    const SettingsField& f = optionField(o);
    const std::string byDefault = optionValueText(o, f.Default);
    // A text field whose default is empty would leave nothing after "default", so "none" is
    // printed instead.
    std::string text = "default " + (byDefault.empty() ? std::string("none") : byDefault);
    if (f.Limit != SettingsLimit::Range) return text;
    // An integer field running from 1 to 10 with default 5 gives "1 to 10, default 5". Lowest and
    // Highest are read for ranges alone; elsewhere they may carry no lower and upper end.
    return optionValueText(o, f.Lowest) + " to " + optionValueText(o, f.Highest) + ", " + text;
}
