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
// busy machine cannot make it leap over the moment. The same file's lines "lose_context" and
// "refuse_context" provoke a lost OpenGL context after the next present and refuse the next
// making of a new one, one each per line. A test lane may also ask, through
// VANTREL_GL_DEPTH_BITS, for the smaller depth buffer of a plain OpenGL driver, through
// VANTREL_SMOOTH_REFUSE for a driver that refuses a way of smoothing edges, and make memory
// run out while the program starts: with VANTREL_FAIL_ALLOCATION=<moment>[+<count>] the count-th
// allocation (the first by default) made once the start-up moment has been reached fails with
// std::bad_alloc, and the report's last lines say "allocation_failed <moment>+<count>".
//
// A test may also stand in for the desk's monitors with "VantrelMonitors.txt" beside the
// executable, one "monitor <left> <top> <right> <bottom>" line each, the primary's at 0 0: a
// full-screen run is laid out on those instead of the monitors Windows reports. Writing,
// changing or removing the file is a display change, which the run takes as it takes the one
// Windows announces; each layout is reported as "layout <k> ..." lines ending with
// "layout_ready <k> <ms since the start>".
//
// Everything the report keeps lives in the Diagnostics record the entry point opens; the rules of
// the hold and the pacing figures are portable (scene_hold.h, pacing_stats.h).
#include "shell/diagnostics.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "chess/game.h"
#include "geometry/scalar.h"
#include "settings/settings_json.h"
#include "shell/context_renewal.h"
#include "shell/frame_loop.h"
#include "shell/pacing_stats.h"
#include "shell/scene_hold.h"
#include "shell/shell_win.h"

namespace {

// Start-up moments on the wall clock, as Unix nanoseconds, so they compare with the process's
// creation time and with a clock read outside the process; each name once, when first reached.
struct StartupMoment {
    std::string Name;
    int64_t UnixNanos;
};

constexpr int64_t kFileTimeUnixEpoch = 116444736000000000;  // 1970 in 100 ns steps from 1601
// The frames a run of an hour at 15 fps keeps without growing its lists.
constexpr size_t kFramesReserved = 60 * 60 * 15;
// A few crossings of the movement threshold are enough to tell a test what its moves did.
constexpr int kMostCursorCrossings = 16;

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
const int64_t runtimeStartedUnixNanos = unixNanosNow();

// The allocation VANTREL_FAIL_ALLOCATION asks to fail. The replaced operator new has no run to
// reach, so this is the process's own record; plain data, ready before any constructor runs.
struct AllocationFault {
    char Moment[64];      // the start-up moment after which an allocation fails; empty: none
    long long Count;      // the how-manieth allocation after it fails
    long long Remaining;  // allocations still to pass once armed, the failing one included
    bool Armed;           // the moment has been reached
    bool Failed;
};
AllocationFault allocationFault = {};

// "<moment>[+<count>]" from the environment, read once when the report opens.
void readAllocationFault() {
    const char* wanted = std::getenv("VANTREL_FAIL_ALLOCATION");
    if (!wanted || !*wanted) return;
    const char* plus = std::strchr(wanted, '+');
    const size_t length = plus ? static_cast<size_t>(plus - wanted) : std::strlen(wanted);
    if (length == 0 || length >= sizeof allocationFault.Moment) return;
    std::memcpy(allocationFault.Moment, wanted, length);
    allocationFault.Moment[length] = '\0';
    allocationFault.Count = plus ? std::atoll(plus + 1) : 1;
    if (allocationFault.Count < 1) allocationFault.Count = 1;
}

void armAllocationFault(std::string_view moment) {
    if (allocationFault.Moment[0] == '\0' || moment != allocationFault.Moment) return;
    allocationFault.Armed = true;
    allocationFault.Remaining = allocationFault.Count;
}

// A file of this name in the executable's folder.
std::wstring besideExecutable(const wchar_t* name) {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    size_t slash = p.find_last_of(L"\\/");
    return (slash == std::wstring::npos ? std::wstring() : p.substr(0, slash + 1)) + name;
}

}  // namespace

