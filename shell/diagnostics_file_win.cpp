// Diagnostic build only: writes what a run did to "VantrelDiagnostics.txt" beside the
// executable, so end-to-end tests can check settings, windows, OpenGL and frame pacing exactly.
// It also holds the scene still at the moments a test names in "VantrelHold.txt" beside the
// executable, so that a screenshot does not depend on how busy the machine is:
//   hold <id> <seconds>[,<seconds>...] [<extended regular expression>]
// followed later by lines "release". With an expression, the times count from the scene time of
// the frame whose game or phase line of the report first matches it once the request has been
// read (for a phase line, from the instant the phase began); without, from the scene's start.
// The scene stops at each time in turn, exactly: the frame drawn there reports
// "held <id> <k> <time>" (k counting from 1), and every frame draws that time until the file
// holds k "release" lines, another request, or is gone. The scene then goes on from where it
// stood. While a moment is awaited the scene advances at most one frame interval a frame, so a
// busy machine cannot make it leap over the moment. A test lane may also ask, through
// VANTREL_GL_DEPTH_BITS, for the smaller depth buffer of a plain OpenGL driver.
#include "shell/diagnostics.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "chess/game.h"
#include "settings/settings_json.h"
#include "shell/frame_loop.h"
#include "shell/shell_win.h"

