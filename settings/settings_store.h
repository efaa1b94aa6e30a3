// Persistence of the settings per Windows user: one JSON text in a registry value under
// HKEY_CURRENT_USER. Loading never fails visibly; saving reports success as a bool.
#pragma once

#include "settings/settings.h"

// Where the Windows build keeps the text, under HKEY_CURRENT_USER: the key, the value it reads and
// writes, and the value of the older format it reads when that one is missing. The test and
// benchmark scripts take the names from these lines (scripts/wine-lib.sh).
constexpr const char* kSettingsKey = "Software\\Halvern\\Vantrel";
constexpr const char* kSettingsValue = "SettingsJSONV62User";
constexpr const char* kOlderSettingsValue = "SettingsJSONV60User";

// The stored settings, or the defaults field by field where they are missing or unreadable.
Settings loadSettings();
// Stores clampSettings(s); false when it holds a NaN or the registry refused the write.
bool saveSettings(const Settings& s);
