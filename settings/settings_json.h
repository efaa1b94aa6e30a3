// The stored form of the settings: a compact JSON object of every field, the forty of the first
// format and those added after them, and the tolerant reader that applies whatever members of
// such a text it can, field by field. Readers of older versions skip the keys they do not know.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/settings.h"

// The compact text of clampSettings(s) in field order with shortest round-trip numbers; nullopt
// when a double field holds a NaN.
std::optional<std::string> encodeSettingsJson(const Settings& s);

// Applies the members of a JSON object text over r: exact key match first, else a match that
// ignores letter case; unknown keys, nulls and ill-typed values are skipped; a later duplicate
// wins. A text that is not well-formed JSON, or not an object, changes nothing (returns false).
bool decodeSettingsJson(std::string_view text, Settings& r);

// The settings a stored text describes: the defaults, decoded over, with the keys added after
// the first format restored to their defaults when absent from the raw text, then clamped.
Settings settingsFromStoredText(std::string_view text);
