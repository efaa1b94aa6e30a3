// The registry side of the settings under Wine: missing key, wrong value types, oversize
// values, the older value as fallback, and the round trip of all forty keys.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "settings/settings_json.h"
#include "settings/settings_store.h"
#include "base/text.h"
#include "shell/shell_win.h"

namespace {

// The program's own registry names, which the test that follows pins.
const std::wstring kKeyName = utf16Ptr(kSettingsKey).value();
// The pointer refers into the string defined just above it, so that string must stay first and
// unchanged: objects in one file are initialised in order of definition.
const wchar_t* const kKey = kKeyName.c_str();
const std::wstring kCurrentName = utf16Ptr(kSettingsValue).value();
const wchar_t* const kCurrent = kCurrentName.c_str();
const std::wstring kOlderName = utf16Ptr(kOlderSettingsValue).value();
const wchar_t* const kOlder = kOlderName.c_str();

// The other tests reach the registry through these constants and would pass under any names. Only
// the literals here notice a renaming, which would leave stored settings unfound.
TEST(SettingsStoreNames, AreTheKeyAndValuesWindowsUsersHave) {
    EXPECT_STREQ(kSettingsKey, "Software\\Halvern\\Vantrel");
    EXPECT_STREQ(kSettingsValue, "SettingsJSONV62User");
    EXPECT_STREQ(kOlderSettingsValue, "SettingsJSONV60User");
}

// Each test works on the program's real key under HKEY_CURRENT_USER and starts and ends without
// it, so no test sees values left by another.
class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { deleteKey(); }
    void TearDown() override { deleteKey(); }

    // The result is ignored because the key is often absent already. RegDeleteKeyW refuses a key
    // that has subkeys.
    static void deleteKey() { RegDeleteKeyW(HKEY_CURRENT_USER, kKey); }

    // Opens rather than creates, since RegCreateKeyExW would make the very key whose absence is
    // being checked.
    static bool keyExists() {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
            return false;
        }
        RegCloseKey(key);
        return true;
    }

    static void setValue(const wchar_t* name, DWORD type, const std::wstring& text) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        // The size is in bytes and counts the terminator: the ten units of {"fps":30} are stored
        // as 22 bytes.
        RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }

    // Returns the stored text and checks its form on the way. A missing key gives an empty string
    // without those checks; a missing value leaves the type at 0 and fails the first of them.
    static std::wstring readCurrent() {
        wchar_t buffer[8192] = {};
        DWORD size = sizeof buffer;
        DWORD type = 0;
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return L"";
        RegQueryValueExW(key, kCurrent, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        RegCloseKey(key);
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        // wcslen stops at the first NUL, so equality means exactly one terminator was stored and
        // nothing after it.
        EXPECT_EQ(size, (wcslen(buffer) + 1) * sizeof(wchar_t));
        return buffer;
    }
};

TEST_F(SettingsStoreTest, MissingKeyGivesDefaultsAndCreatesNothing) {
    EXPECT_EQ(loadSettings(), defaultSettings());
    EXPECT_FALSE(keyExists());
}

TEST_F(SettingsStoreTest, CurrentValueIsRead) {
    setValue(kCurrent, REG_SZ, L"{\"fps\":30,\"render_mode\":1}");
    Settings s = loadSettings();
    EXPECT_EQ(s.FPS, 30);
    EXPECT_EQ(s.RenderMode, RenderMode::Solid);
}

TEST_F(SettingsStoreTest, WrongTypesCountAsAbsentAndTheOlderValueServes) {
    for (DWORD type : {static_cast<DWORD>(REG_EXPAND_SZ), static_cast<DWORD>(REG_BINARY),
                       static_cast<DWORD>(REG_MULTI_SZ)}) {
        // Without this the older value from the previous pass would still be there, and the first
        // load would give 20 instead of the default 60.
        deleteKey();
        setValue(kCurrent, type, L"{\"fps\":30}");
        EXPECT_EQ(loadSettings().FPS, 60) << type;
        setValue(kOlder, REG_SZ, L"{\"fps\":20}");
        EXPECT_EQ(loadSettings().FPS, 20) << type;
    }
}

