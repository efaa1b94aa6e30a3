// The forty settings fields as a table (JSON key, type, member), in stored order, so that the
// JSON codec and comparisons walk one list instead of repeating forty names.
#pragma once

#include <array>
#include <cstdint>

#include "settings/settings.h"

enum class SettingsFieldType { Double, Int, Bool };

struct SettingsField {
    const char* Key;
    SettingsFieldType Type;
    double Settings::*DoubleMember;
    int64_t Settings::*IntMember;
    bool Settings::*BoolMember;
};

constexpr int kSettingsFieldCount = 40;

const std::array<SettingsField, kSettingsFieldCount>& settingsFields();
// Field values equal (doubles by ==, so a NaN never equals anything).
bool settingsFieldEqual(const SettingsField& f, const Settings& a, const Settings& b);
