// Test helper standing in for the Display control panel: a top-level window with a 152 x 112
// client area, like the monitor picture, that starts "<saver> /p <its handle>" and waits.
//   PreviewHost.exe <path to Vantrel.scr> [seconds before closing itself]
// Exits with the screensaver's exit code, or 100 + reason when the host itself failed.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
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
    double closeAfter = argc >= 3 ? _wtof(argv[2]) : 0;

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
    if (closeAfter > 0) SetTimer(host, 1, static_cast<UINT>(closeAfter * 1000), nullptr);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER) {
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
    return static_cast<int>(code);
}
