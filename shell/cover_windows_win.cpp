// Plain black windows over the monitors that show no picture during a full-screen run, so no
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

bool registerCoverClass() {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.lpfnWndProc = coverWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kCoverClassName;
    return RegisterClassExW(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

void placeCoverWindows(HWND owner, std::vector<HWND>& covers,
                       const std::vector<ScreenRect>& rects) {
    // Covers that stay are moved rather than made again, so that no monitor shows the desktop
    // for a moment while the display changes.
    while (covers.size() > rects.size()) {
        DestroyWindow(covers.back());
        covers.pop_back();
    }
    for (size_t i = 0; i < covers.size(); ++i) {
        const ScreenRect& r = rects[i];
        SetWindowPos(covers[i], HWND_TOPMOST, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top,
                     SWP_NOACTIVATE);
    }
    if (covers.size() == rects.size() || !registerCoverClass()) return;
    for (size_t i = covers.size(); i < rects.size(); ++i) {
        const ScreenRect& r = rects[i];
        HWND cover =
            CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kCoverClassName, L"Vantrel",
                            WS_POPUP | WS_VISIBLE, r.Left, r.Top, r.Right - r.Left,
                            r.Bottom - r.Top, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (cover) covers.push_back(cover);
    }
}
