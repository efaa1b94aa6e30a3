// Test helper that reads a message box as a user reads it: finds the visible dialog window with
// the given caption and writes the texts of its child controls, one a line, as UTF-8. A window
// class may be named for a window that is not a dialog box, such as the settings window.
//   dialog_text.exe <caption> <output file> [window class]
// Exits 0 when such a dialog was found, 1 when none was, 2 on bad arguments or no output file.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr const wchar_t* kDialogClass = L"#32770";

struct Search {
    std::wstring Caption;
    std::wstring Class = kDialogClass;
    HWND Found = nullptr;
};

BOOL CALLBACK matchDialog(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    wchar_t className[64] = {};
    wchar_t caption[256] = {};
    GetClassNameW(window, className, 64);
    GetWindowTextW(window, caption, 256);
    if (IsWindowVisible(window) && search->Caption == caption &&
        std::wstring(className) == search->Class) {
        search->Found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK writeChildText(HWND child, LPARAM data) {
    wchar_t text[1024] = {};
    int n = GetWindowTextW(child, text, 1024);
    if (n <= 0) return TRUE;
    char utf8[4096] = {};
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, n, utf8, sizeof utf8 - 1, nullptr, nullptr);
    std::fprintf(reinterpret_cast<FILE*>(data), "%.*s\n", bytes, utf8);
    return TRUE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 3) return 2;
    Search search;
    search.Caption = argv[1];
    if (argc > 3) search.Class = argv[3];
    EnumWindows(matchDialog, reinterpret_cast<LPARAM>(&search));
    FILE* out = _wfopen(argv[2], L"wb");
    if (!out) return 2;
    if (search.Found) EnumChildWindows(search.Found, writeChildText, reinterpret_cast<LPARAM>(out));
    std::fclose(out);
    return search.Found ? 0 : 1;
}
