// Test helper standing in for the Display control panel: a top-level window with a 152 x 112
// client area, like the monitor picture, that starts "<saver> /p <its handle>" and waits.
//   PreviewHost.exe <path to Vantrel.scr> [seconds before closing itself] [poke | close | hide]
// Both times count from the moment the preview's window appears in the host, however long the
// saver took to start. 1.5 s after that, "poke" sends the preview window the input that ends a
// full-screen run (keys, mouse buttons, a mouse move, and the cursor moved far away); "close"
// sends it WM_CLOSE; "hide" hides the host, as a Display control panel closed to the taskbar or
// covered by another page would, and shows it again 5 s after hiding it has returned. Exits with
// the screensaver's exit code, or 100 + reason when the host itself failed (107: no preview window
// ever appeared).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

constexpr UINT_PTR kCloseTimer = 1;
constexpr UINT_PTR kActionTimer = 2;
constexpr UINT kActionAfterMs = 1500;
constexpr UINT_PTR kShowAgainTimer = 4;
constexpr UINT kHiddenForMs = 5000;
constexpr UINT_PTR kGiveUpTimer = 3;
constexpr UINT kGiveUpAfterMs = 120000;  // a saver that never shows its preview

// Input that ends a full-screen run, posted to the preview window as if the user gave it. The
// cursor goes first, so the posted move finds it already 200,150 away whenever it is handled.
void pokePreview(HWND preview) {
    POINT p = {0, 0};
    GetCursorPos(&p);
    SetCursorPos(p.x + 200, p.y + 150);
    PostMessageW(preview, WM_KEYDOWN, VK_SPACE, 0);
    PostMessageW(preview, WM_SYSKEYDOWN, VK_MENU, 0);
    PostMessageW(preview, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageW(preview, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
    PostMessageW(preview, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(10, 10));
    PostMessageW(preview, WM_MOUSEMOVE, 0, MAKELPARAM(140, 100));
}

double closeAfter = 0;
bool hasAction = false;
bool previewAppeared = false;

LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    // The preview's window has been created in this one: the timers start now.
    if (message == WM_PARENTNOTIFY && LOWORD(wParam) == WM_CREATE && !previewAppeared) {
        previewAppeared = true;
        KillTimer(window, kGiveUpTimer);
        if (closeAfter > 0) {
            SetTimer(window, kCloseTimer, static_cast<UINT>(closeAfter * 1000), nullptr);
        }
        if (hasAction) SetTimer(window, kActionTimer, kActionAfterMs, nullptr);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 2) return 101;
    std::wstring saver = argv[1];
    closeAfter = argc >= 3 ? _wtof(argv[2]) : 0;
    const std::wstring action = argc >= 4 ? argv[3] : L"";
    hasAction = !action.empty();

    WNDCLASSW wc = {};
    wc.lpfnWndProc = hostProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = L"VantrelPreviewHost";
    if (!RegisterClassW(&wc)) return 102;
    RECT r = {0, 0, 152, 112};
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_VISIBLE;
    AdjustWindowRect(&r, style, FALSE);
    HWND host =
        CreateWindowExW(0, wc.lpszClassName, L"Preview host", style, 40, 40, r.right - r.left,
                        r.bottom - r.top, nullptr, nullptr, instance, nullptr);
    if (!host) return 103;

    std::wstring command =
        L"\"" + saver + L"\" /p " + std::to_wstring(reinterpret_cast<uintptr_t>(host));
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi)) {
        return 104;
    }
    SetTimer(host, kGiveUpTimer, kGiveUpAfterMs, nullptr);
    bool previewFound = action.empty();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.wParam == kActionTimer) {
            KillTimer(host, kActionTimer);
            HWND preview = GetWindow(host, GW_CHILD);
            previewFound = preview != nullptr;
            if (preview && action == L"poke") pokePreview(preview);
            if (preview && action == L"close") PostMessageW(preview, WM_CLOSE, 0, 0);
            if (action == L"hide") {
                ShowWindow(host, SW_HIDE);
                SetTimer(host, kShowAgainTimer, kHiddenForMs, nullptr);
            }
            continue;
        }
        if (message.message == WM_TIMER && message.wParam == kShowAgainTimer) {
            KillTimer(host, kShowAgainTimer);
            ShowWindow(host, SW_SHOW);
            continue;
        }
        if (message.message == WM_TIMER) {  // the close timer, or no preview ever came
            DestroyWindow(host);
            continue;
        }
        DispatchMessageW(&message);
    }
    // The preview must end on its own once its parent has gone.
    DWORD waited = WaitForSingleObject(pi.hProcess, 10000);
    DWORD code = 105;
    if (waited == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    if (waited != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 106);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (!previewFound) return 107;
    return static_cast<int>(code);
}
