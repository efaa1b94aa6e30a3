// The settings window's rows as one table beside the settings' field table: its sections in their
// columns, and in each its rows with their kind, label, control ids, the field they show, a
// drop-down list's items and the choice that enables them. The window builds, fills and reads its
// controls by walking it (config_window_win.cpp, settings_controls_win.cpp), and the XScreenSaver
// description takes its labels from it (tools/option_texts). A new setting is its field, its
// option and its row.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "settings/settings_fields.h"

enum class RowKind {
    Edit,    // a label and an edit box: the field's number as text
    Combo,   // a label and a drop-down list of the row's choices; the item index is the value
    Check,   // a check box with the label as its text; checked is true
    Slider,  // a label, a trackbar over the field's range and the position as a percentage
    Button,  // a push button with the label on it, under the edit boxes; no field
    Text,    // lines the window writes at run time, such as a status; no field
    Path,    // a label, an edit of the field's text and a "Browse..." button (ButtonId) after it
};

enum class Column { Left, Right };

// A control that a drop-down list switches: enabled exactly while the list of Member shows Value
// or, with WhenShown false, any other item.
struct RowEnabling {
    SettingsMember Member;
    int64_t Value;
    bool WhenShown;
};

struct SettingsRow {
    RowKind Kind;
    const char* Label;  // beside the control, or a check box's or a button's own text
    int Id;             // the row's control
    int ValueLabelId;   // a slider's percentage; 0 for the other kinds
    // The field the row shows; none for a button or a text. Its type suits the kind: a number
    // for an edit or a slider, an enumeration for a drop-down list, a bool for a check box, a
    // text for a path.
    std::optional<SettingsMember> Member;
    std::vector<const char*> Choices;      // a drop-down list's items, in the order of the values
    std::optional<RowEnabling> EnabledBy;  // none: always enabled
    int ButtonId = 0;                      // a path's "Browse..." button; 0 for the other kinds
};

// A heading and the rows under it, in one of the two columns; a column's sections stand one
// below the other in the order of the table.
struct SettingsSection {
    Column Side;
    const char* Title;
    std::vector<SettingsRow> Rows;
};

// The sections in the order their controls are created.
const std::vector<SettingsSection>& settingsSections();
// The row that shows this field, or nullptr.
const SettingsRow* settingsRowFor(const SettingsMember& m);
// The row whose control has this id, or nullptr.
const SettingsRow* settingsRowWithId(int id);

// Whether the rule enables its control while the list shows this item.
bool enabledWhileShown(const RowEnabling& rule, int64_t shown);
