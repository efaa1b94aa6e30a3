// Fuzz target: any stored settings text is read without crashing into a record that is already
// within its limits and survives a save and a reload unchanged.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/settings_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Settings s = settingsFromStoredText(text);
    if (clampSettings(s) != s) std::abort();
    std::optional<std::string> stored = encodeSettingsJson(s);
    if (!stored) std::abort();  // a loaded record never holds a NaN
    if (settingsFromStoredText(*stored) != s) std::abort();
    Settings over = defaultSettings();
    decodeSettingsJson(text, over);
    return 0;
}
