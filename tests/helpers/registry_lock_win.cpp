// Test helper that makes the registry itself refuse to save the settings, as on an account where
// the key cannot be written. The key's parent is made a volatile key, and the registry refuses a
// lasting key under a volatile one (ERROR_CHILD_MUST_BE_VOLATILE): creating the settings key
// fails, as it does on Windows and under Wine alike. (A denying access list on the key would be
// the administrator's way, but Wine does not enforce access lists on registry keys.)
//   registry_lock.exe lock     the key's parent made volatile, without the key (both must not
//                              exist: the caller deletes them first)
//   registry_lock.exe unlock   the volatile parent deleted again
// Exits 0 when done, 1 when the registry refused, 2 on bad arguments.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h>

#include <cwchar>
#include <optional>
#include <string>

#include "base/text.h"
#include "settings/settings_store.h"

namespace {

// The settings key's parent, "Software\<vendor>".
std::optional<std::wstring> parentKeyName() {
    std::optional<std::wstring> key = utf16Ptr(kSettingsKey);
    if (!key) return std::nullopt;
    const size_t last = key->rfind(L'\\');
    if (last == std::wstring::npos) return std::nullopt;
    return key->substr(0, last);
}

bool lockParent(const std::wstring& parent) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, parent.c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                        KEY_READ, nullptr, &key, &disposition) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    // A parent that was there already keeps what it was: not a lock.
    return disposition == REG_CREATED_NEW_KEY;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2 ||
        (std::wcscmp(argv[1], L"lock") != 0 && std::wcscmp(argv[1], L"unlock") != 0))
        return 2;
    const bool lock = std::wcscmp(argv[1], L"lock") == 0;
    LocalFree(argv);
    const std::optional<std::wstring> parent = parentKeyName();
    if (!parent) return 1;
    if (lock) return lockParent(*parent) ? 0 : 1;
    return RegDeleteKeyW(HKEY_CURRENT_USER, parent->c_str()) == ERROR_SUCCESS ? 0 : 1;
}
