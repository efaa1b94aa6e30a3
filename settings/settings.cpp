#include "settings/settings.h"

#include <algorithm>

#include "base/text.h"
#include "settings/settings_fields.h"

Settings defaultSettings() {
    Settings s{};
    for (const SettingsField& f : settingsFields())
        setFieldValue(f, f.Default, s);
    return s;
}

namespace {

// v below lo becomes lo, above hi becomes hi. A NaN fails both comparisons and stays NaN; saving
// then refuses the record.
template <typename T>
T limitTo(T v, T lo, T hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// Whether the text fits its bound in UTF-16 code units and holds no control character, which
// the stored text would have to spell out at six times its length.
bool isKeptText(const std::string& text, int64_t longest) {
    const bool control = std::any_of(text.begin(), text.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    return !control && static_cast<int64_t>(utf8ToUtf16(text).size()) <= longest;
}

// The value f's limit makes of v.
SettingsValue limitedValue(const SettingsField& f, SettingsValue v) {
    switch (f.Limit) {
        case SettingsLimit::None:
            return v;
        case SettingsLimit::Fixed:
            return f.Default;
        case SettingsLimit::Range:
            if (double* d = std::get_if<double>(&v)) {
                return limitTo(*d, std::get<double>(f.Lowest), std::get<double>(f.Highest));
            }
            return limitTo(std::get<int64_t>(v), std::get<int64_t>(f.Lowest),
                           std::get<int64_t>(f.Highest));
        case SettingsLimit::Enumeration: {
            // Compared as unsigned so that negative values count as outside.
            const uint64_t last = static_cast<uint64_t>(std::get<int64_t>(f.Highest));
            if (static_cast<uint64_t>(std::get<int64_t>(v)) > last) return f.Fallback;
            return v;
        }
        case SettingsLimit::Text:
            return isKeptText(std::get<std::string>(v), std::get<int64_t>(f.Highest)) ? v
                                                                                      : f.Default;
    }
    return v;
}

}  // namespace

Settings clampSettings(Settings s) {
    for (const SettingsField& f : settingsFields())
        setFieldValue(f, limitedValue(f, fieldValue(f, s)), s);
    // The one rule between two fields, once both gap bounds are within their limits.
    if (s.MoveGapMinSec > s.MoveGapMaxSec) s.MoveGapMaxSec = s.MoveGapMinSec;
    return s;
}

bool operator==(const Settings& a, const Settings& b) {
    for (const SettingsField& f : settingsFields()) {
        if (!settingsFieldEqual(f, a, b)) return false;
    }
    return true;
}
