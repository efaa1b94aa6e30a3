// Plain black windows over the monitors other than the primary during a full-screen run, so no
// desktop or open document stays visible there. They belong to the saver window, so Windows
// destroys them with it, and input on them ends the run like input on the saver window.
#include "shell/monitors.h"
#include "shell/shell_win.h"

#include <vector>

namespace {

constexpr const wchar_t* kCoverClassName = L"VantrelCoverWindowV62";

LRESULT CALLBACK coverWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_MOUSEMOVE:
            // The saver window, their owner, applies its own rules (grace period, threshold,
            // closing once).
            if (HWND saver = GetWindow(window, GW_OWNER))
                return SendMessageW(saver, message, wParam, lParam);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

BOOL CALLBACK collectMonitor(HMONITOR, HDC, LPRECT rect, LPARAM data) {
    auto* monitors = reinterpret_cast<std::vector<ScreenRect>*>(data);
    monitors->push_back({rect->left, rect->top, rect->right, rect->bottom});
    return TRUE;
}

}  // namespace

void coverOtherMonitors(HWND owner, int primaryWidth, int primaryHeight) {
    std::vector<ScreenRect> monitors;
    EnumDisplayMonitors(nullptr, nullptr, collectMonitor, reinterpret_cast<LPARAM>(&monitors));
    std::vector<ScreenRect> others =
        otherMonitorRects(monitors, {0, 0, primaryWidth, primaryHeight});
    if (others.empty()) return;

    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.lpfnWndProc = coverWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kCoverClassName;
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return;
    for (const ScreenRect& r : others) {
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kCoverClassName, L"Vantrel",
                        WS_POPUP | WS_VISIBLE, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top,
                        owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
}