void* operator new(std::size_t size) {
    if (allocationFault.Armed && --allocationFault.Remaining == 0) {
        allocationFault.Armed = false;
        allocationFault.Failed = true;
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

// The pair of the replaced operator new: its blocks come from malloc.
void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

struct Diagnostics {
    std::wstring ReportPath = besideExecutable(L"VantrelDiagnostics.txt");
    std::wstring HoldPath = besideExecutable(L"VantrelHold.txt");
    std::vector<StartupMoment> StartupMoments = {{"runtime_started", runtimeStartedUnixNanos}};
    bool FirstFramePresented = false;
    FramePacing Pacing;
    bool CursorAway = false;  // beyond the movement threshold from the start position
    int CursorCrossings = 0;
    int LastPhase = -1;
    int LastScriptIndex = -1;
    std::string LastTitle;
    int64_t RunStartTime = 0;  // the run's start instant, monotonic nanoseconds
    CursorPoint RunStartCursor = {0, 0};
    bool FramesWereSeen = true;  // a run starts seen; only changes are reported
    SceneHold Hold;
    uint64_t HoldFileStamp = 0;  // the request file's size and write time, as last read
    double LastSceneTime = 0;    // the scene time of the last frame presented
    // The frames started in the second after the clock last leapt, counted until it has passed.
    int64_t LeapAt = 0;
    int FramesAfterLeap = 0;
    std::wstring MonitorsPath = besideExecutable(L"VantrelMonitors.txt");
    uint64_t MonitorsFileStamp = 0;  // the monitor list's stamp, as the layout last read it
    // The stamp a display change was last announced for; none yet (a stamp of 0 is a list
    // removed, itself a change).
    std::optional<uint64_t> MonitorsChangeNoticed;
    int Layouts = 0;
    // The context faults the request file asks for, and how many of each were provoked.
    ContextFaultRequests Faults;
    int LossesProvoked = 0;
    int RefusalsProvoked = 0;
};

void DiagnosticsCloser::operator()(Diagnostics* diagnostics) const {
    delete diagnostics;
}

DiagnosticsHandle openDiagnostics() {
    readAllocationFault();
    return DiagnosticsHandle(new Diagnostics);
}

namespace {

void recordStartupMoment(Diagnostics& d, std::string_view name, int64_t unixNanos) {
    for (const StartupMoment& m : d.StartupMoments) {
        if (m.Name == name) return;
    }
    d.StartupMoments.push_back({std::string(name), unixNanos});
    armAllocationFault(name);
}

void appendLine(const Diagnostics& d, const std::string& line, bool truncate = false) {
    FILE* f = _wfopen(d.ReportPath.c_str(), truncate ? L"wb" : L"ab");
    if (!f) return;
    std::fputs(line.c_str(), f);
    std::fputc('\n', f);
    std::fclose(f);
}

// Milliseconds since the run's start instant, which the mouse grace period counts from.
std::string millisSinceStart(const Diagnostics& d) {
    return std::to_string((nowNanos() - d.RunStartTime) / 1000000);
}

// The user's locale and the decimal separator it writes numbers with ("de-DE ,"), as the
// settings window's user types them.
std::string userLocale() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    wchar_t decimal[8] = {};
    GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8);
    const auto utf8 = [](const wchar_t* w) {
        return utf16ToUtf8(std::u16string(w, w + std::wcslen(w)));
    };
    return utf8(name) + " " + utf8(decimal);
}

// Whether the cursor is visible for this thread now, as Windows reports it.
const char* cursorState() {
    CURSORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetCursorInfo(&info)) return "unknown";
    return (info.flags & CURSOR_SHOWING) ? "shown" : "hidden";
}

// ---- Holding the scene still for a test (the request file's form is at the top) ----

uint64_t holdFileStamp(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    const uint64_t written = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                             data.ftLastWriteTime.dwLowDateTime;
    return written ^ (static_cast<uint64_t>(data.nFileSizeLow) << 1) ^ 1;
}

