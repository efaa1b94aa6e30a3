/*
 * Shows error messages through a replaceable presenter, falling back to a modal box when it is
 * null.
 */
#include "shell/shell_win.h"
#include "shell/text.h"

std::optional<std::wstring> utf16Ptr(std::string_view text) {
    // A C string ends at its first NUL, so such text is refused.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    std::u16string wide = utf8ToUtf16(text);
    return std::wstring(wide.begin(), wide.end());
}

ErrorPresenter errorPresenter = showErrorBox;

void showErrorBox(std::string_view message) {
    std::optional<std::wstring> text = utf16Ptr(message);
    MessageBoxW(nullptr, text ? text->c_str() : L"", L"Vantrel", MB_OK | MB_ICONERROR);
}

void showError(std::string_view message) {
    (errorPresenter ? errorPresenter : showErrorBox)(message);
}
