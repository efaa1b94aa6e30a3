// Test helper that runs the real screensaver code in this process with a chosen game dealt
// first, so a screenshot can show that game's title. Everything but the deal is the product's
// own path: startSaver builds the scene, showScreensaver opens the window and runs the frame
// loop, with the diagnostic build's report and scene holds (VantrelDiagnostics.txt and
// VantrelHold.txt beside this program).
//   title_view.exe <game index> full|preview [seconds] [report file] [scene time]
// "full" runs full screen on the primary monitor, "preview" inside a 152 x 112 host window as
// the Display control panel's preview. The run ends by itself after the given seconds (default
// 10), or as a screensaver's run or preview ends. With a report file, four times a second the
// title's placement is written there as one line: window width and height, title centre x and y
// (from the bottom), scale, texture width and height, and the scene's projected top row for the
// camera at the given scene time (where a test holds the scene), or else of that moment; while
// no title is placed, "untitled ..." with what is missing. Exits 0, or 100 + reason when the
// helper itself failed.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <numeric>
#include <string>
#include <vector>

#include "chess/game.h"
#include "chess/library.h"
#include "scene/camera.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "shell/diagnostics.h"
#include "shell/shell_win.h"
#include "title/title.h"
#include "title/title_raster.h"

namespace {

constexpr int kPreviewWidth = 152;
constexpr int kPreviewHeight = 112;
constexpr UINT_PTR kCloseTimer = 1;
constexpr UINT kReportIntervalMs = 250;

std::wstring reportPath;
// The run the timers look at; Windows' timer callbacks carry no context of their own.
Saver* shownSaver = nullptr;
double reportSceneTime = -1;  // below 0: the scene time of the moment of the report

// The deal of the run starts with game k; the others follow in library order. The run's first
// game is dealt again from it.
void dealFirst(RunState& run, int k) {
    const int n = historicalGames().size();
    std::vector<int>& order = run.Game.Library.Famous.Order;
    order.resize(n);
    std::iota(order.begin(), order.end(), 0);
    order.erase(order.begin() + k);
    order.insert(order.begin(), k);
    run.Game.Library.Famous.Pos = 0;
    initChessGame(run.Game, run.Settings, 0);
}

// Ends a full-screen run as a click would, through the saver window's own close path.
void CALLBACK closeSaver(HWND, UINT, UINT_PTR, DWORD) {
    if (shownSaver && shownSaver->SaverWindow)
        PostMessageW(shownSaver->SaverWindow, WM_CLOSE, 0, 0);
}

// Writes the title's placement as the frames now show it, once the layout is done.
void CALLBACK reportTitle(HWND, UINT, UINT_PTR, DWORD) {
    if (!shownSaver || !shownSaver->SaverWindow) return;
    const RunState& run = shownSaver->Run;
    const TitleState& title = run.Drawing.Title;
    FILE* file = _wfopen(reportPath.c_str(), L"w");
    if (!file) return;
    if (!title.Placed || title.Texture.Name == 0) {
        // Said rather than left unwritten, so a test waiting in vain can tell why.
        std::fprintf(file, "untitled placed %d texture %u game %d\n", title.Placed ? 1 : 0,
                     title.Texture.Name, run.Game.State.GameNumber);
        std::fclose(file);
        return;
    }
    RECT client = {};
    GetClientRect(shownSaver->SaverWindow, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const double sceneTime = reportSceneTime >= 0
                                 ? reportSceneTime
                                 : sceneSecondsFromNanos(nowNanos() - shownSaver->StartTime);
    const CameraPose camera = cameraForTime(run.Settings, run.Settings.CameraSpeed * sceneTime);
    const int top = projectedSceneTopY(width, height, camera.Eye, camera.Target, camera.FieldOfView,
                                       run.Settings.BoardRotationDegPerSec * sceneTime);
    std::fprintf(file, "%d %d %d %d %.9f %d %d %d\n", width, height, title.Placement.X,
                 title.Placement.Y, title.Placement.Scale, title.Texture.W, title.Texture.H, top);
    std::fclose(file);
}

LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kCloseTimer) {
        DestroyWindow(window);  // takes the preview child with it, as the control panel does
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND createPreviewHost(HINSTANCE instance) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = hostProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = L"VantrelTitleViewHost";
    if (!RegisterClassW(&wc)) return nullptr;
    RECT r = {0, 0, kPreviewWidth, kPreviewHeight};
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_VISIBLE;
    AdjustWindowRect(&r, style, FALSE);
    return CreateWindowExW(0, wc.lpszClassName, L"Title preview host", style, 40, 40,
                           r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 3) return 101;
    const int game = _wtoi(argv[1]);
    const std::wstring mode = argv[2];
    const double seconds = argc >= 4 ? _wtof(argv[3]) : 10;
    if (argc >= 5) reportPath = argv[4];
    if (argc >= 6) reportSceneTime = _wtof(argv[5]);
    if (game < 0 || game >= historicalGames().size()) return 102;
    const UINT closeAfterMs = static_cast<UINT>(seconds * 1000);

    SetProcessDPIAware();
    if (mode != L"full" && mode != L"preview") return 104;
    const DiagnosticsHandle diagnostics = openDiagnostics();
    Saver saver;
    saver.Report = diagnostics.get();
    shownSaver = &saver;
    const Settings settings = loadSettings();
    diagnoseStart(saver.Report, settings, mode == L"full" ? "fullscreen" : "preview", 0);
    startSaver(saver, settings, mode == L"preview");
    dealFirst(saver.Run, game);
    if (!reportPath.empty()) SetTimer(nullptr, 0, kReportIntervalMs, reportTitle);
    if (mode == L"full") {
        SetTimer(nullptr, 0, closeAfterMs, closeSaver);
        showScreensaver(saver, 0);
    } else {
        HWND host = createPreviewHost(instance);
        if (!host) return 103;
        SetTimer(host, kCloseTimer, closeAfterMs, nullptr);
        showScreensaver(saver, reinterpret_cast<uintptr_t>(host));
    }
    diagnoseEnd(saver.Report);
    LocalFree(argv);
    return 0;
}
