#include "base/text.h"
#include "shell/shell_win.h"

void showError(std::string_view message) {
    std::optional<std::wstring> text = utf16Ptr(message);
    MessageBoxW(nullptr, text ? text->c_str() : L"", L"Vantrel", MB_OK | MB_ICONERROR);
}
