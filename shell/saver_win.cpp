// The two drawing modes: the full-screen or preview window, its OpenGL context, the paced frame
// loop, and the end of a run on user input.
#include <GL/gl.h>

#include <chrono>

#include "render/frame_gl.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "shell/diagnostics.h"
#include "shell/shell_win.h"
#include "title/title.h"
#include "title/title_fonts.h"
#include "title/title_raster.h"

bool previewMode = false;
bool closing = false;
int64_t startTime = 0;
CursorPoint startCursor = {0, 0};
HWND saverWindow = nullptr;
HDC saverDC = nullptr;
HGLRC saverGLContext = nullptr;

namespace {

constexpr const wchar_t* kSaverClassName = L"VantrelSaverWindowV62";

PIXELFORMATDESCRIPTOR saverPixelFormat() {
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.cDepthBits = 24;
    pfd.cStencilBits = 8;
    diagnosePixelFormat(pfd.cDepthBits, pfd.cStencilBits);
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

void requestClose(HWND window, const char* cause) {
    if (closing) return;
    closing = true;
    diagnoseClosing(cause);
    DestroyWindow(window);
}

}  // namespace

int64_t nowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool mouseMovedEnough() {
    const CursorPoint cursor = cursorNow();
    diagnoseCursorSeen(cursor.X, cursor.Y);
    return cursorEndsRun(previewMode, nowNanos() - startTime, startCursor, cursor);
}

bool initOpenGL(HWND window) {
    HDC dc = GetDC(window);
    if (!dc) return false;
    PIXELFORMATDESCRIPTOR pfd = saverPixelFormat();
    int format = ChoosePixelFormat(dc, &pfd);
    if (format == 0 || !SetPixelFormat(dc, format, &pfd)) {
        ReleaseDC(window, dc);
        return false;
    }
    HGLRC rc = wglCreateContext(dc);
    if (!rc) {
        ReleaseDC(window, dc);
        return false;
    }
    if (!wglMakeCurrent(dc, rc)) {
        wglDeleteContext(rc);
        ReleaseDC(window, dc);
        return false;
    }
    saverDC = dc;
    saverGLContext = rc;
    saverWindow = window;
    diagnoseStartupMoment("context_ready");
    diagnoseGLContext();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_FLAT);
    // The title texture lives in this context; its bookkeeping may delete it from now on.
    titleTextureRelease = releaseTitleTextureGL;
    initHistoricalFont();
    diagnoseStartupMoment("fonts_ready");
    return true;
}

void cleanupOpenGL() {
    if (saverGLContext) {
        cleanupHistoricalFonts();
        titleTextureRelease = nullptr;
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(saverGLContext);
    }
    removeEmbeddedBebasFont();
    if (saverDC && saverWindow) ReleaseDC(saverWindow, saverDC);
    saverWindow = nullptr;
    saverDC = nullptr;
    saverGLContext = nullptr;
}

void renderGLFrame(HWND window) {
    if (!saverDC || !saverGLContext) return;
    RECT client = {};
    GetClientRect(window, &client);
    int width = client.right - client.left;
    int height = client.bottom - client.top;
    if (width < 2 || height < 2) return;
    const int64_t frameStart = nowNanos();
    const double sceneTime = diagnosedSceneTime(sceneSecondsFromNanos(frameStart - startTime));
    drawSceneFrameGL(width, height, sceneTime);
    diagnoseStartupMoment("frame_drawn");
    SwapBuffers(saverDC);
    diagnoseFrame(frameStart, nowNanos(), sceneTime);
}

void runRenderLoop(HWND window) {
    FrameLoopPorts ports;
    ports.Now = nowNanos;
    ports.PumpMessages = [] {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return false;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        return true;
    };
    ports.ShouldClose = [] { return !previewMode && mouseMovedEnough(); };
    ports.RequestClose = [window] { requestClose(window, "cursor"); };
    ports.RenderFrame = [window] { renderGLFrame(window); };
    ports.Sleep = preciseSleep;
    ports.Yield = [] { SwitchToThread(); };
    beginPreciseSleeps();
    diagnoseStartupMoment("loop_started");
    runFrameLoop(ports, settings.FPS);
    endPreciseSleeps();
}

LRESULT CALLBACK saverWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            cleanupOpenGL();
            if (!previewMode) diagnoseCursorShown(ShowCursor(TRUE));
            diagnoseDestroyed();
            PostQuitMessage(0);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            if (BeginPaint(window, &ps)) EndPaint(window, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (!previewMode) requestClose(window, inputName(message));
            return 0;
        case WM_CLOSE:
            requestClose(window, "close");
            return 0;
        case WM_MOUSEMOVE:
            if (mouseMovedEnough()) requestClose(window, "cursor");
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

void runScreensaver(bool preview, uint64_t parent) {
    previewMode = preview;
    closing = false;
    startTime = nowNanos();
    startCursor = cursorNow();
    buildScene();
    diagnoseStartupMoment("scene_built");
    if (!registerSaverClass()) {
        showError("The screensaver could not register its Windows drawing window.");
        return;
    }
    HWND parentWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(parent));
    int width = 0;
    int height = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    if (previewMode && parent != 0) {
        RECT client = {};
        GetClientRect(parentWindow, &client);
        width = client.right - client.left;
        height = client.bottom - client.top;
        style = WS_CHILD | WS_VISIBLE;
    } else {
        previewMode = false;
        parentWindow = nullptr;
        width = GetSystemMetrics(SM_CXSCREEN);
        height = GetSystemMetrics(SM_CYSCREEN);
        style = WS_POPUP | WS_VISIBLE;
        exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    }
    HWND window = CreateWindowExW(exStyle, kSaverClassName, L"Vantrel", style, 0, 0, width, height,
                                  parentWindow, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window) {
        showError("The screensaver window could not be created.");
        return;
    }
    diagnoseStartupMoment("window_created");
    if (!initOpenGL(window)) {
        DestroyWindow(window);
        // The destruction posted WM_QUIT, which would close the message box at once.
        MSG quit;
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        showError(
            "Windows could not initialise the OpenGL renderer. This version requires the "
            "standard Windows OpenGL driver.");
        return;
    }
    diagnoseWindow(width, height, previewMode);
    if (!previewMode) {
        coverOtherMonitors(window, width, height);
        ShowCursor(FALSE);
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    diagnoseStartupMoment("window_shown");
    renderGLFrame(window);
    runRenderLoop(window);
}
