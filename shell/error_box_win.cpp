/*
 * Shows errors in message boxes that have no owner window, and waits there until the user closes
 * them.
 */
#include "base/text.h"
#include "shell/shell_win.h"

void showError(std::string_view message) {
    std::optional<std::wstring> text = utf16Ptr(message);
    MessageBoxW(nullptr, text ? text->c_str() : L"", L"Vantrel", MB_OK | MB_ICONERROR);
}

// The text is a wide literal, so nothing is converted or allocated here while memory is short.
void showOutOfMemory() {
    MessageBoxW(nullptr,
                L"There is not enough memory to start Vantrel. Close some programs and try again.",
                L"Vantrel", MB_OK | MB_ICONERROR);
}
