// Persistence of the settings per Windows user: one JSON text in a registry value under
// HKEY_CURRENT_USER. Loading never fails visibly; saving reports success as a bool.
#pragma once

#include "settings/settings.h"

// The stored settings, or the defaults field by field where they are missing or unreadable.
Settings loadSettings();
// Stores clampSettings(s); false when it holds a NaN or the registry refused the write.
bool saveSettings(const Settings& s);
