// Test helper standing in for a locked-down account: it gives the settings key a security
// descriptor that lets everyone read it but nobody set a value or create a subkey in it, as an
// administrator's policy would, so that saving is refused by the registry itself.
//   registry_lock.exe lock     creates the key when missing, then denies writing it
//   registry_lock.exe unlock   gives everyone full access to it again
// Exits 0 when done, 1 when the key could not be opened or its security set, 2 on bad arguments.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <aclapi.h>
#include <shellapi.h>

#include <cwchar>
#include <optional>
#include <string>

#include "base/text.h"
#include "settings/settings_store.h"

namespace {

// Writing is what a locked-down account may not do; reading and deleting stay allowed.
constexpr DWORD kDeniedRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

// Everyone gets full access, and with `lock` is denied the rights to write.
bool setKeyAccess(HKEY key, bool lock) {
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone))
        return false;
    EXPLICIT_ACCESSW entries[2] = {};
    for (EXPLICIT_ACCESSW& e : entries) {
        e.grfInheritance = NO_INHERITANCE;
        e.Trustee.TrusteeForm = TRUSTEE_IS_SID;
        e.Trustee.ptstrName = static_cast<LPWSTR>(everyone);
    }
    // A denying entry goes first, as Windows orders them.
    entries[0].grfAccessPermissions = kDeniedRights;
    entries[0].grfAccessMode = DENY_ACCESS;
    entries[1].grfAccessPermissions = KEY_ALL_ACCESS;
    entries[1].grfAccessMode = SET_ACCESS;
    PACL acl = nullptr;
    const ULONG count = lock ? 2 : 1;
    bool done =
        SetEntriesInAclW(count, lock ? entries : entries + 1, nullptr, &acl) == ERROR_SUCCESS &&
        SetSecurityInfo(key, SE_REGISTRY_KEY,
                        DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                        nullptr, acl, nullptr) == ERROR_SUCCESS;
    if (acl) LocalFree(acl);
    FreeSid(everyone);
    return done;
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
    std::optional<std::wstring> keyName = utf16Ptr(kSettingsKey);
    if (!keyName) return 1;
    HKEY key = nullptr;
    // Creating the key needs write access, which a locked key no longer grants; changing its
    // security needs only WRITE_DAC, which the lock leaves alone.
    LONG opened = lock ? RegCreateKeyExW(HKEY_CURRENT_USER, keyName->c_str(), 0, nullptr, 0,
                                         READ_CONTROL | WRITE_DAC, nullptr, &key, nullptr)
                       : RegOpenKeyExW(HKEY_CURRENT_USER, keyName->c_str(), 0,
                                       READ_CONTROL | WRITE_DAC, &key);
    if (opened != ERROR_SUCCESS) return 1;
    const bool done = setKeyAccess(key, lock);
    RegCloseKey(key);
    return done ? 0 : 1;
}
