// A hidden pop-up window with its own device context, as the saver window has, for Windows tests
// that need a real window to draw or make fonts in.
#pragma once

#include <windows.h>

inline HWND createTestWindow(int width, int height, const wchar_t* title = L"Vantrel test") {
    static const wchar_t* const kWindowClass = L"VantrelTestWindow";
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kWindowClass;
        registered = RegisterClassExW(&wc) != 0;
    }
    return CreateWindowExW(0, kWindowClass, title, WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}
