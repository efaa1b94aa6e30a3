// The settings on Linux: the same JSON text as the Windows registry value, kept per user in
// $XDG_CONFIG_HOME/vantrel/settings.json (~/.config/vantrel/settings.json by default). The
// screensaver only reads it; loadSettings (settings_store.h) is implemented here for Linux.
#pragma once

#include <optional>
#include <string>

#include "settings/settings.h"

// A stored text longer than this gives the defaults, as a registry value over 8192 bytes does.
constexpr size_t kLargestSettingsFile = 8192;

// The settings file's path from the two variables (either may be null): an absolute
// XDG_CONFIG_HOME first, else HOME's .config; empty when neither names a folder.
std::string settingsFilePath(const char* xdgConfigHome, const char* home);
// The file's text up to its first NUL, without a leading UTF-8 byte-order mark; none when the
// file is missing, not a regular file, unreadable or longer than kLargestSettingsFile bytes.
std::optional<std::string> readSettingsFileText(const std::string& path);
// The settings a file holds, field by field where its text is readable, else the defaults.
Settings loadSettingsFile(const std::string& path);
