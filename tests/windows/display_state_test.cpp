// The saver window's part in not drawing while the display is off: the console display state's
// power setting notification, sent to a window of the saver's own window procedure, switches the
// run's display state off and on; other settings and short or missing data change nothing.
#include <gtest/gtest.h>

#include "shell/shell_win.h"

#include <cstring>
#include <vector>

namespace {

constexpr GUID kConsoleDisplayState = {
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
constexpr GUID kOtherSetting = {
    0x02731015, 0x4510, 0x4526, {0x99, 0xe6, 0xe5, 0xa1, 0x7e, 0xbd, 0x1a, 0xea}};

// A window of the saver's procedure holding the saver, as a preview (the cursor left alone).
HWND createSaverProcedureWindow(Saver& saver) {
    static const wchar_t* const kClass = L"VantrelDisplayStateTest";
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = saverWndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kClass;
        registered = RegisterClassExW(&wc) != 0;
    }
    return CreateWindowExW(0, kClass, L"Vantrel test", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr,
                           GetModuleHandleW(nullptr), &saver);
}

// The notification's block: the setting, its data length and the data after it.
std::vector<unsigned char> settingBlock(const GUID& setting, DWORD length, DWORD value) {
    std::vector<unsigned char> block(sizeof(POWERBROADCAST_SETTING) + sizeof(DWORD));
    auto* p = reinterpret_cast<POWERBROADCAST_SETTING*>(block.data());
    p->PowerSetting = setting;
    p->DataLength = length;
    std::memcpy(p->Data, &value, sizeof value);
    return block;
}

LRESULT notify(HWND window, const std::vector<unsigned char>& block) {
    return SendMessageW(window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
                        reinterpret_cast<LPARAM>(block.data()));
}

TEST(DisplayState, ConsoleDisplayNotificationSwitchesTheRunsDisplayState) {
    Saver saver;
    saver.PreviewMode = true;
    HWND window = createSaverProcedureWindow(saver);
    ASSERT_NE(window, nullptr);
    struct Step {
        const char* What;
        GUID Setting;
        DWORD Length;
        DWORD Value;
        bool Off;  // the run's display state afterwards
    } steps[] = {{"off", kConsoleDisplayState, sizeof(DWORD), 0, true},
                 {"another setting", kOtherSetting, sizeof(DWORD), 1, true},
                 {"too short", kConsoleDisplayState, 2, 1, true},
                 {"dimmed", kConsoleDisplayState, sizeof(DWORD), 2, false},
                 {"off again", kConsoleDisplayState, sizeof(DWORD), 0, true},
                 {"on", kConsoleDisplayState, sizeof(DWORD), 1, false},
                 {"unknown value", kConsoleDisplayState, sizeof(DWORD), 77, false}};
    for (const Step& step : steps) {
        notify(window, settingBlock(step.Setting, step.Length, step.Value));
        EXPECT_EQ(saver.DisplayOff, step.Off) << step.What;
    }
    // No data at all: answered by the default procedure, nothing read.
    SendMessageW(window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, 0);
    EXPECT_FALSE(saver.DisplayOff);
    DestroyWindow(window);
    MSG quit;  // the saver's window posts the quit message as it goes
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

}  // namespace
