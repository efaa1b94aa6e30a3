// The settings window itself: its class, creation, control layout and window procedure. The
// entry point reaches it through runConfigWindow; tests create it with createConfigWindow and
// drive it through its controls' messages instead of the blocking loop.
#pragma once

#include <initializer_list>
#include <string_view>

#include "shell/shell_win.h"

// The link's underlined face; lives from the controls' creation to the window's destruction.
extern HFONT linkFont;

// Registers the class, creates the window with its filled controls and shows it; null after the
// error box when either step fails.
HWND createConfigWindow();
LRESULT CALLBACK configWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Creates every control of the layout, then fills them from `settings`.
void createSettingsControls(HWND window);

// One child control; null when it could not be created. The font is applied when given.
HWND createChild(std::string_view className, std::string_view text, DWORD style, int x, int y,
                 int width, int height, HWND parent, int id, HFONT font);
void addEditRow(HWND parent, int x, int y, std::string_view label, int id, HFONT font);
void addSliderRow(HWND parent, int x, int y, std::string_view label, int id, int valueLabelId,
                  HFONT font);
void addCheckRow(HWND parent, int x, int y, std::string_view label, int id, HFONT font);
void addComboRow(HWND parent, int x, int y, std::string_view label, int id,
                 std::initializer_list<std::string_view> items, HFONT font);
