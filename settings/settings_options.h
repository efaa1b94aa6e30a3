// The settings a viewer changes most, as named options: the Linux program's command line, the
// controls of its XScreenSaver description and the option lists of its usage and manual page are
// all made from this one table. Each option names a row of the field table (settings_fields.h),
// which alone gives its type, default and limits; the settings window's row of the same field
// gives the XScreenSaver control its label (settings_dialog/settings_rows.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_fields.h"

struct SettingsOption {
    // --NAME VALUE; a bool field is turned on by --NAME and off by --no-NAME.
    const char* Name;
    SettingsMember Member;
    const char* Help;       // what it does, in a few words, for the usage and the manual page
    const char* Value;      // a number's placeholder in the usage ("N", "SECONDS")
    const char* LowLabel;   // the words at the two ends of a number's slider
    const char* HighLabel;  //
    // An enumeration's words on the command line, in the order of its values.
    std::vector<const char*> Choices;
};

// The options in the order the usage, the manual page and the settings window show them.
const std::vector<SettingsOption>& settingsOptions();
// The option called name (without dashes), or nullptr.
const SettingsOption* settingsOptionNamed(std::string_view name);
// The field table's row of the option's member.
const SettingsField& optionField(const SettingsOption& o);
// Whether the settings window shows the field without an option: what only a Windows run does.
// Showing the board on every monitor is one: XScreenSaver runs a display mode on every screen
// itself.
bool fieldWithoutOption(const SettingsMember& m);

// The value a command-line text gives the option's field, before clamping: a decimal number for
// a double field, a whole decimal number for an int field, one of the words for an enumeration.
// nullopt when the text is none of these, or a number beyond a double's or an int's range.
std::optional<SettingsValue> readOptionValue(const SettingsOption& o, std::string_view text);
// A value of the option's field as the command line writes it: a number in plain decimal, an
// enumeration's word, "on" or "off" for a bool.
std::string optionValueText(const SettingsOption& o, const SettingsValue& v);
// What the option takes, for messages and the usage: "N", "low|medium|high"; empty for a bool.
std::string optionValueForm(const SettingsOption& o);
// The option's range and default from the field table, for the usage and the manual page:
// "10 to 60, default 60", "default high", "default off".
std::string optionLimitsText(const SettingsOption& o);
