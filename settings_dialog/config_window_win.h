// The settings window itself: its class, creation, control layout and window procedure. The
// entry point reaches it through runConfigWindow; tests create it with createConfigWindow and
// drive it through its controls' messages instead of the blocking loop.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

#include "settings/settings.h"
#include "settings_dialog/config_window.h"
#include "settings_dialog/games_look_win.h"
#include "settings_dialog/settings_controls.h"
#include "settings_dialog/settings_rows.h"

// One settings window's state, which outlives it; the window procedure reaches it through the
// window's user data.
struct ConfigWindow {
    ::Settings Settings;       // shown when the window opens; what OK stored afterwards
    ErrorPresenter ShowError;  // how problems reach the user
    HFONT LinkFont = nullptr;  // the link's underlined face, from the controls' creation to the
                               // window's destruction
    int Dpi = kLayoutDpi;      // of the monitor the window opens on, which the layout is scaled to
    GamesLook Games = {};      // what the chosen games hold, read while the window is open
};

// Registers the class, creates the window with its filled controls and shows it; null after the
// error message when either step fails.
HWND createConfigWindow(ConfigWindow& config);
LRESULT CALLBACK configWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Creates every control of the layout, then fills them from the window's settings.
void createSettingsControls(HWND window, ConfigWindow& config);

// One child control at a place in client pixels; null when it could not be created. The font is
// applied when given.
HWND createChild(std::string_view className, std::string_view text, DWORD style, int x, int y,
                 int width, int height, HWND parent, int id, HFONT font);
// The controls of the rows of these sections where the layout puts them, scaled to the dpi.
void createRowControls(HWND parent, const std::vector<SettingsSection>& sections,
                       const ConfigLayout& layout, HFONT font, int dpi);
// The rows of each kind; x and y are 96-dpi figures, and the row's controls are placed and sized
// scaled to the dpi.
void addEditRow(HWND parent, int x, int y, std::string_view label, int id, HFONT font, int dpi);
void addSliderRow(HWND parent, int x, int y, std::string_view label, int id, int valueLabelId,
                  SliderRange range, HFONT font, int dpi);
void addCheckRow(HWND parent, int x, int y, std::string_view label, int id, HFONT font, int dpi);
void addComboRow(HWND parent, int x, int y, std::string_view label, int id,
                 const std::vector<const char*>& items, HFONT font, int dpi);
void addButtonRow(HWND parent, int x, int y, std::string_view label, int id, HFONT font, int dpi);
void addTextRow(HWND parent, int x, int y, std::string_view text, int id, HFONT font, int dpi);
void addPathRow(HWND parent, int x, int y, std::string_view label, int id, int buttonId, HFONT font,
                int dpi);
