// The two drawing modes: the full-screen or preview window, its OpenGL context, the paced frame
// loop, and the end of a run on user input.
#include <GL/gl.h>

#include <chrono>
#include <cstring>
#include <new>
#include <vector>

#include "base/random.h"
#include "render/frame_gl.h"
#include "render/gl_draw.h"
#include "shell/diagnostics.h"
#include "shell/display_watch.h"
#include "shell/shell_win.h"
#include "title/title.h"
#include "title/title_gdi_win.h"

namespace {

constexpr const wchar_t* kSaverClassName = L"VantrelSaverWindowV62";
// The console display state's power setting; written out here, so that no GUID library is linked.
constexpr GUID kConsoleDisplayState = {
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
// The host's windows are looked at this often at most, and the message wait lasts this long at
// most while nothing is seen: a quarter of a second.
constexpr int64_t kHostLookNanos = 250000000;
constexpr DWORD kUnseenWaitMs = 250;
// A parent chain longer than this is not followed further.
constexpr int kLongestHostChain = 64;

PIXELFORMATDESCRIPTOR saverPixelFormat(Diagnostics* report) {
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.cDepthBits = 24;
    pfd.cStencilBits = 8;
    diagnosePixelFormat(report, pfd.cDepthBits, pfd.cStencilBits);
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

bool registerSaverClass() {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    wc.lpfnWndProc = saverWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kSaverClassName;
    return RegisterClassExW(&wc) != 0;
}

CursorPoint cursorNow() {
    POINT p = {0, 0};
    GetCursorPos(&p);
    return {static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)};
}

// The input message that ends a full-screen run, as the diagnostic report names it.
const char* inputName(UINT message) {
    switch (message) {
        case WM_KEYDOWN:
            return "key";
        case WM_SYSKEYDOWN:
            return "system_key";
        default:
            return "button";
    }
}

void requestClose(Saver& saver, HWND window, const char* cause) {
    if (saver.Closing) return;
    saver.Closing = true;
    diagnoseClosing(saver.Report, cause);
    DestroyWindow(window);
}

// The run the window was created for, kept in its user data.
Saver* saverOf(HWND window) {
    return reinterpret_cast<Saver*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

int clientHeight(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    return client.bottom - client.top;
}

// The preview's host chain, from the drawing window's parent up.
std::vector<HostWindowState> hostChainOf(HWND window) {
    std::vector<HostWindowState> chain;
    for (HWND w = GetParent(window); w && chain.size() < kLongestHostChain; w = GetParent(w))
        chain.push_back({IsWindowVisible(w) != FALSE, IsIconic(w) != FALSE});
    return chain;
}

bool framesSeen(Saver& saver) {
    if (saver.PreviewMode) {
        const int64_t now = nowNanos();
        if (saver.HostLookedAt == 0 || now - saver.HostLookedAt >= kHostLookNanos) {
            saver.HostHidden = hostChainHidden(hostChainOf(saver.SaverWindow));
            saver.HostLookedAt = now;
        }
    }
    DisplayWatch watch;
    watch.DisplayOff = saver.DisplayOff;
    watch.HostHidden = saver.PreviewMode && saver.HostHidden;
    const bool seen = framesAreSeen(watch);
    diagnoseFramesSeen(saver.Report, seen);
    return seen;
}

// The console display state from a power setting notification; false for any other setting.
bool noteDisplayState(Saver& saver, LPARAM lParam) {
    const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam);
    if (!setting || !IsEqualGUID(setting->PowerSetting, kConsoleDisplayState) ||
        setting->DataLength < sizeof(DWORD))
        return false;
    DWORD state = 0;
    std::memcpy(&state, setting->Data, sizeof state);
    saver.DisplayOff = displayOffForConsoleState(state);
    return true;
}

// The scene time of a frame that starts at `now`; a leap of the clock is bounded and reported.
double sceneSecondsAt(Saver& saver, int64_t now) {
    const SceneInstant instant = sceneInstantAt(saver.Clock, now);
    const double seconds = sceneSecondsFromNanos(instant.SceneNanos);
    if (instant.LeapNanos > 0) diagnoseSceneLeap(saver.Report, instant.LeapNanos, seconds);
    return seconds;
}

// Goes on with the start once Windows has returned, unless memory ran out in the window procedure
// meanwhile: then the window goes and the start ends as memory running out anywhere else ends it.
void throwIfOutOfMemory(const Saver& saver, HWND window) {
    if (!saver.OutOfMemory) return;
    if (window && IsWindow(window)) DestroyWindow(window);
    throw std::bad_alloc();
}

// A full-screen run with the board on every monitor: one window over the whole desk, a picture
// per monitor in it.
bool showsEveryMonitor(const Saver& saver) {
    return !saver.PreviewMode && saver.Run.Settings.ShowOnEveryMonitor;
}

// A message to the run's window; memory running out throws, which the window procedure catches.
LRESULT handleSaverMessage(Saver& saver, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            if (saver.DisplayNotice) UnregisterPowerSettingNotification(saver.DisplayNotice);
            saver.DisplayNotice = nullptr;
            saver.Covers.clear();  // owned windows, destroyed with this one
            cleanupOpenGL(saver);
            if (!saver.PreviewMode) diagnoseCursorShown(saver.Report, ShowCursor(TRUE));
            diagnoseDestroyed(saver.Report);
            PostQuitMessage(0);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            if (BeginPaint(window, &ps)) EndPaint(window, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_DISPLAYCHANGE:
            followDisplayChange(saver);
            return 0;
        case WM_POWERBROADCAST:
            if (wParam == PBT_POWERSETTINGCHANGE && noteDisplayState(saver, lParam)) return TRUE;
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (!saver.PreviewMode) requestClose(saver, window, inputName(message));
            return 0;
        case WM_CLOSE:
            requestClose(saver, window, "close");
            return 0;
        case WM_MOUSEMOVE:
            if (mouseMovedEnough(saver)) requestClose(saver, window, "cursor");
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int64_t nowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool mouseMovedEnough(const Saver& saver) {
    const CursorPoint cursor = cursorNow();
    diagnoseCursorSeen(saver.Report, cursor.X, cursor.Y);
    return cursorEndsRun(saver.PreviewMode, nowNanos() - saver.StartTime, saver.StartCursor,
                         cursor);
}

bool initOpenGL(Saver& saver, HWND window) {
    const PIXELFORMATDESCRIPTOR pfd = saverPixelFormat(saver.Report);
    saver.Plan = planGLContext(window, saver.Run.Settings.SmoothEdges, pfd, saver.Report);
    HDC dc = GetDC(window);
    if (!dc) return false;
    if (!setSaverPixelFormat(dc, saver.Plan, pfd)) {
        ReleaseDC(window, dc);
        return false;
    }
    HGLRC rc = createSaverContext(dc, saver.Plan);
    if (!rc) {
        ReleaseDC(window, dc);
        return false;
    }
    if (!makeSaverContextCurrent(dc, rc, saver.Plan)) {
        wglDeleteContext(rc);
        ReleaseDC(window, dc);
        return false;
    }
    saver.SaverDC = dc;
    saver.SaverGLContext = rc;
    saver.SaverWindow = window;
    diagnoseStartupMoment(saver.Report, "context_ready");
    diagnoseGLContext(saver.Report);
    startRunContextGL();
    RECT client = {};
    GetClientRect(window, &client);
    setUpSaverSmoothEdges(saver.Plan, saver.Run.Drawing.Smoothing, client.right - client.left,
                          client.bottom - client.top, saver.Report);
    TitleState& title = saver.Run.Drawing.Title;
    title.Fonts.Text = gdiTitleText();
    title.Fonts.DeviceContext = reinterpret_cast<uintptr_t>(dc);
    title.Fonts.DrawableHeight = clientHeight(window);
    initHistoricalTitleGL(title);
    diagnoseStartupMoment(saver.Report, "fonts_ready");
    return true;
}

void cleanupOpenGL(Saver& saver) {
    TitleState& title = saver.Run.Drawing.Title;
    if (saver.SaverGLContext) {
        releaseRunDrawingGL(saver.Run.Drawing);
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(saver.SaverGLContext);
    }
    removeEmbeddedBebasFont(title.Fonts);
    title.Fonts.DeviceContext = 0;
    title.Fonts.DrawableHeight = 0;
    if (saver.SaverDC && saver.SaverWindow) ReleaseDC(saver.SaverWindow, saver.SaverDC);
    saver.SaverWindow = nullptr;
    saver.SaverDC = nullptr;
    saver.SaverGLContext = nullptr;
}

void renderGLFrame(Saver& saver) {
    if (!saver.SaverDC || !saver.SaverGLContext) return;
    // A test's display change arrives as Windows sends one, before the frame reads its size.
    if (diagnosedDisplayChange(saver.Report))
        SendMessageW(saver.SaverWindow, WM_DISPLAYCHANGE, 0, 0);
    RECT client = {};
    GetClientRect(saver.SaverWindow, &client);
    int width = client.right - client.left;
    int height = client.bottom - client.top;
    if (width < 2 || height < 2) return;
    const int64_t frameStart = nowNanos();
    const double sceneTime = diagnosedSceneTime(saver.Report, sceneSecondsAt(saver, frameStart));
    advanceRun(saver.Run, sceneTime);
    if (showsEveryMonitor(saver)) {
        drawScreensGL(saver.Run, screenViewsOf(saver.Layout.Pictures, width, height), width, height,
                      sceneTime);
    } else {
        drawFrameGL(saver.Run, width, height, sceneTime);
    }
    diagnoseStartupMoment(saver.Report, "frame_drawn");
    const bool presented = SwapBuffers(saver.SaverDC) != FALSE;
    if (saverContextLost(presented, saver.Plan, saver.Report) &&
        !renewSaverContext(saver.SaverDC, saver.SaverGLContext, saver.Plan, saver.Renewals,
                           saver.Run.Drawing, nowNanos(), saver.Report)) {
        requestClose(saver, saver.SaverWindow, "context_lost");
    }
    diagnoseFrame(saver.Report, frameStart, nowNanos(), sceneTime, saver.Run.Game.State);
}

void runRenderLoop(Saver& saver) {
    HWND window = saver.SaverWindow;
    FrameLoopPorts ports;
    ports.Now = nowNanos;
    ports.PumpMessages = [&saver] {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return false;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        return !saver.OutOfMemory;
    };
    ports.ShouldClose = [&saver] { return !saver.PreviewMode && mouseMovedEnough(saver); };
    ports.RequestClose = [&saver, window] { requestClose(saver, window, "cursor"); };
    ports.RenderFrame = [&saver] { renderGLFrame(saver); };
    ports.Sleep = [&saver](int64_t nanos) { preciseSleep(saver.Sleeps, nanos, saver.Report); };
    ports.Yield = [] { SwitchToThread(); };
    ports.FramesSeen = [&saver] { return framesSeen(saver); };
    ports.WaitUnseen = [] {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kUnseenWaitMs, QS_ALLINPUT);
    };
    beginPreciseSleeps(saver.Sleeps);
    diagnoseStartupMoment(saver.Report, "loop_started");
    runFrameLoop(ports, saver.Run.Settings.FPS);
    endPreciseSleeps(saver.Sleeps);
    throwIfOutOfMemory(saver, window);
}

LRESULT CALLBACK saverWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    Saver* saver = saverOf(window);
    if (!saver) return DefWindowProcW(window, message, wParam, lParam);
    // Windows drops an exception that leaves a window procedure and goes on as if the message
    // had been handled; the run would go on with whatever the message left half done.
    try {
        return handleSaverMessage(*saver, window, message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        saver->OutOfMemory = true;
        if (!saver->Closing) {
            saver->Closing = true;
            DestroyWindow(window);
        }
        return 0;
    }
}

void runScreensaver(const Settings& settings, bool preview, uint64_t parent, Diagnostics* report) {
    Saver saver;
    saver.Report = report;
    try {
        startSaver(saver, settings, preview);
        showScreensaver(saver, parent);
    } catch (const std::bad_alloc&) {
        // The window takes its context, its fonts and the hidden cursor with it, as on any end.
        if (saver.SaverWindow) DestroyWindow(saver.SaverWindow);
        throw;
    }
}

void startSaver(Saver& saver, const Settings& settings, bool preview) {
    saver.PreviewMode = preview;
    saver.Closing = false;
    saver.StartTime = nowNanos();
    saver.StartCursor = cursorNow();
    saver.Clock = startSceneClock(saver.StartTime, frameIntervalNanos(settings.FPS));
    diagnoseRunStart(saver.Report, saver.StartTime, saver.StartCursor);
    diagnoseStartupMoment(saver.Report, "run_starting");
    startRun(saver.Run, settings, clockSeed());
    diagnoseStartupMoment(saver.Report, "scene_built");
}

void showScreensaver(Saver& saver, uint64_t parent) {
    if (!registerSaverClass()) {
        showError("The screensaver could not register its Windows drawing window.");
        return;
    }
    HWND parentWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(parent));
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    if (saver.PreviewMode && parent != 0) {
        RECT client = {};
        GetClientRect(parentWindow, &client);
        width = client.right - client.left;
        height = client.bottom - client.top;
        style = WS_CHILD | WS_VISIBLE;
    } else {
        saver.PreviewMode = false;
        parentWindow = nullptr;
        useEachMonitorsOwnPixels();
        saver.Layout = currentSaverLayout(saver);
        const ScreenRect& place = saver.Layout.Window;
        left = place.Left;
        top = place.Top;
        width = place.Right - place.Left;
        height = place.Bottom - place.Top;
        style = WS_POPUP | WS_VISIBLE;
        exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    }
    HWND window = CreateWindowExW(exStyle, kSaverClassName, L"Vantrel", style, left, top, width,
                                  height, parentWindow, nullptr, GetModuleHandleW(nullptr), &saver);
    throwIfOutOfMemory(saver, window);
    if (!window) {
        showError("The screensaver window could not be created.");
        return;
    }
    diagnoseStartupMoment(saver.Report, "window_created");
    // Windows answers at once with the present state, then with every change.
    saver.DisplayNotice = RegisterPowerSettingNotification(window, &kConsoleDisplayState,
                                                           DEVICE_NOTIFY_WINDOW_HANDLE);
    const bool drawable = initOpenGL(saver, window);
    throwIfOutOfMemory(saver, window);
    if (!drawable) {
        DestroyWindow(window);
        // The destruction posted WM_QUIT, which would close the message box at once.
        MSG quit;
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        showError(
            "Windows could not initialise the OpenGL renderer. This version requires the "
            "standard Windows OpenGL driver.");
        return;
    }
    diagnoseWindow(saver.Report, width, height, saver.PreviewMode);
    if (!saver.PreviewMode) {
        placeCoverWindows(window, saver.Covers, saver.Layout.Covers);
        diagnoseLayout(saver.Report, saver.Layout);
        ShowCursor(FALSE);
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    throwIfOutOfMemory(saver, window);
    diagnoseStartupMoment(saver.Report, "window_shown");
    renderGLFrame(saver);
    runRenderLoop(saver);
}