TEST_F(SettingsStoreTest, OlderValueIsReadOnlyWhenTheCurrentIsAbsent) {
    setValue(kOlder, REG_SZ, L"{\"fps\":20,\"hand_opacity\":5}");
    Settings older = loadSettings();
    EXPECT_EQ(older.FPS, 20);
    EXPECT_EQ(older.HandOpacity, 5);
    // The older value stays in place, so 40 shows that the current one wins when both exist.
    setValue(kCurrent, REG_SZ, L"{\"fps\":40}");
    EXPECT_EQ(loadSettings().FPS, 40);
}

TEST_F(SettingsStoreTest, OversizeValueIsAbsent) {
    // 17 units of head, 4100 of padding and 2 of tail make 4119, or 8240 bytes with the
    // terminator. The JSON is well formed, so only its size can cause the defaults.
    std::wstring big = L"{\"fps\":30,\"pad\":\"" + std::wstring(4100, L'x') + L"\"}";
    setValue(kCurrent, REG_SZ, big);
    EXPECT_EQ(loadSettings(), defaultSettings());
    // The largest value that fits: 4095 units and the terminator, 8192 bytes.
    std::wstring head = L"{\"fps\":30,\"pad\":\"";
    std::wstring fits = head + std::wstring(4095 - head.size() - 2, L'x') + L"\"}";
    ASSERT_EQ(fits.size(), 4095u);
    setValue(kCurrent, REG_SZ, fits);
    EXPECT_EQ(loadSettings().FPS, 30);
}

TEST_F(SettingsStoreTest, TextEndsAtItsFirstNul) {
    // The NUL is appended as a character because a literal holding it would be cut there on
    // conversion to wstring.
    std::wstring text = std::wstring(L"{\"fps\":30}") + L'\0' + L"garbage";
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    RegSetValueExW(key, kCurrent, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    EXPECT_EQ(loadSettings().FPS, 30);
}

TEST_F(SettingsStoreTest, MalformedTextsGiveDefaults) {
    // The last text is valid but for its leading byte order mark, so getting the default rate
    // instead of 30 shows that the whole text is refused.
    for (const wchar_t* text :
         {L"{\"fps\":3", L"", L"NaN", L"{\"light_strength\":NaN}", L"\xFEFF{\"fps\":30}"}) {
        setValue(kCurrent, REG_SZ, text);
        EXPECT_EQ(loadSettings(), defaultSettings()) << text;
    }
}

TEST_F(SettingsStoreTest, SaveThenLoadRoundTripsAllFortyKeys) {
    Settings s = defaultSettings();
    s.OrbitSpeed = 1.25;
    s.CameraTiltDeg = -12.5;
    s.FPS = 30;
    s.RenderMode = RenderMode::Wireframe;
    s.ShowMovingHand = true;
    s.HandOpacity = 40;
    s.ShadingStyle = Shading::Smoothed;
    s.SmoothingAmount = 55;
    s.MoveGapMode = MoveGap::Fixed;
    s.MoveGapSec = 2.5;
    s.GameMode = static_cast<GameMode>(0);  // fixed: stored as 2
    ASSERT_TRUE(saveSettings(s));
    std::wstring stored = readCurrent();
    // Narrowing unit by unit keeps the text intact only while it is plain ASCII.
    std::string narrow(stored.begin(), stored.end());
    EXPECT_EQ(narrow, encodeSettingsJson(s).value());
    // The comparison is with the clamped settings because the game mode of 0 set above does not
    // come back as 0. Fields not set here are compared at their defaults.
    EXPECT_EQ(loadSettings(), clampSettings(s));
}

TEST_F(SettingsStoreTest, SavingANanStoresNothing) {
    // A good value is stored first, so the refused save can be seen to leave it untouched.
    ASSERT_TRUE(saveSettings(defaultSettings()));
    std::wstring before = readCurrent();
    Settings bad = defaultSettings();
    bad.SpecularStrength = std::nan("");
    EXPECT_FALSE(saveSettings(bad));
    EXPECT_EQ(readCurrent(), before);
}

TEST(Utf16Ptr, RefusesTextsHoldingNul) {
    // The explicit length keeps the NUL inside the string; without it the text would end after "a"
    // and convert normally.
    EXPECT_FALSE(utf16Ptr(std::string("a\0b", 3)).has_value());
    EXPECT_EQ(utf16Ptr("Reykjav\xC3\xADk").value(), L"Reykjav\u00EDk");
    EXPECT_EQ(utf16Ptr("").value(), L"");
}

}  // namespace
