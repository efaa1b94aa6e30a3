// Test helper that reads the settings window as a layout, so a test can check it at any display
// dpi. Writes, one item a line, as UTF-8:
//   dpi <the display's dpi> [<the dpi the window's layout was scaled to>]
//   workarea <left> <top> <right> <bottom>          (of the primary monitor)
//   window <x> <y> <width> <height> <client width> <client height>
//   control <class> <id> <x> <y> <width> <height> <room> <text width> <text height> <font height>
//           <text>
// A control's place is in client pixels of the window; room is the width the control leaves for
// its text once its check box, push-button frame or drop-down arrow is drawn; the font height is
// that of the font the control was given (0 for none), as its LOGFONT has it.
//   settings_layout.exe open <output file>
// opens the settings window in this process with the screensaver's own code, as "Vantrel.scr /c"
// does, and measures each control's text (for a drop-down list, its widest item) with the
// control's own font, which only its process can use.
//   settings_layout.exe read <window title> <output file>
// reads the window of another process, the running screensaver's; text and font sizes are written
// as 0.
// Exits 0 when the window was found (and, opened here, every text measured), 1 when no such window
// is visible or it could not be opened, 2 on bad arguments or no output file, 3 when a control's
// font could not be read.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"
#include "settings_dialog/config_window_win.h"

namespace {

struct Search {
    std::wstring Title;
    HWND Found = nullptr;
};

BOOL CALLBACK matchTitle(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (IsWindowVisible(window) && search->Title == title) {
        search->Found = window;
        return FALSE;
    }
    return TRUE;
}

std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                    nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), bytes,
                        nullptr, nullptr);
    return out;
}

std::wstring windowText(HWND control) {
    wchar_t text[1024] = {};
    int n = GetWindowTextW(control, text, 1024);
    return std::wstring(text, static_cast<size_t>(std::max(n, 0)));
}

// The texts a control shows: a drop-down list's items, any other control's own text.
std::vector<std::wstring> shownTexts(HWND control, const std::wstring& className) {
    if (_wcsicmp(className.c_str(), L"COMBOBOX") != 0) return {windowText(control)};
    std::vector<std::wstring> items;
    LRESULT count = SendMessageW(control, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t item[256] = {};
        LRESULT n = SendMessageW(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
        if (n > 0 && n < 256) items.emplace_back(item, static_cast<size_t>(n));
    }
    return items;
}

// The width a control leaves for its text. A check box draws its box and a gap before the text, a
// push button its raised frame around it, a drop-down list its arrow button and sunken frame.
int textRoom(HWND control, const std::wstring& className, int width) {
    const int edge = GetSystemMetrics(SM_CXEDGE);
    if (_wcsicmp(className.c_str(), L"COMBOBOX") == 0) {
        return width - GetSystemMetrics(SM_CXVSCROLL) - 4 * edge;
    }
    if (_wcsicmp(className.c_str(), L"BUTTON") == 0) {
        LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
        bool checkBox = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
        return checkBox ? width - GetSystemMetrics(SM_CXMENUCHECK) - 2 * edge : width - 4 * edge;
    }
    return width;
}

// The widest of the texts and the tallest, in the control's font, and that font's height; false
// when the control's font is not a font.
bool measure(HWND control, const std::vector<std::wstring>& texts, SIZE& extent, LONG& fontHeight) {
    extent = {0, 0};
    fontHeight = 0;
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW face = {};
    if (font && !GetObjectW(font, sizeof face, &face)) return false;
    fontHeight = face.lfHeight;
    // A control without a font of its own draws with the system font.
    if (!font) font = GetStockObject(SYSTEM_FONT);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font);
    for (const std::wstring& text : texts) {
        SIZE size = {};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        extent.cx = std::max(extent.cx, size.cx);
        extent.cy = std::max(extent.cy, size.cy);
    }
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return true;
}

struct Report {
    FILE* Out;
    HWND Window;
    bool Measure;  // only in the window's own process
    bool FontsRead = true;
};

BOOL CALLBACK writeControl(HWND control, LPARAM data) {
    auto* report = reinterpret_cast<Report*>(data);
    wchar_t className[64] = {};
    GetClassNameW(control, className, 64);
    RECT r = {};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, report->Window, reinterpret_cast<POINT*>(&r), 2);
    const int width = r.right - r.left;
    std::vector<std::wstring> texts = shownTexts(control, className);
    SIZE extent = {};
    LONG fontHeight = 0;
    if (report->Measure && !measure(control, texts, extent, fontHeight)) report->FontsRead = false;
    std::wstring shown = _wcsicmp(className, L"COMBOBOX") == 0 || texts.empty() ? L"" : texts[0];
    std::fprintf(report->Out, "control %s %d %ld %ld %d %ld %d %ld %ld %ld %s\n",
                 utf8(className).c_str(), GetDlgCtrlID(control), r.left, r.top, width,
                 r.bottom - r.top, textRoom(control, className, width), extent.cx, extent.cy,
                 fontHeight, utf8(shown).c_str());
    return TRUE;
}

void reportError(std::string_view message) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

// The display, the work area and the window with each of its controls.
bool writeLayout(FILE* out, HWND window, bool measure, int layoutDpi) {
    HDC screen = GetDC(nullptr);
    std::fprintf(out, "dpi %d", GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    if (layoutDpi) std::fprintf(out, " %d", layoutDpi);
    std::fprintf(out, "\n");
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    std::fprintf(out, "workarea %ld %ld %ld %ld\n", monitor.rcWork.left, monitor.rcWork.top,
                 monitor.rcWork.right, monitor.rcWork.bottom);
    RECT frame = {};
    RECT client = {};
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    std::fprintf(out, "window %ld %ld %ld %ld %ld %ld\n", frame.left, frame.top,
                 frame.right - frame.left, frame.bottom - frame.top, client.right, client.bottom);
    Report report{out, window, measure};
    EnumChildWindows(window, writeControl, reinterpret_cast<LPARAM>(&report));
    return report.FontsRead;
}

void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The screensaver's own start: physical pixels and metrics, and the trackbar class.
    SetProcessDPIAware();
    InitCommonControls();
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 3) return 2;
    const std::wstring mode = argv[1];
    const bool open = mode == L"open";
    if (!open && (mode != L"read" || argc < 4)) return 2;
    FILE* out = _wfopen(argv[open ? 2 : 3], L"wb");
    if (!out) return 2;
    int status = 1;
    if (open) {
        ConfigWindow config{defaultSettings(), reportError};
        if (HWND window = createConfigWindow(config)) {
            pumpMessages();
            status = writeLayout(out, window, true, config.Dpi) ? 0 : 3;
            DestroyWindow(window);
            pumpMessages();
        }
    } else {
        Search search;
        search.Title = argv[2];
        EnumWindows(matchTitle, reinterpret_cast<LPARAM>(&search));
        if (search.Found) status = writeLayout(out, search.Found, false, 0) ? 0 : 3;
    }
    std::fclose(out);
    return status;
}