// The request file's text; empty for a missing file.
std::string readRequestFile(const std::wstring& path) {
    std::ifstream file(path.c_str());
    if (!file) return "";
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// One frame interval of the run, in seconds.
double frameStep(const Diagnostics& d) {
    const int64_t interval = d.Pacing.TargetInterval;
    return static_cast<double>(interval > 0 ? interval : frameIntervalNanos(60)) / 1e9;
}

// Reads the request file again when it changed.
void refreshHoldRequest(Diagnostics& d, double clockTime) {
    const uint64_t stamp = holdFileStamp(d.HoldPath);
    if (stamp == d.HoldFileStamp) return;
    d.HoldFileStamp = stamp;
    const std::string text = stamp ? readRequestFile(d.HoldPath) : "";
    d.Faults = contextFaultRequests(text);
    if (takeHoldRequest(d.Hold, parseHoldRequest(text), clockTime))
        appendLine(d, "hold_armed " + d.Hold.Request->Id);
}

// Appends a game or phase line and lets the hold request see it.
void appendMoment(Diagnostics& d, const std::string& line, double sceneTime) {
    appendLine(d, line);
    noteHoldMoment(d.Hold, line, sceneTime);
}

std::string fileText(const std::wstring& path) {
    std::ifstream file(path.c_str());
    std::ostringstream text;
    if (file) text << file.rdbuf();
    return text.str();
}

std::string rectText(const ScreenRect& r) {
    return std::to_string(r.Left) + " " + std::to_string(r.Top) + " " + std::to_string(r.Right) +
           " " + std::to_string(r.Bottom);
}

// The report's monitor lines, and whether memory ran out while writing them.
struct MonitorReport {
    const Diagnostics* Report;
    bool OutOfMemory;
};

// Windows drops an exception that leaves a callback, so memory running out is carried past
// EnumDisplayMonitors and thrown again there.
BOOL CALLBACK reportMonitor(HMONITOR, HDC, LPRECT rect, LPARAM data) {
    auto* monitors = reinterpret_cast<MonitorReport*>(data);
    try {
        appendLine(*monitors->Report,
                   "monitor " + rectText({rect->left, rect->top, rect->right, rect->bottom}));
        return TRUE;
    } catch (const std::bad_alloc&) {
        monitors->OutOfMemory = true;
        return FALSE;
    }
}

// Every change of game, move or phase, with the scene time of the frame that first showed it,
// so tests can take screenshots at known moments of a game.
void reportGameProgress(Diagnostics& d, double sceneTime, const ChessGameState& game) {
    if (game.HistoricalTitle != d.LastTitle) {
        d.LastTitle = game.HistoricalTitle;
        appendMoment(d, "game " + std::to_string(sceneTime) + " " + d.LastTitle, sceneTime);
    }
    const int phase = static_cast<int>(game.Phase);
    if (phase != d.LastPhase || game.ScriptIndex != d.LastScriptIndex) {
        d.LastPhase = phase;
        d.LastScriptIndex = game.ScriptIndex;
        // A phase's moments count from the instant it began, not from the frame that showed it.
        appendMoment(d,
                     "phase " + std::to_string(d.LastPhase) + " " + std::to_string(sceneTime) +
                         " " + std::to_string(d.LastScriptIndex) + " capture " +
                         std::to_string(game.Pending.CaptureID),
                     game.PhaseStart);
    }
}

// Every 30 s of frames, their count and median frame-start error: a long run shows whether its
// pacing holds or slowly degrades.
void reportPacingWindow(const Diagnostics& d, const PacingWindow& window) {
    appendLine(d, "pacing_window " +
                      std::to_string((window.LastStart - d.RunStartTime) / kNanosPerSecond) +
                      " frames " + std::to_string(window.Frames) + " error_median_ns " +
                      std::to_string(window.ErrorMedian));
}

// Counts the frames that start within a second of the clock's last leap, and reports their number
// once that second has passed: the pacing's rate right after a leap, with no burst of catch-up
// frames.
void noteFrameAfterLeap(Diagnostics& d, int64_t started) {
    if (d.LeapAt == 0) return;
    if (started - d.LeapAt < kNanosPerSecond) {
        ++d.FramesAfterLeap;
        return;
    }
    appendLine(d, "frames_in_second_after_leap " + std::to_string(d.FramesAfterLeap));
    d.LeapAt = 0;
}

// The start-up moments of a run that presented a frame, one line each, in the order reached.
void reportStartup(const Diagnostics& d) {
    if (!d.FirstFramePresented) return;
    for (const StartupMoment& m : d.StartupMoments)
        appendLine(d, "startup_" + m.Name + "_unix_ns " + std::to_string(m.UnixNanos));
}

// The run's pacing figures. The longest time between two frame starts and how many frames
// started after it: a run that stops drawing while nobody sees it shows the time it was unseen.
void reportPacing(const Diagnostics& d) {
    const PacingSummary p = pacingSummary(d.Pacing);
    appendLine(d, "frames " + std::to_string(p.Frames));
    appendLine(d, "longest_frame_gap_ms " + std::to_string(p.LongestGap.Longest / 1000000) + " " +
                      std::to_string(p.LongestGap.FramesAfter));
    appendLine(d, "interval_target_ns " + std::to_string(d.Pacing.TargetInterval));
    appendLine(d, "interval_error_median_ns " + std::to_string(p.StartErrorMedian));
    appendLine(d, "interval_error_p99_ns " + std::to_string(p.StartErrorP99));
    // From a frame's start to its present returning: the frame's drawing and presentation.
    if (p.FirstFrameWork) appendLine(d, "first_frame_work_ns " + std::to_string(*p.FirstFrameWork));
    appendLine(d, "frame_work_median_ns " + std::to_string(p.WorkMedian));
    appendLine(d, "frame_work_p99_ns " + std::to_string(p.WorkP99));
    appendLine(d, "present_interval_error_median_ns " + std::to_string(p.PresentErrorMedian));
    appendLine(d, "present_interval_error_p99_ns " + std::to_string(p.PresentErrorP99));
}

}  // namespace

