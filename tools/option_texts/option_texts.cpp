// option_texts: writes the settings options (settings/settings_options.cpp) into the two files
// that show them outside the program, so that their names, ranges and defaults are the program's
// own and their labels those of the settings window's rows (settings_dialog/settings_rows.cpp): the
// controls of XScreenSaver's description of the display mode (resources/xscreensaver/vantrel.xml)
// and the option list of the manual page (resources/debian/vantrel.6). Each file keeps its own
// prose; only the lines between its two marker lines are written.
//
//   option_texts FILE...          rewrites the marked lines of each file (.xml or .6)
//   option_texts --check FILE...  exits 1 unless each file already holds what it would write
//
// Run from the repository root after changing the options table, the field table or the rows:
//   build/linux/tools/option_texts/option_texts resources/xscreensaver/vantrel.xml
//       resources/debian/vantrel.6
#include <cctype>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "settings/settings_options.h"
#include "settings_dialog/settings_rows.h"

namespace {

// The lines that open and close the written part of each kind of file.
struct Markers {
    const char* Begin;
    const char* End;
};
constexpr Markers kXmlMarkers = {
    "  <!-- Written by tools/option_texts from the settings options table; do not edit. -->",
    "  <!-- End of the written controls. -->"};
constexpr Markers kManualMarkers = {
    ".\\\" Written by tools/option_texts from the settings options table; do not edit.",
    ".\\\" End of the written options."};

constexpr size_t kColumns = 3;  // of XScreenSaver's settings window
// A whole-number range at most this wide is a spin button in XScreenSaver's window, not a slider.
constexpr int64_t kWidestSpinRange = 10;

bool isBool(const SettingsOption& o) {
    return std::holds_alternative<bool>(optionField(o).Default);
}

// The settings window's row of the option's field, whose texts the controls share. Every option
// has one (SettingsOptions.NameTheFieldsTheSettingsWindowEdits).
const SettingsRow& windowRow(const SettingsOption& o) {
    return *settingsRowFor(o.Member);
}

// ---------------------------------------------------------------------------------------------
// XScreenSaver's description

std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// name="value", with a space before it.
std::string attribute(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + xmlEscaped(value) + "\"";
}

// A number as the control's range and default. XScreenSaver makes a slider fractional only when
// its numbers are written with a decimal point, so a double field's always has one.
std::string xmlNumber(const SettingsOption& o, const SettingsValue& v) {
    std::string text = optionValueText(o, v);
    if (std::holds_alternative<double>(v) && text.find('.') == std::string::npos) text += ".0";
    return text;
}

// A check box: a field that is off by default is switched on by --NAME, one that is on by
// default is switched off by --no-NAME; XScreenSaver writes the option only away from the default.
std::string xmlCheckBox(const SettingsOption& o, const SettingsField& f) {
    const bool onByDefault = std::get<bool>(f.Default);
    return "<boolean" + attribute("id", f.Key) + attribute("_label", windowRow(o).Label) +
           (onByDefault ? attribute("arg-unset", std::string("--no-") + o.Name)
                        : attribute("arg-set", std::string("--") + o.Name)) +
           "/>\n";
}

// A menu: XScreenSaver shows no title beside it, so each item says what it chooses as the
// window does, "Initial view: White"; the default's item carries no option, as XScreenSaver
// expects.
std::string xmlMenu(const SettingsOption& o, const SettingsField& f, const std::string& indent) {
    const SettingsRow& row = windowRow(o);
    std::string text = "<select" + attribute("id", f.Key) + ">\n";
    const int64_t byDefault = std::get<int64_t>(f.Default);
    for (size_t i = 0; i < o.Choices.size(); ++i) {
        const std::string item = i < row.Choices.size() ? row.Choices[i] : o.Choices[i];
        text += indent + " <option" + attribute("id", o.Choices[i]) +
                attribute("_label", std::string(row.Label) + ": " + item);
        if (static_cast<int64_t>(i) != byDefault) {
            text += attribute("arg-set", std::string("--") + o.Name + " " + o.Choices[i]);
        }
        text += "/>\n";
    }
    return text + indent + "</select>\n";
}

// A slider with words at its ends, or a spin button for a short whole-number range; three lines:
// what it is, what it says, its numbers.
std::string xmlNumberControl(const SettingsOption& o, const SettingsField& f,
                             const std::string& indent) {
    const bool spin =
        std::holds_alternative<int64_t>(f.Default) &&
        std::get<int64_t>(f.Highest) - std::get<int64_t>(f.Lowest) <= kWidestSpinRange;
    const std::string more = "\n" + indent + "       ";  // under the first attribute
    std::string text = "<number" + attribute("id", f.Key) +
                       attribute("type", spin ? "spinbutton" : "slider") +
                       attribute("arg", std::string("--") + o.Name + " %");
    text += more + attribute("_label", windowRow(o).Label);
    if (!spin) text += attribute("_low-label", o.LowLabel) + attribute("_high-label", o.HighLabel);
    text += more + attribute("low", xmlNumber(o, f.Lowest)) +
            attribute("high", xmlNumber(o, f.Highest)) +
            attribute("default", xmlNumber(o, f.Default)) + "/>\n";
    return text;
}

// A file chooser with a text field beside it, for a path; XScreenSaver writes the option only
// when the field is not empty.
std::string xmlFileControl(const SettingsOption& o, const SettingsField& f) {
    return "<file" + attribute("id", f.Key) + attribute("_label", windowRow(o).Label) +
           attribute("arg", std::string("--") + o.Name + " %") + "/>\n";
}

std::string xmlControl(const SettingsOption& o, const std::string& indent) {
    const SettingsField& f = optionField(o);
    if (isBool(o)) return indent + xmlCheckBox(o, f);
    if (std::holds_alternative<std::string>(f.Default)) return indent + xmlFileControl(o, f);
    if (!o.Choices.empty()) return indent + xmlMenu(o, f, indent);
    return indent + xmlNumberControl(o, f, indent);
}

// Three columns of a third of the table each, so that the window stays low enough for a small
// screen: the camera and the pace of play; the captured pieces, the hand and the pieces' look;
// their lines and detail, the frame rate and the light.
std::string xmlControls() {
    const std::vector<SettingsOption>& options = settingsOptions();
    const size_t perColumn = (options.size() + kColumns - 1) / kColumns;
    std::string text = "  <hgroup>\n";
    for (size_t i = 0; i < options.size(); ++i) {
        if (i % perColumn == 0)
            text += (i == 0 ? "" : "   </vgroup>\n") + std::string("   <vgroup>\n");
        text += xmlControl(options[i], "    ");
    }
    return text + "   </vgroup>\n  </hgroup>\n";
}

// ---------------------------------------------------------------------------------------------
// The manual page

// Hyphens in option names and minus signs in numbers, as roff wants them.
std::string roffDashes(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '-') out += '\\';
        out += c;
    }
    return out;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The tagged paragraph's tag: "--fps N", "--hand, --no-hand", "--detail low | medium | high".
