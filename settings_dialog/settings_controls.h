// The values of the settings window's controls: the text an edit shows for its field and how it
// is read back, the position, item or check state of the other rows, the percentage labels and
// the move-gap check before OK. Portable; the Windows side of the dialog
// (settings_controls_win.cpp) applies them to the rows of settings_rows.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/settings.h"
#include "settings_dialog/settings_rows.h"

// An edit's text for the row's field of s: doubles never in exponent notation ("0.0000001"), a
// path as it is.
std::string editTextFor(const SettingsRow& row, const Settings& s);
// Reads an edit's text into the row's field of r, a decimal comma as a point (typed_numbers.h);
// text that does not parse, and a NaN, keep r's value. A path's text is read with pathText
// (clampSettings then refuses one it cannot keep).
void readEditText(const SettingsRow& row, std::string_view text, Settings& r);
// A path as typed or pasted: without the white space round it, and without the quotes round it
// that Explorer's "Copy as path" adds.
std::string pathText(std::string_view text);
// The position, item index or check state (0/1) the row's control shows for s.
int64_t controlValueFor(const SettingsRow& row, const Settings& s);
void readControlValue(const SettingsRow& row, int64_t value, Settings& r);

// A slider's ends: its field's limits.
struct SliderRange {
    int Lowest;
    int Highest;
};
SliderRange sliderRange(const SettingsRow& row);
// A trackbar's label: "16%".
std::string percentLabel(int64_t position);

// The messages that refuse move-gap texts; the seconds in them are the gap fields' limits.
std::string fixedGapMessage();
std::string randomRangeMessage();
constexpr const char* kRandomOrderMessage =
    "The random maximum gap cannot be lower than the random minimum gap.";

// The message that refuses the move-gap texts of the selected mode (any mode but fixed is random),
// or nullopt when they are acceptable. Only the selected mode's texts are looked at; a text is
// acceptable when it reads as seconds within its field's limits, a decimal comma as a point.
std::optional<std::string> moveGapProblem(MoveGap gapMode, std::string_view fixedText,
                                          std::string_view minText, std::string_view maxText);