void diagnoseStart(Diagnostics* d, const Settings& s, std::string_view mode, uint64_t parent) {
    if (!d) return;
    recordStartupMoment(*d, "main_reached", unixNanosNow());
    FILETIME created, exited, kernel, user;
    if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) {
        d->StartupMoments.insert(d->StartupMoments.begin(),
                                 {"process_created", unixNanos(created)});
    }
    d->Pacing.TargetInterval = frameIntervalNanos(s.FPS);
    d->Pacing.StartTimes.reserve(kFramesReserved);
    d->Pacing.PresentTimes.reserve(kFramesReserved);
    appendLine(*d, "mode " + std::string(mode) + " " + std::to_string(parent), true);
    appendLine(*d, "settings " + encodeSettingsJson(s).value_or("{}"));
    appendLine(*d, "locale " + userLocale());
}

void diagnoseStartupMoment(Diagnostics* d, std::string_view name) {
    if (d) recordStartupMoment(*d, name, unixNanosNow());
}

void diagnoseRunStart(Diagnostics* d, int64_t startTime, CursorPoint startCursor) {
    if (!d) return;
    d->RunStartTime = startTime;
    d->RunStartCursor = startCursor;
}

void diagnoseWindow(Diagnostics* d, int width, int height, bool preview) {
    if (!d) return;
    appendLine(*d, "window " + std::to_string(width) + " " + std::to_string(height) + " " +
                       (preview ? "preview" : "fullscreen"));
    appendLine(*d, "window_ms " + millisSinceStart(*d));
    appendLine(*d, "start_cursor " + std::to_string(d->RunStartCursor.X) + " " +
                       std::to_string(d->RunStartCursor.Y));
    MonitorReport monitors = {d, false};
    EnumDisplayMonitors(nullptr, nullptr, reportMonitor, reinterpret_cast<LPARAM>(&monitors));
    if (monitors.OutOfMemory) throw std::bad_alloc();
}

void diagnoseGLContext(Diagnostics* d) {
    if (!d) return;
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
    appendLine(*d, "gl_version " + text(GL_VERSION));
    appendLine(*d, line);
    appendLine(*d, "gl_max_texture_size " + std::to_string(largestTexture));
    appendLine(*d, "gl_depth_bits " + std::to_string(depthBits));
}

