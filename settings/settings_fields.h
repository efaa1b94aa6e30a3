// The settings fields as one table (the forty of the first format, then those added after them):
// JSON key, member, default, limit or enumeration, and whether the key came after the first
// stored format. Defaults, clamping, the stored JSON text,
// comparisons and the tests all walk this table instead of naming the fields again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "settings/settings.h"

// Which member of Settings a field is; the member's type is the field's type.
using SettingsMember =
    std::variant<double Settings::*, int64_t Settings::*, bool Settings::*, RenderMode Settings::*,
                 Detail Settings::*, GameMode Settings::*, MoveGap Settings::*, View Settings::*,
                 Shading Settings::*, SmoothEdges Settings::*, GameSource Settings::*,
                 std::string Settings::*>;

// A field's value as it is stored: a double, an integer (an enumeration's too), a bool or a text.
using SettingsValue = std::variant<double, int64_t, bool, std::string>;

// The rule clampSettings applies to a field.
enum class SettingsLimit {
    None,         // any value passes
    Range,        // brought into [Lowest, Highest]; a NaN fails both comparisons and stays NaN
    Enumeration,  // a value outside 0..Highest, negatives included, becomes Fallback
    Fixed,        // always the default, whatever was stored
    Text,         // a text of more than Highest UTF-16 code units, or holding a control character,
                  // becomes the default
};

struct SettingsField {
    const char* Key;  // JSON key
    SettingsMember Member;
    SettingsValue Default;
    SettingsLimit Limit;
    SettingsValue Lowest;    // Range
    SettingsValue Highest;   // Range, Enumeration, Text
    SettingsValue Fallback;  // Enumeration
    // Added after the first stored format: when the raw stored text lacks the key, the field is
    // set to its default explicitly (settingsFromStoredText).
    bool LaterKey;
};

constexpr int kSettingsFieldCount = 44;

// The fields in stored order.
const std::array<SettingsField, kSettingsFieldCount>& settingsFields();
// The field stored under exactly this key, or nullptr.
const SettingsField* settingsFieldForKey(std::string_view key);
// The field of this member, or nullptr.
const SettingsField* settingsFieldFor(const SettingsMember& m);

// A member's value, an enumeration as its integer.
SettingsValue memberValue(const SettingsMember& m, const Settings& s);
// Sets the member from a value of its stored type; a value of another type changes nothing.
void setMemberValue(const SettingsMember& m, const SettingsValue& v, Settings& s);

inline SettingsValue fieldValue(const SettingsField& f, const Settings& s) {
    return memberValue(f.Member, s);
}
inline void setFieldValue(const SettingsField& f, const SettingsValue& v, Settings& s) {
    setMemberValue(f.Member, v, s);
}
// Field values equal (doubles by ==, so a NaN never equals anything).
inline bool settingsFieldEqual(const SettingsField& f, const Settings& a, const Settings& b) {
    return fieldValue(f, a) == fieldValue(f, b);
}