std::string manualTag(const SettingsOption& o) {
    const std::string name = roffDashes(std::string("--") + o.Name);
    if (isBool(o)) return ".BR " + name + " \", \" " + roffDashes(std::string("--no-") + o.Name);
    if (o.Choices.empty()) return ".BI " + name + " \" " + o.Value + "\"";
    std::string tag = ".BR " + quoted(name + " " + roffDashes(o.Choices[0]));
    for (size_t i = 1; i < o.Choices.size(); ++i)
        tag += " \" | \" " + quoted(roffDashes(o.Choices[i]));
    return tag;
}

std::string manualEntries() {
    std::string text;
    for (const SettingsOption& o : settingsOptions()) {
        std::string help = o.Help;
        help[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(help[0])));
        text +=
            ".TP\n" + manualTag(o) + "\n" + help + " (" + roffDashes(optionLimitsText(o)) + ").\n";
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// Files

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The file's text with the lines between its markers written anew; nullopt when the file is of
// neither kind or lacks a marker.
std::optional<std::string> writtenText(const std::string& path, const std::string& text) {
    Markers markers{};
    std::string body;
    if (endsWith(path, ".xml")) {
        markers = kXmlMarkers;
        body = xmlControls();
    } else if (endsWith(path, ".6")) {
        markers = kManualMarkers;
        body = manualEntries();
    } else {
        return std::nullopt;
    }
    const std::string begin = std::string(markers.Begin) + "\n";
    const std::string end = std::string(markers.End) + "\n";
    const size_t from = text.find(begin);
    const size_t to = from == std::string::npos ? from : text.find(end, from);
    if (to == std::string::npos) return std::nullopt;
    return text.substr(0, from + begin.size()) + body + text.substr(to);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool check = !args.empty() && args[0] == "--check";
    if (check) args.erase(args.begin());
    if (args.empty()) {
        std::fprintf(stderr, "usage: option_texts [--check] FILE.xml|FILE.6...\n");
        return 2;
    }
    int failures = 0;
    for (const std::string& path : args) {
        const std::string text = readFile(path);
        const std::optional<std::string> written = writtenText(path, text);
        if (!written) {
            std::fprintf(stderr, "option_texts: %s is not a .xml or .6 file with both markers\n",
                         path.c_str());
            ++failures;
        } else if (check && *written != text) {
            std::fprintf(stderr,
                         "option_texts: %s is not what the options table gives; run "
                         "option_texts on it\n",
                         path.c_str());
            ++failures;
        } else if (!check && *written != text && !writeFile(path, *written)) {
            std::fprintf(stderr, "option_texts: cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
