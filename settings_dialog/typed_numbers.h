// Numbers as users type them into the settings window's edit boxes. A German or French user writes
// 0,7 for 0.7: a comma is read as the decimal point where the text has no point and no other
// comma. A text with a comma that still reads as no number of its field (a whole-number field, a
// second comma, a comma beside a point) is refused with the row's range message before OK stores
// anything, as the gap boxes refuse theirs, so that nothing typed is dropped without a word. Texts
// without a comma are read as they always were. Portable; the window's controls
// (settings_controls.cpp, settings_controls_win.cpp) read their texts through it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings_dialog/settings_rows.h"

// The text with its one comma made a decimal point when it has no point and no other comma;
// otherwise the text as it is.
std::string withDecimalPoint(std::string_view text);

// The message that refuses an edit row's text: a text with a comma that is no number of the row's
// field. Nullopt when the text is acceptable (a number out of range is limited as one typed with
// a point is), and for every text without a comma, which keeps the edit's old rules.
std::optional<std::string> typedNumberProblem(const SettingsRow& row, std::string_view text);

// "The value of "<label>" must be a number between <lowest> and <highest>.", or "a whole number"
// for an integer field.
std::string rowRangeMessage(const SettingsRow& row);
