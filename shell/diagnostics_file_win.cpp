// Diagnostic build only: writes what a run did to "VantrelDiagnostics.txt" beside the
// executable, so end-to-end tests can check settings, windows and frame pacing exactly.
#include "shell/diagnostics.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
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

std::wstring reportPath() {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    size_t slash = p.find_last_of(L"\\/");
    return (slash == std::wstring::npos ? std::wstring() : p.substr(0, slash + 1)) +
           L"VantrelDiagnostics.txt";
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
    EnumDisplayMonitors(nullptr, nullptr, reportMonitor, 0);
}

// Every change of game, move or phase, with the scene time of the frame that first showed it,
// so tests can take screenshots at known moments of a game.
void reportGameProgress(double sceneTime, const ChessGameState& game) {
    if (game.HistoricalTitle != lastTitle) {
        lastTitle = game.HistoricalTitle;
        appendLine("game " + std::to_string(sceneTime) + " " + lastTitle);
    }
    const int phase = static_cast<int>(game.Phase);
    if (phase != lastPhase || game.ScriptIndex != lastScriptIndex) {
        lastPhase = phase;
        lastScriptIndex = game.ScriptIndex;
        appendLine("phase " + std::to_string(lastPhase) + " " + std::to_string(sceneTime) + " " +
                   std::to_string(lastScriptIndex) + " capture " +
                   std::to_string(game.Pending.CaptureID));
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
}

void diagnoseTimer(int64_t sleepOvershoot) {
    appendLine("sleep_overshoot_ns " + std::to_string(sleepOvershoot));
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

void diagnoseClosing() {
    appendLine("closing_ms " + millisSinceStart());
}

void diagnoseDestroyed() {
    appendLine("destroyed_ms " + millisSinceStart() + " cursor " + cursorState());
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
