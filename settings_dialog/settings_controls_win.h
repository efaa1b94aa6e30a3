// Moving values between a Settings record and the settings window's controls: filling, reading
// back, the enabling rules, the percentage labels and the move-gap check before OK. Called
// by the settings window's procedure (config_window_win.cpp) and by its tests.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

#include "settings/settings.h"
#include "settings_dialog/config_window.h"
#include "settings_dialog/settings_rows.h"

// Control access by id within the window. A missing control is skipped, and a getter then
// returns 0, false or the empty text.
void setSlider(HWND window, int id, int value);
int getSlider(HWND window, int id);
void setTextControl(HWND window, int id, std::string_view text);
// At most 127 characters of the control's text.
std::string getTextControl(HWND window, int id);
void setCheck(HWND window, int id, bool checked);
bool getCheck(HWND window, int id);
void setCombo(HWND window, int id, int index);
// The selected item; no selection reads as 0.
int getCombo(HWND window, int id);

// Shows clampSettings(s) in the rows' controls and applies the enabling rules.
void populateSettingsControls(HWND window, const Settings& s);
// The record the controls describe, clamped. It starts from the loaded settings: fields without a
// control, edits that do not parse and missing controls keep the loaded values.
Settings readSettingsControls(HWND window, const Settings& loaded);
// Checks the selected gap mode's texts; on a problem shows its message and returns false.
bool validateMoveGapControls(HWND window, ErrorPresenter showError);
// Checks the texts of the enabled edit boxes for a comma that reads as no number of the row's
// field (typed_numbers.h); on the first such text shows the row's range message, puts the focus
// on its box and returns false.
bool validateTypedNumbers(HWND window, ErrorPresenter showError);

// Enables or disables the rows whose rule follows the drop-down list of this field, as it shows
// now; a slider's percentage label goes with it, the rows' own labels stay enabled.
void updateControlsEnabledBy(HWND window, const SettingsMember& list);
// Sets a slider row's percentage label from its trackbar.
void updatePercentLabel(HWND window, const SettingsRow& slider);

// The rules and labels by name: the smoothing trackbar follows the shading style, the gap edits
// the gap mode, and each percentage label its trackbar.
void updateSmoothingControlsEnabled(HWND window);
void updateMoveGapControlsEnabled(HWND window);
void updateWireOpacityLabel(HWND window);
void updateHandOpacityLabel(HWND window);
void updateSmoothingAmountLabel(HWND window);
