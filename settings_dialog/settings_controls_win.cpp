/*
 * Carries values between a Settings record and the window's controls by walking the rows table and
 * sending each child control the messages its kind understands. The portable functions convert the
 * values; the code here only moves them. Filling takes two passes, values first and enabling rules
 * second, because a rule reads its list's item from the control itself. The two validate functions
 * belong before readSettingsControls, which keeps the loaded value for unreadable text and clamps
 * the rest without telling the user.
 */
#include "settings_dialog/settings_controls_win.h"

#include <commctrl.h>

#include <cstdint>
#include <optional>

#include "base/text.h"
#include "settings_dialog/games_look_win.h"
#include "settings_dialog/settings_controls.h"
#include "settings_dialog/settings_rows.h"
#include "settings_dialog/typed_numbers.h"

namespace {

constexpr int kTextCapacity = 128;  // GetWindowTextW buffer: 127 characters and the NUL

void enableControl(HWND window, int id, bool enabled) {
    if (HWND control = GetDlgItem(window, id)) EnableWindow(control, enabled ? TRUE : FALSE);
}

// The row's control by its kind, from c; a slider's label follows its position.
void fillControl(HWND window, const SettingsRow& row, const Settings& c) {
    switch (row.Kind) {
        case RowKind::Edit:
            setTextControl(window, row.Id, editTextFor(row, c));
            break;
        case RowKind::Combo:
            setCombo(window, row.Id, static_cast<int>(controlValueFor(row, c)));
            break;
        case RowKind::Check:
            setCheck(window, row.Id, controlValueFor(row, c) != 0);
            break;
        case RowKind::Slider:
            setSlider(window, row.Id, static_cast<int>(controlValueFor(row, c)));
            // Reads the position back from the trackbar, which limits it to its own range, so the
            // label shows what the slider shows and must be set after it.
            updatePercentLabel(window, row);
            break;
        case RowKind::Path:
            setTextControl(window, row.Id, editTextFor(row, c));
            break;
        case RowKind::Button:
        case RowKind::Text:
            break;  // no field
    }
}

// Writes one control's value into r. The row needs a member for every kind except Button and Text,
// which are skipped because they have none to dereference.
void readControl(HWND window, const SettingsRow& row, Settings& r) {
    switch (row.Kind) {
        case RowKind::Edit:
            readEditText(row, getTextControl(window, row.Id), r);
            break;
        case RowKind::Combo:
            readControlValue(row, getCombo(window, row.Id), r);
            break;
        case RowKind::Check:
            readControlValue(row, getCheck(window, row.Id) ? 1 : 0, r);
            break;
        case RowKind::Slider:
            readControlValue(row, getSlider(window, row.Id), r);
            break;
        case RowKind::Path:
            // getTextControl would cut the path at 127 characters, and the shortened path would
            // then be stored.
            readEditText(row, pathControlText(window, row.Id), r);
            break;
        case RowKind::Button:
        case RowKind::Text:
            break;  // no field
    }
}

// The control id of the row that shows this field; one that no control carries when none does
// (the labels' 0 would find a label).
int controlIdOf(const SettingsMember& m) {
    constexpr int kNoControl = -1;
    const SettingsRow* row = settingsRowFor(m);
    return row ? row->Id : kNoControl;
}

void updatePercentLabelOf(HWND window, const SettingsMember& m) {
    if (const SettingsRow* row = settingsRowFor(m)) updatePercentLabel(window, *row);
}

}  // namespace

void setSlider(HWND window, int id, int value) {
    if (HWND control = GetDlgItem(window, id)) SendMessageW(control, TBM_SETPOS, TRUE, value);
}

int getSlider(HWND window, int id) {
    HWND control = GetDlgItem(window, id);
    if (!control) return 0;
    return static_cast<int>(SendMessageW(control, TBM_GETPOS, 0, 0));
}

// Text that utf16Ptr cannot convert leaves the control as it was instead of emptying it.
void setTextControl(HWND window, int id, std::string_view text) {
    HWND control = GetDlgItem(window, id);
    std::optional<std::wstring> wide = utf16Ptr(text);
    if (control && wide) SetWindowTextW(control, wide->c_str());
}

std::string getTextControl(HWND window, int id) {
    HWND control = GetDlgItem(window, id);
    if (!control) return "";
    wchar_t buffer[kTextCapacity] = {};
    int length = GetWindowTextW(control, buffer, kTextCapacity);
    if (length <= 0) return "";
    // The length GetWindowTextW returns leaves out the NUL, so the range ends just before it. The
    // iterator pair converts each wchar_t to the distinct type char16_t.
    return utf16ToUtf8(std::u16string(buffer, buffer + length));
}

