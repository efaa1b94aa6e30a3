/*
 * Keeps the settings as one JSON string in the current user's part of the registry. Loading takes
 * the text of the current value, or of the older one when that gives none, and hands it to the
 * JSON reader; without a key or a text it returns the clamped defaults. Saving encodes the
 * settings and converts every string before it opens the key, so a failure there leaves the stored
 * value untouched.
 */
#include "settings/settings_store.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "settings/settings_json.h"

namespace {

constexpr DWORD kMaxValueUnits = 4096;  // 8192 bytes including the terminator

// Closes the key on every way out.
struct OpenKey {
    HKEY Key = nullptr;
    ~OpenKey() {
        if (Key) RegCloseKey(Key);
    }
};

// The value's text up to its first NUL, when it is a REG_SZ of at most 8192 bytes.
std::optional<std::string> readTextValue(HKEY key, const char* name) {
    std::optional<std::wstring> valueName = utf16Ptr(name);
    if (!valueName) return std::nullopt;
    std::vector<wchar_t> buffer(kMaxValueUnits, L'\0');
    DWORD type = 0;
    DWORD size = kMaxValueUnits * sizeof(wchar_t);
    LONG status = RegQueryValueExW(key, valueName->c_str(), nullptr, &type,
                                   reinterpret_cast<BYTE*>(buffer.data()), &size);
    if (status != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
    // REG_SZ data may come without a terminator, so the scan also stops at the buffer's end. A
    // shorter unterminated text still ends in the right place, because the buffer was filled with
    // NULs before the query.
    size_t units = 0;
    while (units < buffer.size() && buffer[units] != L'\0')
        ++units;
    std::u16string wide(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(units));
    return utf16ToUtf8(wide);
}

}  // namespace

Settings loadSettings() {
    std::optional<std::wstring> keyName = utf16Ptr(kSettingsKey);
    OpenKey key;
    if (!keyName ||
        RegOpenKeyExW(HKEY_CURRENT_USER, keyName->c_str(), 0, KEY_READ, &key.Key) !=
            ERROR_SUCCESS ||
        !key.Key) {
        return clampSettings(defaultSettings());
    }
    std::optional<std::string> text = readTextValue(key.Key, kSettingsValue);
    // Reached when the first value yields no text; a text that is there but is bad JSON does not
    // lead to the older value.
    if (!text) text = readTextValue(key.Key, kOlderSettingsValue);
    if (!text) return clampSettings(defaultSettings());
    return settingsFromStoredText(*text);
}

bool saveSettings(const Settings& s) {
    std::optional<std::string> json = encodeSettingsJson(s);
    if (!json) return false;
    std::optional<std::wstring> text = utf16Ptr(*json);
    std::optional<std::wstring> keyName = utf16Ptr(kSettingsKey);
    std::optional<std::wstring> valueName = utf16Ptr(kSettingsValue);
    if (!text || !keyName || !valueName) return false;
    OpenKey key;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, keyName->c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key.Key, &disposition) != ERROR_SUCCESS ||
        !key.Key) {
        return false;
    }
    // Counted in bytes with the terminator: 100 units are stored as (100 + 1) * 2 = 202 bytes.
    DWORD bytes = static_cast<DWORD>((text->size() + 1) * sizeof(wchar_t));
    LONG status = RegSetValueExW(key.Key, valueName->c_str(), 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(text->c_str()), bytes);
    return status == ERROR_SUCCESS;
}
