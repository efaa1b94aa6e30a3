#include "shell/xscreensaver_list.h"

#include <optional>
#include <string_view>
#include <vector>

namespace {

// The file is X resources: "name: value" lines, "!" or "#" comment lines, and a value that goes
// on over the next line when its line ends in an unescaped backslash. Inside the programs value
// the escape "\n" ends an entry.
constexpr std::string_view kProgramsName = "programs";
constexpr std::string_view kEntryEnd = "\\n";
constexpr std::string_view kProgramName = "vantrel";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The line without the carriage return of a file written with CR LF line ends.
std::string_view withoutCR(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A line ending in an odd number of backslashes carries its value on to the next line.
bool continues(std::string_view line) {
    line = withoutCR(line);
    size_t backslashes = 0;
    while (backslashes < line.size() && line[line.size() - 1 - backslashes] == '\\')
        ++backslashes;
    return backslashes % 2 == 1;
}

// Where the value starts when the line sets the programs resource ("programs:", "*programs:",
// "xscreensaver.programs:"), otherwise npos.
size_t programsValueStart(std::string_view line) {
    size_t start = 0;
    while (start < line.size() && isBlank(line[start]))
        ++start;
    if (start == line.size() || line[start] == '!' || line[start] == '#') return std::string::npos;
    const size_t colon = line.find(':', start);
    if (colon == std::string_view::npos) return std::string::npos;
    std::string_view name = trimmed(line.substr(start, colon - start));
    const size_t separator = name.find_last_of(".*");
    if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
    return name == kProgramsName ? colon + 1 : std::string::npos;
}

// The value held by lines first..last, their joining backslashes removed.
std::string joinedValue(const std::vector<std::string>& lines, size_t first, size_t last,
                        size_t valueStart) {
    std::string value;
    for (size_t i = first; i <= last; ++i) {
        std::string_view part = withoutCR(lines[i]);
        if (i == first) part.remove_prefix(valueStart);
        if (continues(part)) part.remove_suffix(1);
        value += part;
    }
    return value;
}

// The entries of a programs value: "\n" ends one, a backslash keeps the character after it.
std::vector<std::string> splitEntries(std::string_view value) {
    std::vector<std::string> entries(1);
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            ++i;
            if (value[i] == 'n') {
                entries.emplace_back();
                continue;
            }
        }
        entries.back() += value[i];
    }
    return entries;
}

std::string_view firstWord(std::string_view text) {
    size_t end = 0;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    return text.substr(0, end);
}

struct EntryProgram {
    std::string_view Name;  // the program's file name, without its folder
    bool SwitchedOff = false;
};

// An entry is [-] [visual:] ["label"] command; the program is the command's first word.
EntryProgram entryProgram(std::string_view entry) {
    EntryProgram program;
    entry = trimmed(entry);
    if (!entry.empty() && entry.front() == '-') {
        program.SwitchedOff = true;
        entry = trimmed(entry.substr(1));
    }
    const std::string_view word = firstWord(entry);
    const size_t colon = word.find(':');
    if (colon != std::string_view::npos && word.find('/') == std::string_view::npos) {
        entry = trimmed(entry.substr(colon + 1));
    }
    if (!entry.empty() && entry.front() == '"') {
        const size_t close = entry.find('"', 1);
        entry =
            close == std::string_view::npos ? std::string_view() : trimmed(entry.substr(close + 1));
    }
    std::string_view path = firstWord(entry);
    const size_t slash = path.rfind('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    program.Name = path;
    return program;
}

// Whether the value's entries so far end with a finished one, so a new entry can follow.
bool endsWithFinishedEntry(std::string_view value) {
    return trimmed(splitEntries(value).back()).empty();
}

// Puts text before the line's carriage return, if it has one, else at its end.
void insertBeforeLineEnd(std::string& line, const std::string& text) {
    const size_t at = !line.empty() && line.back() == '\r' ? line.size() - 1 : line.size();
    line.insert(at, text);
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines, bool finalNewline) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || finalNewline) text += '\n';
    }
    return text;
}

// The lines that hold the programs resource and where its value starts on the first of them.
struct ProgramsList {
    size_t First = 0;
    size_t Last = 0;
    size_t ValueStart = 0;
};

// A resource set twice takes its last setting, so that is the list in force.
std::optional<ProgramsList> findProgramsList(const std::vector<std::string>& lines) {
    std::optional<ProgramsList> found;
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t first = i;
        while (continues(lines[i]) && i + 1 < lines.size())
            ++i;
        const size_t start = programsValueStart(withoutCR(lines[first]));
        if (start != std::string::npos) found = ProgramsList{first, i, start};
    }
    return found;
}

// Listed or ListedSwitchedOff when an entry of the value runs vantrel; nothing otherwise.
std::optional<DisplayModeListing> vantrelListing(std::string_view value) {
    std::optional<DisplayModeListing> listing;
    for (const std::string& entry : splitEntries(value)) {
        const EntryProgram program = entryProgram(entry);
        if (program.Name != kProgramName) continue;
        if (!program.SwitchedOff) return DisplayModeListing::Listed;
        listing = DisplayModeListing::ListedSwitchedOff;
    }
    return listing;
}

// XScreenSaver's settings program ends the list with a continued entry and a blank line; the
// new entry goes after the last continued line, continued in turn, so the blank line still ends
// the list. A list whose last line is not continued gains the continuation, and an unfinished
// last entry its end.
void appendVantrelEntry(std::vector<std::string>& lines, const ProgramsList& list) {
    const bool endsContinued =
        continues(lines[list.Last]) ||
        (list.Last > list.First && trimmed(withoutCR(lines[list.Last])).empty());
    const size_t after = endsContinued && !continues(lines[list.Last]) ? list.Last - 1 : list.Last;
    const bool finished =
        endsWithFinishedEntry(joinedValue(lines, list.First, after, list.ValueStart));
    std::string& line = lines[after];
    const std::string lineEnd = withoutCR(line).size() < line.size() ? "\r" : "";
    std::string entryLine = "  " + std::string(kVantrelDisplayMode) + " " + std::string(kEntryEnd);
    if (endsContinued) {
        // the entry end goes before the joining backslash
        if (!finished) line.insert(withoutCR(line).size() - 1, kEntryEnd);
        entryLine += "\\";
    } else {
        insertBeforeLineEnd(line, (finished ? "" : std::string(kEntryEnd)) + "\\");
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after) + 1, entryLine + lineEnd);
}

}  // namespace

DisplayModeEdit addVantrelDisplayMode(const std::string& preferences) {
    std::vector<std::string> lines = splitLines(preferences);
    DisplayModeEdit edit;
    const std::optional<ProgramsList> list = findProgramsList(lines);
    if (!list) return edit;
    const std::optional<DisplayModeListing> listing =
        vantrelListing(joinedValue(lines, list->First, list->Last, list->ValueStart));
    if (listing) {
        edit.Result = *listing;
        return edit;
    }
    appendVantrelEntry(lines, *list);
    edit.Result = DisplayModeListing::Added;
    edit.Text = joinLines(lines, !preferences.empty() && preferences.back() == '\n');
    return edit;
}