void setCheck(HWND window, int id, bool checked) {
    if (HWND control = GetDlgItem(window, id)) {
        SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

bool getCheck(HWND window, int id) {
    HWND control = GetDlgItem(window, id);
    return control && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// An index outside the list clears the selection, which getCombo then reads as item 0.
void setCombo(HWND window, int id, int index) {
    if (HWND control = GetDlgItem(window, id)) SendMessageW(control, CB_SETCURSEL, index, 0);
}

int getCombo(HWND window, int id) {
    HWND control = GetDlgItem(window, id);
    if (!control) return 0;
    // CB_ERR, the answer when nothing is selected, is -1 and stays negative in 32 bits, so the
    // test below catches it.
    int32_t index = static_cast<int32_t>(SendMessageW(control, CB_GETCURSEL, 0, 0));
    return index < 0 ? 0 : index;
}

void populateSettingsControls(HWND window, const Settings& s) {
    // Clamped before anything is shown, so that list indexes and slider positions start from
    // values the record may hold.
    const Settings c = clampSettings(s);
    for (const SettingsSection& section : settingsSections()) {
        for (const SettingsRow& row : section.Rows)
            fillControl(window, row, c);
    }
    // Once every list shows its item, the controls that depend on one follow it.
    for (const SettingsSection& section : settingsSections()) {
        for (const SettingsRow& row : section.Rows) {
            // Only lists are visited because the table's rules are built from enum fields, which
            // have Combo rows.
            if (row.Kind == RowKind::Combo) updateControlsEnabledBy(window, *row.Member);
        }
    }
}

// Disabled controls are read as well, so the values of an unselected mode are kept: with a fixed
// gap chosen, the random minimum and maximum still come from their boxes. The clamp comes last
// because a typed number may lie outside its limits until then.
Settings readSettingsControls(HWND window, const Settings& loaded) {
    Settings r = loaded;
    for (const SettingsSection& section : settingsSections()) {
        for (const SettingsRow& row : section.Rows) {
            // A control that could not be created has nothing to say about its field.
            if (GetDlgItem(window, row.Id)) readControl(window, row, r);
        }
    }
    return clampSettings(r);
}

// The list's index is cast straight to MoveGap, so the items of that row must stand in the
// enumerators' order. A missing box reads as empty text.
bool validateMoveGapControls(HWND window, ErrorPresenter showError) {
    std::optional<std::string> problem =
        moveGapProblem(static_cast<MoveGap>(getCombo(window, controlIdOf(&Settings::MoveGapMode))),
                       getTextControl(window, controlIdOf(&Settings::MoveGapSec)),
                       getTextControl(window, controlIdOf(&Settings::MoveGapMinSec)),
                       getTextControl(window, controlIdOf(&Settings::MoveGapMaxSec)));
    if (!problem) return true;
    showError(*problem);
    return false;
}

bool validateTypedNumbers(HWND window, ErrorPresenter showError) {
    for (const SettingsSection& section : settingsSections()) {
        for (const SettingsRow& row : section.Rows) {
            // The enabled state was set by updateControlsEnabledBy, so that must have run since
            // the list last changed, or the wrong mode's boxes are checked.
            HWND control = GetDlgItem(window, row.Id);
            // A box the user cannot edit now keeps the rules of its unselected mode.
            if (row.Kind != RowKind::Edit || !control || !IsWindowEnabled(control)) continue;
            std::optional<std::string> problem =
                typedNumberProblem(row, getTextControl(window, row.Id));
            if (!problem) continue;
            showError(*problem);
            // Set after the message, since a message box would take the focus away again.
            SetFocus(control);
            return false;
        }
    }
    return true;
}

// Works from the item the list shows now, not from a stored record, so it must be called again
// after each change of the list. With the gap list on Random, boxes 1141 and 1142 are enabled and
// 1123 is disabled. Rows ruled by another list, or by none, are left alone.
void updateControlsEnabledBy(HWND window, const SettingsMember& list) {
    const int shown = getCombo(window, controlIdOf(list));
    for (const SettingsSection& section : settingsSections()) {
        for (const SettingsRow& row : section.Rows) {
            if (!row.EnabledBy || row.EnabledBy->Member != list) continue;
            const bool enabled = enabledWhileShown(*row.EnabledBy, shown);
            enableControl(window, row.Id, enabled);
            // An id of 0 means that the row has no such companion control. Passing it on could
            // reach an unrelated label, since labels carry 0.
            if (row.ValueLabelId != 0) enableControl(window, row.ValueLabelId, enabled);
            if (row.ButtonId != 0) enableControl(window, row.ButtonId, enabled);
        }
    }
}

// The label does not follow the trackbar by itself, so this has to run after each change of
// position.
void updatePercentLabel(HWND window, const SettingsRow& slider) {
    setTextControl(window, slider.ValueLabelId, percentLabel(getSlider(window, slider.Id)));
}

void updateSmoothingControlsEnabled(HWND window) {
    updateControlsEnabledBy(window, &Settings::ShadingStyle);
}

void updateMoveGapControlsEnabled(HWND window) {
    updateControlsEnabledBy(window, &Settings::MoveGapMode);
}

// This and the two functions below find the slider through its field, so changing a control id in
// the rows table needs no change here. A field without a row is skipped.
void updateWireOpacityLabel(HWND window) {
    updatePercentLabelOf(window, &Settings::WireOverlayOpacity);
}

void updateHandOpacityLabel(HWND window) {
    updatePercentLabelOf(window, &Settings::HandOpacity);
}

void updateSmoothingAmountLabel(HWND window) {
    updatePercentLabelOf(window, &Settings::SmoothingAmount);
}
