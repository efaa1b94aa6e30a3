#include "settings_dialog/settings_controls_win.h"

#include <commctrl.h>

#include <cstdint>
#include <optional>

#include "settings_dialog/settings_controls.h"
#include "base/text.h"

namespace {

constexpr int kTextCapacity = 128;  // GetWindowTextW buffer: 127 characters and the NUL

void enableControl(HWND window, int id, bool enabled) {
    if (HWND control = GetDlgItem(window, id)) EnableWindow(control, enabled ? TRUE : FALSE);
}

void updatePercentLabel(HWND window, int sliderId, int labelId) {
    setTextControl(window, labelId, percentLabel(getSlider(window, sliderId)));
}

void runAfterFill(HWND window, AfterFill then) {
    if (then == AfterFill::SmoothingEnabling) updateSmoothingControlsEnabled(window);
    if (then == AfterFill::MoveGapEnabling) updateMoveGapControlsEnabled(window);
}

void fillControl(HWND window, const ControlBinding& b, const Settings& c) {
    switch (b.Kind) {
        case ControlKind::DoubleEdit:
        case ControlKind::IntEdit:
            setTextControl(window, b.Id, editTextFor(b, c));
            break;
        case ControlKind::Combo:
            setCombo(window, b.Id, static_cast<int>(controlValueFor(b, c)));
            break;
        case ControlKind::Check:
            setCheck(window, b.Id, controlValueFor(b, c) != 0);
            break;
        case ControlKind::Slider:
            setSlider(window, b.Id, static_cast<int>(controlValueFor(b, c)));
            updatePercentLabel(window, b.Id, b.LabelId);
            break;
    }
}

void readControl(HWND window, const ControlBinding& b, Settings& r) {
    switch (b.Kind) {
        case ControlKind::DoubleEdit:
        case ControlKind::IntEdit:
            readEditText(b, getTextControl(window, b.Id), r);
            break;
        case ControlKind::Combo:
            readControlValue(b, getCombo(window, b.Id), r);
            break;
        case ControlKind::Check:
            readControlValue(b, getCheck(window, b.Id) ? 1 : 0, r);
            break;
        case ControlKind::Slider:
            readControlValue(b, getSlider(window, b.Id), r);
            break;
    }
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

void setCombo(HWND window, int id, int index) {
    if (HWND control = GetDlgItem(window, id)) SendMessageW(control, CB_SETCURSEL, index, 0);
}

int getCombo(HWND window, int id) {
    HWND control = GetDlgItem(window, id);
    if (!control) return 0;
    int32_t index = static_cast<int32_t>(SendMessageW(control, CB_GETCURSEL, 0, 0));
    return index < 0 ? 0 : index;
}

void populateSettingsControls(HWND window, const Settings& s) {
    Settings c = clampSettings(s);
    for (const ControlBinding& b : settingsControlBindings()) {
        fillControl(window, b, c);
        runAfterFill(window, b.Then);
    }
}

Settings readSettingsControls(HWND window, const Settings& loaded) {
    Settings r = loaded;
    for (const ControlBinding& b : settingsControlBindings()) {
        // A control that could not be created has nothing to say about its field.
        if (GetDlgItem(window, b.Id)) readControl(window, b, r);
    }
    return clampSettings(r);
}

bool validateMoveGapControls(HWND window, ErrorPresenter showError) {
    std::optional<std::string> problem = moveGapProblem(
        static_cast<MoveGap>(getCombo(window, IdMoveGapMode)), getTextControl(window, IdMoveGapSec),
        getTextControl(window, IdMoveGapMinSec), getTextControl(window, IdMoveGapMaxSec));
    if (!problem) return true;
    showError(*problem);
    return false;
}

void updateSmoothingControlsEnabled(HWND window) {
    bool smoothed = static_cast<Shading>(getCombo(window, IdShadingStyle)) == Shading::Smoothed;
    enableControl(window, IdSmoothingAmount, smoothed);
    enableControl(window, IdSmoothingAmountLabel, smoothed);
}

void updateMoveGapControlsEnabled(HWND window) {
    bool random = static_cast<MoveGap>(getCombo(window, IdMoveGapMode)) == MoveGap::Random;
    enableControl(window, IdMoveGapSec, !random);
    enableControl(window, IdMoveGapMinSec, random);
    enableControl(window, IdMoveGapMaxSec, random);
}

void updateWireOpacityLabel(HWND window) {
    updatePercentLabel(window, IdWireOverlayOpacity, IdWireOverlayOpacityLabel);
}

void updateHandOpacityLabel(HWND window) {
    updatePercentLabel(window, IdHandOpacity, IdHandOpacityLabel);
}

void updateSmoothingAmountLabel(HWND window) {
    updatePercentLabel(window, IdSmoothingAmount, IdSmoothingAmountLabel);
}