namespace {

// Start-up moments on the wall clock, as Unix nanoseconds, so they compare with the process's
// creation time and with a clock read outside the process; each name once, when first reached.
struct StartupMoment {
    std::string Name;
    int64_t UnixNanos;
};

constexpr int64_t kFileTimeUnixEpoch = 116444736000000000;  // 1970 in 100 ns steps from 1601

int64_t unixNanos(FILETIME t) {
    const int64_t ticks = (static_cast<int64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    return (ticks - kFileTimeUnixEpoch) * 100;
}

int64_t unixNanosNow() {
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    return unixNanos(now);
}

// This executable's static initialisation, before WinMain: the first moment of our own code.
std::vector<StartupMoment> startupMoments = {{"runtime_started", unixNanosNow()}};
bool firstFramePresented = false;

void recordStartupMoment(std::string_view name, int64_t unixNanos) {
    for (const StartupMoment& m : startupMoments) {
        if (m.Name == name) return;
    }
    startupMoments.push_back({std::string(name), unixNanos});
}

std::vector<int64_t> startTimes;    // when each frame began: what the pacing decides
std::vector<int64_t> presentTimes;  // when its buffer swap returned: pacing plus the driver
int64_t targetInterval = 0;
size_t pacingWindowFirst = 0;  // the first frame of the current pacing window
bool cursorAway = false;       // beyond the movement threshold from the start position
int cursorCrossings = 0;
int lastPhase = -1;
int lastScriptIndex = -1;
std::string lastTitle;
int64_t runStartTime = 0;  // the run's start instant, monotonic nanoseconds
CursorPoint runStartCursor = {0, 0};
bool framesWereSeen = true;  // a run starts seen; only changes are reported

// A file of this name in the executable's folder.
std::wstring besideExecutable(const wchar_t* name) {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    size_t slash = p.find_last_of(L"\\/");
    return (slash == std::wstring::npos ? std::wstring() : p.substr(0, slash + 1)) + name;
}

std::wstring reportPath() {
    return besideExecutable(L"VantrelDiagnostics.txt");
}

void appendLine(const std::string& line, bool truncate = false) {
    FILE* f = _wfopen(reportPath().c_str(), truncate ? L"wb" : L"ab");
    if (!f) return;
    std::fputs(line.c_str(), f);
    std::fputc('\n', f);
    std::fclose(f);
}

int64_t percentile(std::vector<int64_t> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// How far each interval between consecutive times lies from the target interval.
std::vector<int64_t> intervalErrors(const std::vector<int64_t>& times) {
    std::vector<int64_t> errors;
    for (size_t i = 1; i < times.size(); ++i) {
        int64_t interval = times[i] - times[i - 1];
        errors.push_back(interval > targetInterval ? interval - targetInterval
                                                   : targetInterval - interval);
    }
    return errors;
}

// Every 30 s of frames, their count and median frame-start error: a long run shows whether its
// pacing holds or slowly degrades.
void reportPacingWindow() {
    constexpr int64_t kPacingWindowNanos = 30'000'000'000;
    const size_t last = startTimes.size() - 1;
    if (startTimes[last] - startTimes[pacingWindowFirst] < kPacingWindowNanos) return;
    const std::vector<int64_t> window(
        startTimes.begin() + static_cast<std::ptrdiff_t>(pacingWindowFirst), startTimes.end());
    appendLine("pacing_window " + std::to_string((startTimes[last] - runStartTime) / 1000000000) +
               " frames " + std::to_string(window.size() - 1) + " error_median_ns " +
               std::to_string(percentile(intervalErrors(window), 0.5)));
    pacingWindowFirst = last;
}

// Milliseconds since the run's start instant, which the mouse grace period counts from.
std::string millisSinceStart() {
    return std::to_string((nowNanos() - runStartTime) / 1000000);
}

// Whether the cursor is visible for this thread now, as Windows reports it.
const char* cursorState() {
    CURSORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetCursorInfo(&info)) return "unknown";
    return (info.flags & CURSOR_SHOWING) ? "shown" : "hidden";
}

// ---- Holding the scene still for a test (the request file's form is at the top) ----

struct HoldRequest {
    std::string Id;
    std::vector<double> Times;
    std::optional<std::regex> Trigger;  // none: the times count from the scene's start
    int Releases = 0;
};

struct SceneHold {
    std::optional<HoldRequest> Request;
    uint64_t FileStamp = 0;             // the request file's size and write time, as last read
    std::optional<double> TriggerTime;  // the scene time the request's times count from
    size_t Next = 0;                    // the request's next time to hold at
    bool Holding = false;
    double HeldAt = 0;
    bool HeldReported = false;
    double Behind = 0;  // how far the drawn scene lags the clock after the holds so far
    std::optional<double> LastDrawn;  // the scene time of the frame before
};

SceneHold hold;

uint64_t holdFileStamp(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    const uint64_t written = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                             data.ftLastWriteTime.dwLowDateTime;
    return written ^ (static_cast<uint64_t>(data.nFileSizeLow) << 1) ^ 1;
}

// The request the file holds; none for a missing or malformed file.
std::optional<HoldRequest> readHoldRequest(const std::wstring& path) {
    std::ifstream file(path.c_str());
    std::string line;
    if (!file || !std::getline(file, line)) return std::nullopt;
    std::istringstream words(line);
    std::string verb, times;
    HoldRequest request;
    if (!(words >> verb >> request.Id >> times) || verb != "hold") return std::nullopt;
    std::istringstream list(times);
    for (std::string t; std::getline(list, t, ',');) {
        char* end = nullptr;
        const double seconds = std::strtod(t.c_str(), &end);
        if (t.empty() || *end != '\0' || !(seconds >= 0)) return std::nullopt;
        request.Times.push_back(seconds);
    }
    std::string pattern;
    std::getline(words >> std::ws, pattern);
    if (!pattern.empty()) {
        try {
            request.Trigger = std::regex(pattern, std::regex::extended);
        } catch (const std::regex_error&) {
            return std::nullopt;
        }
    }
    while (std::getline(file, line)) {
        if (line.rfind("release", 0) == 0) ++request.Releases;
    }
    return request;
}

// One frame interval of the run, in seconds.
double frameStep() {
    return static_cast<double>(targetInterval > 0 ? targetInterval : frameIntervalNanos(60)) / 1e9;
}

// Lets the scene go on from the time it was held at.
void endHold(double clockTime) {
    if (!hold.Holding) return;
    hold.Holding = false;
    hold.Behind = clockTime - hold.HeldAt;
    ++hold.Next;
}

// Reads the request file again when it changed: a new request ends any hold and waits for its
// trigger, the same request may have been released further, and no file ends everything.
void refreshHoldRequest(double clockTime) {
    static const std::wstring path = besideExecutable(L"VantrelHold.txt");
    const uint64_t stamp = holdFileStamp(path);
    if (stamp == hold.FileStamp) return;
    hold.FileStamp = stamp;
    std::optional<HoldRequest> request = stamp ? readHoldRequest(path) : std::nullopt;
    if (request && hold.Request && request->Id == hold.Request->Id) {
        hold.Request->Releases = request->Releases;
        return;
    }
    endHold(clockTime);
    hold.Request = std::move(request);
    hold.Next = 0;
    hold.TriggerTime.reset();
    if (!hold.Request) return;
    appendLine("hold_armed " + hold.Request->Id);
    if (!hold.Request->Trigger) hold.TriggerTime = 0;
}

// A report line just written for a frame drawn at sceneTime: the trigger of the request?
void noteReportedMoment(const std::string& line, double sceneTime) {
    if (!hold.Request || hold.TriggerTime || !hold.Request->Trigger) return;
    if (std::regex_search(line, *hold.Request->Trigger)) hold.TriggerTime = sceneTime;
}

// Appends a game or phase line and lets the hold request see it.
void appendMoment(const std::string& line, double sceneTime) {
    appendLine(line);
    noteReportedMoment(line, sceneTime);
}

BOOL CALLBACK reportMonitor(HMONITOR, HDC, LPRECT rect, LPARAM) {
    appendLine("monitor " + std::to_string(rect->left) + " " + std::to_string(rect->top) + " " +
               std::to_string(rect->right) + " " + std::to_string(rect->bottom));
    return TRUE;
}

}  // namespace

void diagnoseStart(const Settings& s, std::string_view mode, uint64_t parent) {
    recordStartupMoment("main_reached", unixNanosNow());
    FILETIME created, exited, kernel, user;
    if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        startupMoments.insert(startupMoments.begin(), {"process_created", unixNanos(created)});
    targetInterval = frameIntervalNanos(s.FPS);
    startTimes.reserve(60 * 60 * 15);
    presentTimes.reserve(60 * 60 * 15);
    appendLine("mode " + std::string(mode) + " " + std::to_string(parent), true);
    appendLine("settings " + encodeSettingsJson(s).value_or("{}"));
}

void diagnoseStartupMoment(std::string_view name) {
    recordStartupMoment(name, unixNanosNow());
}

void diagnoseRunStart(int64_t startTime, CursorPoint startCursor) {
    runStartTime = startTime;
    runStartCursor = startCursor;
}

void diagnoseWindow(int width, int height, bool preview) {
    appendLine("window " + std::to_string(width) + " " + std::to_string(height) + " " +
               (preview ? "preview" : "fullscreen"));
    appendLine("window_ms " + millisSinceStart());
    appendLine("start_cursor " + std::to_string(runStartCursor.X) + " " +
               std::to_string(runStartCursor.Y));
    EnumDisplayMonitors(nullptr, nullptr, reportMonitor, 0);
}

void diagnoseGLContext() {
    const auto text = [](GLenum name) {
        const char* t = reinterpret_cast<const char*>(glGetString(name));
        return std::string(t ? t : "");
    };
    std::istringstream names(text(GL_EXTENSIONS));
    std::vector<std::string> extensions;
    for (std::string name; names >> name;)
        extensions.push_back(name);
    std::string line = "gl_extensions " + std::to_string(extensions.size());
    for (const std::string& name : extensions)
        line += " " + name;
    GLint largestTexture = 0, depthBits = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    appendLine("gl_version " + text(GL_VERSION));
    appendLine(line);
    appendLine("gl_max_texture_size " + std::to_string(largestTexture));
    appendLine("gl_depth_bits " + std::to_string(depthBits));
}

void diagnosePixelFormat(uint8_t& depthBits, uint8_t& stencilBits) {
    const char* wanted = std::getenv("VANTREL_GL_DEPTH_BITS");
    const int bits = wanted ? std::atoi(wanted) : 0;
    if (bits <= 0 || bits > 32) return;
    depthBits = static_cast<uint8_t>(bits);
    if (bits < 24) stencilBits = 0;  // plain drivers pair a 16-bit depth buffer with none
}

double diagnosedSceneTime(double sceneTime) {
    refreshHoldRequest(sceneTime);
    // A hold ends once its frame has been reported and the test has released it.
    if (hold.Holding && hold.HeldReported &&
        static_cast<size_t>(hold.Request->Releases) > hold.Next) {
        endHold(sceneTime);
    }
    if (hold.Holding) return hold.HeldAt;
    double drawn = sceneTime - hold.Behind;
    const bool waiting = hold.Request && hold.Next < hold.Request->Times.size();
    if (waiting && hold.LastDrawn && drawn > *hold.LastDrawn + frameStep()) {
        // While a moment is awaited the scene steps at most one frame interval a frame: a stalled
        // machine slows the scene down instead of leaping over the moment.
        drawn = *hold.LastDrawn + frameStep();
        hold.Behind = sceneTime - drawn;
    }
    if (waiting && hold.TriggerTime) {
        const double target = *hold.TriggerTime + hold.Request->Times[hold.Next];
        if (drawn >= target) {
            hold.Holding = true;
            hold.HeldAt = hold.LastDrawn ? std::max(target, *hold.LastDrawn) : target;
            hold.HeldReported = false;
            drawn = hold.HeldAt;
        }
    }
    hold.LastDrawn = drawn;
    return drawn;
}

// Every change of game, move or phase, with the scene time of the frame that first showed it,
// so tests can take screenshots at known moments of a game.
void reportGameProgress(double sceneTime, const ChessGameState& game) {
    if (game.HistoricalTitle != lastTitle) {
        lastTitle = game.HistoricalTitle;
        appendMoment("game " + std::to_string(sceneTime) + " " + lastTitle, sceneTime);
    }
    const int phase = static_cast<int>(game.Phase);
    if (phase != lastPhase || game.ScriptIndex != lastScriptIndex) {
        lastPhase = phase;
        lastScriptIndex = game.ScriptIndex;
        // A phase's moments count from the instant it began, not from the frame that showed it.
        appendMoment("phase " + std::to_string(lastPhase) + " " + std::to_string(sceneTime) + " " +
                         std::to_string(lastScriptIndex) + " capture " +
                         std::to_string(game.Pending.CaptureID),
                     game.PhaseStart);
    }
}

void diagnoseFrame(int64_t started, int64_t presented, double sceneTime,
                   const ChessGameState& game) {
    if (startTimes.empty()) appendLine(std::string("cursor_first_frame ") + cursorState());
    if (!firstFramePresented) {
        recordStartupMoment("first_presented", unixNanosNow());
        firstFramePresented = true;
    }
    startTimes.push_back(started);
    presentTimes.push_back(presented);
    reportPacingWindow();
    reportGameProgress(sceneTime, game);
    if (hold.Holding && !hold.HeldReported) {
        hold.HeldReported = true;
        appendLine("held " + hold.Request->Id + " " + std::to_string(hold.Next + 1) + " " +
                   std::to_string(hold.HeldAt));
    }
}

void diagnoseTimer(std::string_view method, int64_t sleepOvershoot) {
    appendLine("wait_method " + std::string(method) + " " + std::to_string(sleepOvershoot) +
               " frames " + std::to_string(startTimes.size()));
}

void diagnoseFramesSeen(bool seen) {
    if (seen == framesWereSeen) return;
    framesWereSeen = seen;
    appendLine(std::string(seen ? "frames_seen_ms " : "frames_unseen_ms ") + millisSinceStart());
}

// Each time the cursor is seen crossing the movement threshold round the start position, away
// or back, with the time since the start: a test learns whether its move fell inside the grace
// period. A few crossings are enough to tell.
void diagnoseCursorSeen(int32_t x, int32_t y) {
    constexpr int kMostCrossings = 16;
    const int32_t dx = x - runStartCursor.X;
    const int32_t dy = y - runStartCursor.Y;
    const bool away = std::abs(dx) > kMouseMoveThreshold || std::abs(dy) > kMouseMoveThreshold;
    if (away == cursorAway || cursorCrossings >= kMostCrossings) return;
    cursorAway = away;
    ++cursorCrossings;
    if (away) {
        appendLine("cursor_away_ms " + millisSinceStart() + " " + std::to_string(dx) + " " +
                   std::to_string(dy));
    } else {
        appendLine("cursor_back_ms " + millisSinceStart());
    }
}

void diagnoseCursorShown(int displayCount) {
    appendLine("cursor_shown_count " + std::to_string(displayCount));
}

void diagnoseClosing(std::string_view cause) {
    appendLine("closing_ms " + millisSinceStart() + " " + std::string(cause));
}

void diagnoseDestroyed() {
    appendLine("destroyed_ms " + millisSinceStart() + " cursor " + cursorState());
}

// The longest time between two frame starts and how many frames started after it: a run that
// stops drawing while nobody sees it shows the time it was unseen here.
void reportLongestFrameGap() {
    int64_t longest = 0;
    size_t after = 0;
    for (size_t i = 1; i < startTimes.size(); ++i) {
        const int64_t gap = startTimes[i] - startTimes[i - 1];
        if (gap <= longest) continue;
        longest = gap;
        after = startTimes.size() - i;
    }
    appendLine("longest_frame_gap_ms " + std::to_string(longest / 1000000) + " " +
               std::to_string(after));
}

// The start-up moments of a run that presented a frame, one line each, in the order reached.
void reportStartup() {
    if (!firstFramePresented) return;
    for (const StartupMoment& m : startupMoments)
        appendLine("startup_" + m.Name + "_unix_ns " + std::to_string(m.UnixNanos));
}

void diagnoseEnd() {
    reportStartup();
    appendLine("frames " + std::to_string(startTimes.size()));
    reportLongestFrameGap();
    appendLine("interval_target_ns " + std::to_string(targetInterval));
    std::vector<int64_t> starts = intervalErrors(startTimes);
    appendLine("interval_error_median_ns " + std::to_string(percentile(starts, 0.5)));
    appendLine("interval_error_p99_ns " + std::to_string(percentile(starts, 0.99)));
    // From a frame's start to its present returning: the frame's drawing and presentation.
    std::vector<int64_t> work;
    for (size_t i = 1; i < startTimes.size(); ++i)
        work.push_back(presentTimes[i] - startTimes[i]);
    if (!startTimes.empty())
        appendLine("first_frame_work_ns " + std::to_string(presentTimes[0] - startTimes[0]));
    appendLine("frame_work_median_ns " + std::to_string(percentile(work, 0.5)));
    appendLine("frame_work_p99_ns " + std::to_string(percentile(work, 0.99)));
    std::vector<int64_t> presents = intervalErrors(presentTimes);
    appendLine("present_interval_error_median_ns " + std::to_string(percentile(presents, 0.5)));
    appendLine("present_interval_error_p99_ns " + std::to_string(percentile(presents, 0.99)));
    appendLine("end");
}