void diagnosePixelFormat(Diagnostics* d, uint8_t& depthBits, uint8_t& stencilBits) {
    if (!d) return;
    const char* wanted = std::getenv("VANTREL_GL_DEPTH_BITS");
    const int bits = wanted ? std::atoi(wanted) : 0;
    if (bits <= 0 || bits > 32) return;
    depthBits = static_cast<uint8_t>(bits);
    if (bits < 24) stencilBits = 0;  // plain drivers pair a 16-bit depth buffer with none
}

void diagnoseSmoothEdges(Diagnostics* d, std::string_view path, int samples, int wanted) {
    if (!d) return;
    appendLine(*d, "smooth_edges " + std::string(path) + " " + std::to_string(samples) +
                       " wanted " + std::to_string(wanted));
}

namespace {

// Whether the test lane's environment names this way of smoothing edges as refused. The plain
// OpenGL lane refuses both: Windows' generic OpenGL has neither, while Mesa keeps listing
// GL_ARB_multisample and Wine its WGL extensions whatever the lane drops.
bool laneRefuses(std::string_view path) {
    const char* plain = std::getenv("VANTREL_PLAIN_GL");
    if (plain && std::string_view(plain) == "1") return true;
    const char* refused = std::getenv("VANTREL_SMOOTH_REFUSE");
    if (!refused) return false;
    std::istringstream names(std::string(refused) + ",");
    for (std::string name; std::getline(names, name, ',');) {
        if (name == path) return true;
    }
    return false;
}

}  // namespace

bool diagnoseSmoothRefusal(Diagnostics* d, std::string_view path) {
    if (!d || !laneRefuses(path)) return false;
    appendLine(*d, "smooth_edges_refused " + std::string(path));
    return true;
}

bool diagnosedContextLoss(Diagnostics* d) {
    if (!d || d->LossesProvoked >= d->Faults.Losses) return false;
    ++d->LossesProvoked;
    return true;
}

bool diagnoseContextRefusal(Diagnostics* d) {
    if (!d || d->RefusalsProvoked >= d->Faults.Refusals) return false;
    ++d->RefusalsProvoked;
    return true;
}

void diagnoseContextLost(Diagnostics* d) {
    if (d) appendLine(*d, "context_lost_ms " + millisSinceStart(*d));
}

void diagnoseContextRenewal(Diagnostics* d, bool renewed) {
    if (d) {
        appendLine(*d, std::string(renewed ? "context_renewed_ms " : "context_not_renewed_ms ") +
                           millisSinceStart(*d));
    }
}

double diagnosedSceneTime(Diagnostics* d, double sceneTime) {
    if (!d) return sceneTime;
    refreshHoldRequest(*d, sceneTime);
    return heldSceneTime(d->Hold, sceneTime, frameStep(*d));
}

void diagnoseFrame(Diagnostics* d, int64_t started, int64_t presented, double sceneTime,
                   const ChessGameState& game) {
    if (!d) return;
    if (d->Pacing.StartTimes.empty())
        appendLine(*d, std::string("cursor_first_frame ") + cursorState());
    if (!d->FirstFramePresented) {
        recordStartupMoment(*d, "first_presented", unixNanosNow());
        d->FirstFramePresented = true;
    }
    if (const std::optional<PacingWindow> window = notePacedFrame(d->Pacing, started, presented))
        reportPacingWindow(*d, *window);
    reportGameProgress(*d, sceneTime, game);
    if (const std::optional<std::string> held = takeHeldReport(d->Hold)) appendLine(*d, *held);
    d->LastSceneTime = sceneTime;
    noteFrameAfterLeap(*d, started);
}

void diagnoseSceneLeap(Diagnostics* d, int64_t leapNanos, double sceneTime) {
    if (!d) return;
    appendLine(*d, "scene_leap_ms " + std::to_string(leapNanos / 1000000) + " scene " +
                       std::to_string(d->LastSceneTime) + " " + std::to_string(sceneTime));
    d->LeapAt = nowNanos();
    d->FramesAfterLeap = 0;
}

