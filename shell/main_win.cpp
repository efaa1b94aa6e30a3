// Process entry: make the process DPI-aware, register the common controls, load the stored
// settings, read the command line and run the chosen mode. The exit code is always 0, also when
// memory runs out while starting: the settings window's mode then says so, the others just end.
#include "shell/shell_win.h"

#include <commctrl.h>
#include <shellapi.h>

#include <new>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "settings/settings_store.h"
#include "settings_dialog/config_window.h"
#include "shell/args.h"
#include "shell/diagnostics.h"
#include "base/text.h"

namespace {

// The process's arguments after the program name, as UTF-8.
std::vector<std::string> commandLineArguments() {
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv) return args;
    for (int i = 1; i < count; ++i) {
        std::wstring wide(argv[i]);
        args.push_back(utf16ToUtf8(std::u16string(wide.begin(), wide.end())));
    }
    LocalFree(argv);
    return args;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    SetProcessDPIAware();
    InitCommonControls();
    DiagnosticsHandle diagnostics;
    bool configMode = false;
    try {
        Settings settings = loadSettings();
        LaunchRequest request = parseArgs(commandLineArguments());
        configMode = request.Mode == "config";
        diagnostics = openDiagnostics();
        diagnoseStart(diagnostics.get(), settings, request.Mode, request.ParentHandle);
        if (configMode) {
            diagnoseStartupMoment(diagnostics.get(), "config_starting");
            runConfigWindow(settings, showError);
        } else {
            runScreensaver(settings, request.Mode == "preview", request.ParentHandle,
                           diagnostics.get());
        }
    } catch (const std::bad_alloc&) {
        // Memory ran out while starting; what the mode held went as it unwound. The settings
        // window's user is told; a screensaver, which nobody may be watching, just ends.
        if (configMode) showOutOfMemory();
    }
    diagnoseEnd(diagnostics.get());
    return 0;
}
