#include "settings_dialog/config_window.h"

#include "shell/shell_win.h"

// Until the settings window exists the configure mode says so and ends.
void runConfigWindow() {
    MessageBoxW(nullptr, L"The Vantrel settings window is not available yet.", L"Vantrel",
                MB_OK | MB_ICONINFORMATION);
}