void diagnoseTimer(Diagnostics* d, std::string_view method, int64_t sleepOvershoot) {
    if (!d) return;
    appendLine(*d, "wait_method " + std::string(method) + " " + std::to_string(sleepOvershoot) +
                       " frames " + std::to_string(d->Pacing.StartTimes.size()));
}

void diagnoseFramesSeen(Diagnostics* d, bool seen) {
    if (!d || seen == d->FramesWereSeen) return;
    d->FramesWereSeen = seen;
    appendLine(*d,
               std::string(seen ? "frames_seen_ms " : "frames_unseen_ms ") + millisSinceStart(*d));
}

// Each time the cursor is seen crossing the movement threshold round the start position, away
// or back, with the time since the start: a test learns whether its move fell inside the grace
// period.
void diagnoseCursorSeen(Diagnostics* d, int32_t x, int32_t y) {
    if (!d) return;
    const int32_t dx = x - d->RunStartCursor.X;
    const int32_t dy = y - d->RunStartCursor.Y;
    const bool away = std::abs(dx) > kMouseMoveThreshold || std::abs(dy) > kMouseMoveThreshold;
    if (away == d->CursorAway || d->CursorCrossings >= kMostCursorCrossings) return;
    d->CursorAway = away;
    ++d->CursorCrossings;
    if (away) {
        appendLine(*d, "cursor_away_ms " + millisSinceStart(*d) + " " + std::to_string(dx) + " " +
                           std::to_string(dy));
    } else {
        appendLine(*d, "cursor_back_ms " + millisSinceStart(*d));
    }
}

void diagnoseCursorShown(Diagnostics* d, int displayCount) {
    if (d) appendLine(*d, "cursor_shown_count " + std::to_string(displayCount));
}

void diagnoseClosing(Diagnostics* d, std::string_view cause) {
    if (d) appendLine(*d, "closing_ms " + millisSinceStart(*d) + " " + std::string(cause));
}

void diagnoseDestroyed(Diagnostics* d) {
    if (d) appendLine(*d, "destroyed_ms " + millisSinceStart(*d) + " cursor " + cursorState());
}

void diagnoseEnd(Diagnostics* d) {
    if (!d) return;
    if (allocationFault.Failed) {
        appendLine(*d, "allocation_failed " + std::string(allocationFault.Moment) + "+" +
                           std::to_string(allocationFault.Count));
    }
    reportStartup(*d);
    reportPacing(*d);
    appendLine(*d, "end");
}

void diagnoseMonitors(Diagnostics* d, MonitorList& monitors) {
    if (!d) return;
    // The same stamp as the hold request's: size and write time.
    d->MonitorsFileStamp = holdFileStamp(d->MonitorsPath);
    if (d->MonitorsFileStamp == 0) return;
    if (std::optional<MonitorList> listed = parseMonitorList(fileText(d->MonitorsPath)))
        monitors = *listed;
}

bool diagnosedDisplayChange(Diagnostics* d) {
    if (!d) return false;
    const uint64_t stamp = holdFileStamp(d->MonitorsPath);
    if (stamp == d->MonitorsFileStamp || stamp == d->MonitorsChangeNoticed) return false;
    d->MonitorsChangeNoticed = stamp;
    return true;
}

void diagnoseLayout(Diagnostics* d, const SaverLayout& layout) {
    if (!d) return;
    const std::string k = "layout " + std::to_string(++d->Layouts) + " ";
    appendLine(*d, k + "window " + rectText(layout.Window));
    for (const MonitorPicture& p : layout.Pictures) {
        appendLine(*d, k + "picture " + rectText(p.Area) + " " +
                           std::to_string(std::lround(p.OrbitOffset * 180 / kPi)));
    }
    for (const ScreenRect& c : layout.Covers)
        appendLine(*d, k + "cover " + rectText(c));
    appendLine(*d, "layout_ready " + std::to_string(d->Layouts) + " " + millisSinceStart(*d));
}
