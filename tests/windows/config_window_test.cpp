// The real settings window, created in this process and driven through its controls' messages
// (typing into edits, picking drop-down items, moving trackbars, clicking buttons) against Wine's
// registry. Errors are caught through the window's error presenter instead of a blocking box.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "settings/settings_fields.h"
#include "settings/settings_json.h"
#include "settings/settings_store.h"
#include "settings_dialog/config_window.h"
#include "settings_dialog/config_window_win.h"
#include "settings_dialog/settings_controls.h"
#include "settings_dialog/settings_controls_win.h"
#include "settings_dialog/settings_rows.h"
#include "site_config.h"
#include "tests/helpers/temp_folder.h"

namespace {

// The name is converted once into a string that lives as long as the program, because kKey points
// into its buffer; a pointer taken from the temporary result of the conversion would dangle. Both
// are initialised at start-up in the order written, so kKeyName has to stay above kKey.
const std::wstring kKeyName = utf16Ptr(kSettingsKey).value();
const wchar_t* const kKey = kKeyName.c_str();
// The failed-save test compares the whole presented message with this text, so a change in the
// window's wording has to be repeated here.
const char* kSaveFailed = "Windows could not save the screensaver settings to your user profile.";

// The virtual display has no window manager, and Wine waits two seconds for one to release each
// destroyed top-level window it manages. This executable's own windows are left unmanaged; the
// X11 driver reads the setting when it loads, with the process's first window.
class UnmanagedTestWindows : public ::testing::Environment {
  public:
    // Runs once before the first test, and so before any test has made a window. The size handed
    // over is in bytes and counts the terminator: "N" plus its zero is two wide characters.
    void SetUp() override {
        RegSetKeyValueW(HKEY_CURRENT_USER,
                        L"Software\\Wine\\AppDefaults\\vantrel_windows_tests.exe\\X11 Driver",
                        L"Managed", REG_SZ, L"N", 2 * sizeof(wchar_t));
    }
};
::testing::Environment* const unmanagedTestWindows =
    ::testing::AddGlobalTestEnvironment(new UnmanagedTestWindows);

// The rows' control ids as their table gives them (EveryControlOfTheLayoutIsInPlace checks the
// numbers).
int idOf(const SettingsMember& m) {
    // The row found is dereferenced at once, so only a field that has a row may be asked for. The
    // constants below call this while the program starts, before any test runs, so a field taken
    // out of the table fails there and not inside a test.
    return settingsRowFor(m)->Id;
}
int percentIdOf(const SettingsMember& m) {
    // Meant for slider rows, whose percentage stands in a label of its own beside the trackbar and
    // therefore has a second id.
    return settingsRowFor(m)->ValueLabelId;
}
const int IdOrbitSpeed = idOf(&Settings::OrbitSpeed);
const int IdCameraDistance = idOf(&Settings::CameraDistance);
const int IdCameraTiltDeg = idOf(&Settings::CameraTiltDeg);
const int IdInitialView = idOf(&Settings::InitialView);
const int IdMoveGapMode = idOf(&Settings::MoveGapMode);
const int IdMoveGapSec = idOf(&Settings::MoveGapSec);
const int IdMoveGapMinSec = idOf(&Settings::MoveGapMinSec);
const int IdMoveGapMaxSec = idOf(&Settings::MoveGapMaxSec);
const int IdDisplayCapturedPieces = idOf(&Settings::DisplayCapturedPieces);
const int IdCapturedPieceScale = idOf(&Settings::CapturedPieceScale);
const int IdShowMovingHand = idOf(&Settings::ShowMovingHand);
const int IdHandOpacity = idOf(&Settings::HandOpacity);
const int IdHandOpacityLabel = percentIdOf(&Settings::HandOpacity);
const int IdWireframeThickness = idOf(&Settings::WireframeThickness);
const int IdFPS = idOf(&Settings::FPS);
const int IdRenderMode = idOf(&Settings::RenderMode);
const int IdShadingStyle = idOf(&Settings::ShadingStyle);
const int IdSmoothingAmount = idOf(&Settings::SmoothingAmount);
const int IdSmoothingAmountLabel = percentIdOf(&Settings::SmoothingAmount);
const int IdWireOverlayOpacity = idOf(&Settings::WireOverlayOpacity);
const int IdWireOverlayOpacityLabel = percentIdOf(&Settings::WireOverlayOpacity);
const int IdPolygonDetail = idOf(&Settings::PolygonDetail);
const int IdLightStrength = idOf(&Settings::LightStrength);
const int IdAmbientLight = idOf(&Settings::AmbientLight);
const int IdShadingContrast = idOf(&Settings::ShadingContrast);
const int IdSpecularStrength = idOf(&Settings::SpecularStrength);
const int IdMovingLight = idOf(&Settings::MovingLight);
const int IdShowOnEveryMonitor = idOf(&Settings::ShowOnEveryMonitor);

// How many fields the window shows: one per row that has a field.
int shownFieldCount() {
    // Rows such as a button or a status line carry no member and add nothing. The round-trip test
    // holds its own number of changed fields against this count, so a newly shown field that the
    // test does not set makes it fail.
    int count = 0;
    for (const SettingsSection& section : settingsSections()) {
        for (const SettingsRow& row : section.Rows)
            count += row.Member ? 1 : 0;
    }
    return count;
}

// Global because the presenter is a plain function with no place for a test's own state. The
// fixture clears it before each test; a test that provokes errors in a loop has to clear it
// between its cases too.
std::vector<std::string> shownErrors;

// The message is copied into a string, since a view need not stay valid after the call returns.
void recordError(std::string_view message) {
    shownErrors.emplace_back(message);
}

// A drop-down list's item index for an enumeration value.
template <typename E>
int itemIndex(E value) {
    // The cast holds only while the enumerators are numbered from 0 in the order of the list's
    // items. Reordering either side alone makes the window show one choice and store another.
    return static_cast<int>(value);
}

std::wstring wide(std::string_view text) {
    return utf16Ptr(text).value();
}

// A loaded record in which every field the window shows differs from its default, and some
// fields without a control hold values of their own.
Settings loadedSettings() {
    // Starting from the defaults means that a field not named below still has a valid value. The
    // numbers are relied on all through the tests: 3 for the thickness, 30 for the frame rate and
    // 45 for the hand's opacity are what a refused or missing entry has to fall back to.
    Settings s = defaultSettings();
    s.OrbitSpeed = 1.25;
    s.CameraDistance = 12.5;
    // So small a number would come out in exponent form from many formatters; the edit is expected
    // to show it as 0.0000001.
    s.CameraTiltDeg = 1e-7;
    s.InitialView = View::White;
    s.WireframeThickness = 3;
    s.WireOverlayOpacity = 35;
    s.FPS = 30;
    s.RenderMode = RenderMode::Solid;
    s.ShadingStyle = Shading::Smoothed;
    s.SmoothingAmount = 60;
    s.PolygonDetail = Detail::Low;
    s.LightStrength = 1.5;
    s.AmbientLight = 0.35;
    s.ShadingContrast = 0.9;
    s.SpecularStrength = 0.6;
    s.MovingLight = true;
    s.MoveGapMode = MoveGap::Fixed;
    s.MoveGapSec = 2.5;
    s.MoveGapMinSec = 1.5;
    s.MoveGapMaxSec = 3;
    s.DisplayCapturedPieces = false;
    s.CapturedPieceScale = 75;
    s.ShowMovingHand = true;
    s.HandOpacity = 45;
    s.ShowOnEveryMonitor = true;
    // The window has no controls for these four, so they can only come through an OK by being
    // carried over from the loaded record.
    s.FlySpeed = 2.5;
    s.DiveEverySec = 100;
    s.FlyDurationSec = 20;
    s.FlyHeight = 1.25;
    return clampSettings(s);
}

// Brings a field of any kind to a double, so that one column of a case table can hold every
// expected value: an integer 6 becomes 6.0, a checked box 1. The id must belong to a row with a
// field, because the member is dereferenced without a test.
double fieldValue(const Settings& s, int id) {
    const SettingsRow* row = settingsRowWithId(id);
    if (!row) {
        // A fatal assertion is allowed only in functions returning void, so the failure is
        // recorded and 0 handed back.
        ADD_FAILURE() << "no row with id " << id;
        return 0;
    }
    const SettingsValue v = memberValue(*row->Member, s);
    if (const double* d = std::get_if<double>(&v)) return *d;
    if (const int64_t* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    return std::get<bool>(v) ? 1 : 0;
}

// Comparing records as text makes a failure print each field's value. A record that cannot be
// encoded gives a fixed text in place of JSON, so the comparison still runs and shows which side
// failed.
std::string jsonOf(const Settings& s) {
    return encodeSettingsJson(s).value_or("(NaN)");
}

// Each test gets a fresh fixture, with a newly loaded record and no stored settings. The window is
// not opened in SetUp, so a test can first change the record or store something; it then calls
// open, works the controls and checks the window, the record and the registry. The window works on
// config, so it has to be gone before the fixture's members are, which TearDown sees to.
class ConfigWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        deleteKey();
        shownErrors.clear();
    }

    void TearDown() override {
        closeWindow();
        deleteKey();
    }

    // The result is ignored on purpose: the key is often absent, and what counts is that nothing
    // is stored afterwards. Deleting the key takes its values with it.
    static void deleteKey() { RegDeleteKeyW(HKEY_CURRENT_USER, kKey); }

    // The stored text, or nullopt when nothing is stored.
    static std::optional<std::wstring> storedText() {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        // The buffer starts as zeros, so a stored text shorter than the buffer ends properly even
        // if it was written without its terminator. The size given to the query is in bytes, 8192
        // for these 4096 characters on Windows; a longer value makes the query fail and reads as
        // nothing stored.
        wchar_t buffer[4096] = {};
        DWORD size = sizeof buffer;
        DWORD type = 0;
        LONG status = RegQueryValueExW(key, utf16Ptr(kSettingsValue).value().c_str(), nullptr,
                                       &type, reinterpret_cast<BYTE*>(buffer), &size);
        RegCloseKey(key);
        if (status != ERROR_SUCCESS) return std::nullopt;
        return std::wstring(buffer);
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The pump then delivers
    // what creating the window left in the queue, so the test starts from a settled window.
    void open() {
        window = createConfigWindow(config);
        ASSERT_NE(window, nullptr);
        pump();
    }

    // Destroys the window if still there and drops what it left in the queue, the WM_QUIT of
    // its destruction included.
    void closeWindow() {
        // OK, Cancel and WM_CLOSE destroy the window themselves while the handle here keeps its
        // old value, hence the question whether it still exists. After the reset to null a second
        // call does nothing but pump, which lets a test close the window before TearDown does.
        if (window && IsWindow(window)) DestroyWindow(window);
        window = nullptr;
        pump();
    }

    // Empties the thread's queue without ever waiting. PeekMessageW reports WM_QUIT like any other
    // message, and it is dropped here: left in the queue, it would end the next real message loop
    // at once, such as the one in runConfigWindow.
    static void pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    HWND item(int id) const { return GetDlgItem(window, id); }

    // The converted text is a temporary that lives until the end of the statement. That is long
    // enough, because SendMessageW returns only after the control has handled the message; a
    // posted message would find the pointer dead.
    void type(int id, std::string_view text) {
        ASSERT_NE(item(id), nullptr) << id;
        SendMessageW(item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide(text).c_str()));
    }

    std::string text(int id) const { return getTextControl(window, id); }

    // A selection set by message sends no notification to the parent, so the CBN_SELCHANGE that a
    // user's choice would cause is sent by hand. Without it the enabling rules and the games
    // status would not run.
    void pick(int id, int index) {
        HWND combo = item(id);
        ASSERT_NE(combo, nullptr) << id;
        SendMessageW(combo, CB_SETCURSEL, index, 0);
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
    }

    // Moving the thumb by message is silent as well, so the scroll message of a dragged thumb
    // follows. It carries the position in its high word and the trackbar's handle, from which the
    // window can tell which slider moved.
    void slide(int id, int position) {
        HWND slider = item(id);
        ASSERT_NE(slider, nullptr) << id;
        SendMessageW(slider, TBM_SETPOS, TRUE, position);
        SendMessageW(window, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                     reinterpret_cast<LPARAM>(slider));
    }

    // BM_CLICK acts as a press and a release, so the parent gets its click notification before the
    // call returns. The pump clears what the click left behind, including the WM_QUIT when the
    // button closed the window; the handle may be dead from here on.
    void press(int id) {
        ASSERT_NE(item(id), nullptr) << id;
        SendMessageW(item(id), BM_CLICK, 0, 0);
        pump();
    }

    bool enabled(int id) const { return IsWindowEnabled(item(id)) != FALSE; }
    // Both parts are needed: the handle is null before open and after closeWindow, but stale when
    // a button has closed the window.
    bool windowAlive() const { return window && IsWindow(window); }

    // The child with this class and text (for the labels, whose id is 0).
    HWND childWithText(std::string_view className, std::string_view label) const {
        // Walks the direct children and returns the first match. Class names are compared without
        // regard to case, because the system may spell its own classes differently from the name
        // used to create them, such as Static for STATIC. Texts must match exactly and are read up
        // to 255 characters, which bounds the labels that can be found.
        HWND child = GetWindow(window, GW_CHILD);
        for (; child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t cls[64] = {};
            wchar_t txt[256] = {};
            GetClassNameW(child, cls, 64);
            GetWindowTextW(child, txt, 256);
            if (_wcsicmp(cls, wide(className).c_str()) == 0 && wide(label) == txt) return child;
        }
        return nullptr;
    }

    HWND window = nullptr;
    // Passing recordError keeps a refused OK from opening a message box, which would wait for a
    // click that no test makes. The reference below is bound to this object's record and so has to
    // be declared after it; changing settings before open changes what the window shows.
    ConfigWindow config{loadedSettings(), recordError};
    // What the window shows when it opens, and what OK stores into.
    Settings& settings = config.Settings;
};

TEST_F(ConfigWindowTest, WindowHasItsClassTitleAndCentredPlace) {
    open();
    wchar_t cls[64] = {};
    wchar_t title[64] = {};
    GetClassNameW(window, cls, 64);
    GetWindowTextW(window, title, 64);
    EXPECT_STREQ(cls, L"VantrelConfigV62User");
    EXPECT_STREQ(title, L"Vantrel - Settings");
    // The test display runs at 96 dpi, where the layout is the one drawn up.
    EXPECT_EQ(config.Dpi, 96);
    RECT r = {};
    GetWindowRect(window, &r);
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The position depends on the size of the test screen and its work area, so it is worked out
    // by the placement function from the same measurements. The size is checked against fixed
    // numbers further down.
    WindowPlacement p =
        configWindowPlacement(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                              {work.left, work.top, work.right, work.bottom}, 96);
    EXPECT_EQ(r.left, p.X);
    EXPECT_EQ(r.top, p.Y);
    EXPECT_EQ(r.right - r.left, 860);
    EXPECT_EQ(r.bottom - r.top, 705);
    LONG style = GetWindowLongW(window, GWL_STYLE);
    // WS_OVERLAPPEDWINDOW is several bits together. Comparing the masked style with the whole mask
    // asks for all of them, where a plain truth test would pass with one.
    EXPECT_EQ(style & (WS_OVERLAPPEDWINDOW | WS_VISIBLE), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
    EXPECT_TRUE(shownErrors.empty());
}

// The layout as rows, expanded into their controls the way the row kinds are described.
struct ExpectedControl {
    const char* className;
    const char* text;  // matched for labels (id 0)
    int id;
    DWORD style;
    // Places are in the window's client coordinates at 96 dpi. A height of 0 means that the height
    // is not checked.
    int x, y, width, height;
};

// Written out with literal ids and places instead of being read from the settings table, so that a
// changed id or a shifted row shows up as a difference. The lambdas take a row's top left corner
// and add the controls of that kind of row.
std::vector<ExpectedControl> expectedLayout() {
    std::vector<ExpectedControl> all;
    const DWORD edit = WS_TABSTOP | ES_AUTOHSCROLL;
    auto header = [&](int x, int y, const char* t) {
        all.push_back({"STATIC", t, 0, 0, x, y, 360, 22});
    };
    // The label stands 4 lower than the edit so that the two texts line up. A row at (22, 44)
    // gives a label at (22, 48), 218 wide, and an edit at (244, 44), 118 wide.
    auto editRow = [&](int x, int y, const char* t, int id) {
        all.push_back({"STATIC", t, 0, 0, x, y + 4, 218, 22});
        all.push_back({"EDIT", nullptr, id, edit, x + 222, y, 118, 24});
    };
    // Three controls share the row's 348 units: the label, the trackbar and the percentage. At x =
    // 430 the trackbar runs from 598 to 726 and the percentage starts at 730. That last label has
    // an id because its text changes, while its first text is not checked here.
    auto sliderRow = [&](int x, int y, const char* t, int id, int labelId) {
        all.push_back({"STATIC", t, 0, 0, x, y + 4, 164, 22});
        all.push_back(
            {"msctls_trackbar32", nullptr, id, WS_TABSTOP | TBS_AUTOTICKS, x + 168, y, 128, 24});
        all.push_back({"STATIC", nullptr, labelId, 0, x + 300, y + 4, 48, 22});
    };
    auto checkRow = [&](int x, int y, const char* t, int id) {
        all.push_back({"BUTTON", t, id, WS_TABSTOP | BS_AUTOCHECKBOX, x, y, 340, 24});
    };
    auto comboRow = [&](int x, int y, const char* t, int id) {
        all.push_back({"STATIC", t, 0, 0, x, y + 4, 218, 22});
        // The combo box hands WS_VSCROLL on to its list, and its own height is the closed one
        // (the creation height reaches no query under Wine).
        all.push_back({"COMBOBOX", nullptr, id, WS_TABSTOP | CBS_DROPDOWNLIST, x + 222, y, 130, 0});
    };
    // The tops follow one rhythm: the first row lies 29 below its heading, rows are 30 apart, and
    // the next heading lies 46 below the last row. Here that is 15, 44, 74, 104, 134, 164 and then
    // 210. A new row moves everything under it in its column.
    header(22, 15, "Camera & board");
    editRow(22, 44, "Overhead orbit speed (0 = fixed)", 1102);
    editRow(22, 74, "Overhead camera distance", 1107);
    editRow(22, 104, "Camera tilt (degrees)", 1136);
    comboRow(22, 134, "Initial view", 1135);
    checkRow(22, 164, "Show on every monitor", 1150);
    header(22, 210, "Chess game");
    comboRow(22, 239, "Gap between moves mode", 1140);
    editRow(22, 269, "Fixed gap (seconds)", 1123);
    editRow(22, 299, "Random minimum (seconds)", 1141);
    editRow(22, 329, "Random maximum (seconds)", 1142);
    header(22, 375, "Captured pieces");
    checkRow(22, 404, "Display Captured Pieces", 1131);
    editRow(22, 434, "Captured piece scale (%)", 1132);
    header(22, 480, "Moving hand");
    checkRow(22, 509, "Show hand moving pieces", 1126);
    sliderRow(22, 539, "Hand opacity", 1129, 1130);
    header(430, 15, "Scene & rendering");
    editRow(430, 44, "Wireframe thickness (1-6)", 1111);
    editRow(430, 74, "Frame-rate limit (10-60 FPS)", 1112);
    comboRow(430, 104, "Piece rendering", 1115);
    comboRow(430, 134, "Shading style", 1137);
    sliderRow(430, 164, "Smoothing amount", 1138, 1139);
    sliderRow(430, 194, "Wire overlay opacity", 1127, 1128);
    comboRow(430, 224, "Polygon detail", 1121);
    editRow(430, 254, "Lighting strength", 1116);
    editRow(430, 284, "Ambient light", 1117);
    editRow(430, 314, "Shading contrast", 1118);
    editRow(430, 344, "Specular highlight strength", 1119);
    checkRow(430, 374, "Slowly move the light source", 1120);
    comboRow(430, 404, "Smooth edges", 1151);
    header(430, 450, "Games");
    comboRow(430, 479, "Games to play", 1160);
    all.push_back({"STATIC", "File or folder", 0, 0, 430, 513, 96, 22});
    all.push_back({"EDIT", nullptr, 1161, edit, 530, 509, 176, 24});
    all.push_back({"BUTTON", "Browse...", 1162, WS_TABSTOP, 710, 509, 80, 24});
    all.push_back({"STATIC", nullptr, 1163, SS_NOPREFIX, 430, 543, 360, 22});
    all.push_back({"STATIC",
                   "If you enjoy using this screen saver, please make a donation to the author at ",
                   0, 0, 22, 595, 525, 22});
    // The link starts at 547, exactly where the donation text ends (22 + 525), so the two read as
    // one sentence. SS_NOTIFY is what makes a static control report clicks to its parent.
    all.push_back({"STATIC", kSiteHostName, 1204, SS_NOTIFY, 547, 595, 125, 22});
    all.push_back({"BUTTON", "Restore Defaults", 1201, WS_TABSTOP, 22, 630, 120, 30});
    all.push_back({"BUTTON", "OK", 1202, WS_TABSTOP | BS_DEFPUSHBUTTON, 650, 630, 90, 30});
    all.push_back({"BUTTON", "Cancel", 1203, WS_TABSTOP, 750, 630, 90, 30});
    return all;
}

TEST_F(ConfigWindowTest, EveryControlOfTheLayoutIsInPlace) {
    open();
    std::vector<ExpectedControl> layout = expectedLayout();
    int children = 0;
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        ++children;
    // The loop below only finds controls that are expected. Comparing the counts also catches a
    // control that was created but is missing from the list.
    EXPECT_EQ(children, static_cast<int>(layout.size()));
    HGDIOBJ guiFont = GetStockObject(DEFAULT_GUI_FONT);
    for (const ExpectedControl& e : layout) {
        std::string what =
            std::string(e.className) + " " + (e.text ? e.text : "") + " " + std::to_string(e.id);
        // Labels all share the id 0, so GetDlgItem cannot tell them apart and they are looked up
        // by class and text. Controls with an id are found by it, and their text is compared
        // afterwards where one is given.
        HWND c = e.id != 0 ? item(e.id) : childWithText(e.className, e.text);
        ASSERT_NE(c, nullptr) << what;
        wchar_t cls[64] = {};
        GetClassNameW(c, cls, 64);
        EXPECT_EQ(_wcsicmp(cls, wide(e.className).c_str()), 0) << what;
        if (e.id != 0 && e.text) {
            EXPECT_EQ(getTextControl(window, e.id), e.text) << what;
        }
        EXPECT_EQ(GetDlgCtrlID(c), e.id) << what;
        DWORD style = static_cast<DWORD>(GetWindowLongW(c, GWL_STYLE));
        // Only the expected bits are compared, because the system and the control classes add
        // styles of their own.
        EXPECT_EQ(style & (e.style | WS_CHILD | WS_VISIBLE), e.style | WS_CHILD | WS_VISIBLE)
            << what;
        RECT r = {};
        GetWindowRect(c, &r);
        // GetWindowRect answers in screen coordinates. The rectangle is mapped as two points into
        // the client area, where the layout's numbers apply.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, e.x) << what;
        EXPECT_EQ(r.top, e.y) << what;
        EXPECT_EQ(r.right - r.left, e.width) << what;
        if (e.height) {
            EXPECT_EQ(r.bottom - r.top, e.height) << what;
        }
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(c, WM_GETFONT, 0, 0));
        if (e.id == IdSiteLink) {
            EXPECT_EQ(font, config.LinkFont) << what;
        } else if (std::string(e.className) != "msctls_trackbar32") {  // keeps no font
            EXPECT_EQ(font, guiFont) << what;
        }
    }
}

TEST_F(ConfigWindowTest, DropDownsSlidersAndLinkFontAreSetUp) {
    open();
    struct Combo {
        int id;
        std::vector<std::wstring> items;
    } combos[] = {
        {IdInitialView, {L"White - Black", L"Black - White", L"White", L"Black"}},
        {IdMoveGapMode, {L"Fixed", L"Random"}},
        {IdRenderMode, {L"Wireframe", L"Solid 3D", L"Solid + Wireframe"}},
        {IdShadingStyle, {L"Faceted", L"Smoothed"}},
        {IdPolygonDetail, {L"Low", L"Medium", L"High"}},
    };
    for (const Combo& c : combos) {
        HWND combo = item(c.id);
        // Fatal, because the loop below asks for items by index and a shorter list would leave it
        // comparing texts that do not exist. CB_GETLBTEXT is told no buffer size, so the 64
        // characters must hold the longest item.
        ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(c.items.size()));
        for (size_t i = 0; i < c.items.size(); ++i) {
            wchar_t buffer[64] = {};
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer));
            EXPECT_EQ(c.items[i], buffer) << c.id;
        }
    }
    for (int id : {IdHandOpacity, IdSmoothingAmount, IdWireOverlayOpacity}) {
        EXPECT_EQ(SendMessageW(item(id), TBM_GETRANGEMIN, 0, 0), 0) << id;
        EXPECT_EQ(SendMessageW(item(id), TBM_GETRANGEMAX, 0, 0), 100) << id;
    }
    ASSERT_NE(config.LinkFont, nullptr);
    LOGFONTW f = {};
    ASSERT_NE(GetObjectW(config.LinkFont, sizeof f, &f), 0);
    // A negative height asks for the height of the characters themselves, without the cell's extra
    // space above them.
    EXPECT_EQ(f.lfHeight, -15);
    EXPECT_EQ(f.lfWeight, 400);
    EXPECT_TRUE(f.lfUnderline);
    EXPECT_FALSE(f.lfItalic);
    EXPECT_EQ(f.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(f.lfOutPrecision, OUT_TT_PRECIS);
    EXPECT_EQ(f.lfQuality, ANTIALIASED_QUALITY);
    EXPECT_EQ(f.lfPitchAndFamily, VARIABLE_PITCH | FF_ROMAN);
    EXPECT_STREQ(f.lfFaceName, L"Segoe UI");
    // Closed here and not left to TearDown, so that the test can still look at config afterwards.
    // TearDown then finds the handle null and has nothing to destroy.
    closeWindow();
    EXPECT_EQ(config.LinkFont, nullptr);  // deleted with the window
}

TEST_F(ConfigWindowTest, ControlsShowTheLoadedSettings) {
    open();
    struct Case {
        int id;
        const char* text;
    } edits[] = {
        {IdOrbitSpeed, "1.25"},
        {IdCameraDistance, "12.5"},
        {IdCameraTiltDeg, "0.0000001"},
        {IdWireframeThickness, "3"},
        {IdFPS, "30"},
        {IdLightStrength, "1.5"},
        {IdAmbientLight, "0.35"},
        {IdShadingContrast, "0.9"},
        {IdSpecularStrength, "0.6"},
        {IdMoveGapSec, "2.5"},
        {IdMoveGapMinSec, "1.5"},
        {IdMoveGapMaxSec, "3"},
        {IdCapturedPieceScale, "75"},
        {IdWireOverlayOpacityLabel, "35%"},
        {IdHandOpacityLabel, "45%"},
        {IdSmoothingAmountLabel, "60%"},
    };
    for (const Case& c : edits)
        EXPECT_EQ(text(c.id), c.text) << c.id;
    EXPECT_EQ(getCombo(window, IdInitialView), itemIndex(View::White));
    EXPECT_EQ(getCombo(window, IdRenderMode), itemIndex(RenderMode::Solid));
    EXPECT_EQ(getCombo(window, IdShadingStyle), itemIndex(Shading::Smoothed));
    EXPECT_EQ(getCombo(window, IdPolygonDetail), itemIndex(Detail::Low));
    EXPECT_EQ(getCombo(window, IdMoveGapMode), itemIndex(MoveGap::Fixed));
    EXPECT_EQ(getSlider(window, IdHandOpacity), 45);
    EXPECT_TRUE(getCheck(window, IdMovingLight));
    EXPECT_FALSE(getCheck(window, IdDisplayCapturedPieces));
    EXPECT_TRUE(getCheck(window, IdShowMovingHand));
    EXPECT_TRUE(getCheck(window, IdShowOnEveryMonitor));
    // Smoothed shading and a fixed gap.
    EXPECT_TRUE(enabled(IdSmoothingAmount));
    EXPECT_TRUE(enabled(IdSmoothingAmountLabel));
    EXPECT_TRUE(enabled(IdMoveGapSec));
    EXPECT_FALSE(enabled(IdMoveGapMinSec));
    EXPECT_FALSE(enabled(IdMoveGapMaxSec));
}

TEST_F(ConfigWindowTest, PopulateThenReadRoundTripsEveryShownField) {
    const Settings loaded = settings;
    Settings shown = loaded;
    // The sum is 0.30000000000000004 in binary floating point. An edit that showed fewer digits
    // would read back as 0.3, so this and the similar values below prove that the shown text keeps
    // the exact number.
    shown.OrbitSpeed = 0.1 + 0.2;
    shown.CameraDistance = 17.999999999999996;
    shown.CameraTiltDeg = -29.999999999999996;
    shown.InitialView = View::Black;
    shown.WireframeThickness = 6;
    shown.WireOverlayOpacity = 0;
    shown.FPS = 10;
    shown.RenderMode = RenderMode::Wireframe;
    shown.ShadingStyle = Shading::Faceted;
    shown.SmoothingAmount = 1;
    shown.PolygonDetail = Detail::Medium;
    shown.LightStrength = 2;
    shown.AmbientLight = 1e-7;
    shown.ShadingContrast = 0.1;
    shown.SpecularStrength = 1.4999999999999998;
    shown.MovingLight = false;
    shown.MoveGapMode = MoveGap::Random;
    shown.MoveGapSec = 19.75;
    shown.MoveGapMinSec = 0.125;
    shown.MoveGapMaxSec = 0.25;
    shown.DisplayCapturedPieces = true;
    shown.CapturedPieceScale = 10;
    shown.ShowMovingHand = false;
    shown.HandOpacity = 100;
    shown.GameSource = GameSource::Both;
    // Past the 127 characters a number's edit reads, and outside ASCII.
    shown.GamesPath = "C:\\Users\\Zo\u00EB\\" + std::string(150, 'g') + "\\\u68CB\u8C31.pgn";
    shown.ShowOnEveryMonitor = false;
    shown.SmoothEdges = SmoothEdges::EightX;
    // OK limits what it reads, so a value outside its range would come back changed and look like
    // a fault in the round trip. This makes certain that the record is already within its limits.
    ASSERT_EQ(clampSettings(shown), shown);
    // Every shown field must differ from the loaded one, or a read that fell back would pass.
    int differing = 0;
    for (const SettingsField& f : settingsFields())
        if (!settingsFieldEqual(f, shown, loaded)) ++differing;
    ASSERT_EQ(differing, shownFieldCount());

    open();
    // The controls now show one record while the window still holds the other. A control that is
    // not read, or whose text is not understood, would therefore give the loaded value and be
    // noticed.
    populateSettingsControls(window, shown);
    EXPECT_EQ(text(IdAmbientLight), "0.0000001");
    EXPECT_EQ(jsonOf(readSettingsControls(window, settings)), jsonOf(shown));
    EXPECT_EQ(settings, loaded);  // reading changes nothing

    // The same values now go the whole way: OK reads the controls, stores the record in the
    // registry and copies it into the window's settings. All three have to agree.
    press(IdOK);
    EXPECT_TRUE(shownErrors.empty());
    EXPECT_FALSE(windowAlive());
    EXPECT_EQ(jsonOf(loadSettings()), jsonOf(shown));
    EXPECT_EQ(jsonOf(settings), jsonOf(shown));
}

// There are two outcomes. A number outside its range is brought to the nearest limit, so 9 becomes
// 6 and -45 becomes -30. Text that is no number for the field leaves the loaded value, so "abc"
// keeps 1.25. An exponent is a number: "1e1" gives 10.
TEST_F(ConfigWindowTest, EntriesAreLimitedOrKeepTheLoadedValue) {
    struct Case {
        int id;
        const char* typed;
        double stored;
    } cases[] = {
        {IdWireframeThickness, "9", 6},
        {IdWireframeThickness, "", 3},     // blank: the loaded value
        {IdWireframeThickness, "2.5", 3},  // not an integer: the loaded value
        {IdFPS, "120", 60},
        {IdOrbitSpeed, "abc", 1.25},
        {IdCameraDistance, "1e1", 10},
        {IdCameraTiltDeg, "-45", -30},
        {IdCapturedPieceScale, "5", 10},
        {IdLightStrength, "nan", 1.5},
    };
    // Each case starts over, because OK has changed the record and written to the registry.
    // Without the deletion a save that stored nothing could pass on the previous case's value.
    for (const Case& c : cases) {
        deleteKey();
        settings = loadedSettings();
        open();
        type(c.id, c.typed);
        press(IdOK);
        EXPECT_TRUE(shownErrors.empty()) << c.id << " " << c.typed;
        EXPECT_FALSE(windowAlive()) << c.id << " " << c.typed;
        EXPECT_EQ(fieldValue(loadSettings(), c.id), c.stored) << c.id << " '" << c.typed << "'";
        EXPECT_EQ(fieldValue(settings, c.id), c.stored) << c.id << " '" << c.typed << "'";
        closeWindow();
    }
}

// The gaps are stricter than the other edits: a value out of range is refused with a message, not
// limited. Only the edits of the chosen mode are judged, so in fixed mode a minimum of "abc" does
// not stop OK and the loaded 1.5 stays. The limit 20 itself is accepted, and so are an equal
// minimum and maximum.
TEST_F(ConfigWindowTest, MoveGapValidationRefusesOrStores) {
    const std::string fixedMessage = fixedGapMessage();
    const std::string rangeMessage = randomRangeMessage();
    const std::string orderMessage = kRandomOrderMessage;
    struct Case {
        MoveGap mode;
        const char* fixed;
        const char* min;
        const char* max;
        std::string message;  // empty: OK stores
        int checkedId;
        double stored;
    } cases[] = {
        {MoveGap::Fixed, " 3 ", "1.5", "3", "", IdMoveGapSec, 3},
        {MoveGap::Fixed, "20", "1.5", "3", "", IdMoveGapSec, 20},
        {MoveGap::Fixed, "20.5", "1.5", "3", fixedMessage, 0, 0},
        {MoveGap::Fixed, "-0.1", "1.5", "3", fixedMessage, 0, 0},
        {MoveGap::Fixed, "", "1.5", "3", fixedMessage, 0, 0},
        {MoveGap::Random, "2.5", "5", "2", orderMessage, 0, 0},
        {MoveGap::Random, "2.5", "5", "5", "", IdMoveGapMaxSec, 5},
        {MoveGap::Random, "2.5", "-1", "2", rangeMessage, 0, 0},
        {MoveGap::Random, "2.5", "-1", "-5", rangeMessage, 0, 0},  // before the order check
        {MoveGap::Fixed, "3", "abc", "3", "", IdMoveGapMinSec, 1.5},
    };
    for (const Case& c : cases) {
        std::string what = std::to_string(itemIndex(c.mode)) + " '" + c.fixed + "' '" + c.min +
                           "' '" + c.max + "'";
        deleteKey();
        shownErrors.clear();
        settings = loadedSettings();
        open();
        // The mode is picked first, as a user would, which enables the edits that belong to it.
        // The texts are then set in all three edits, since WM_SETTEXT works on a disabled one too.
        pick(IdMoveGapMode, itemIndex(c.mode));
        type(IdMoveGapSec, c.fixed);
        type(IdMoveGapMinSec, c.min);
        type(IdMoveGapMaxSec, c.max);
        press(IdOK);
        if (c.message.empty()) {
            EXPECT_TRUE(shownErrors.empty()) << what;
            EXPECT_FALSE(windowAlive()) << what;
            EXPECT_EQ(fieldValue(loadSettings(), c.checkedId), c.stored) << what;
            EXPECT_EQ(loadSettings().MoveGapMode, c.mode) << what;
        } else {
            // The whole list is compared, so a second message for the same click would fail as
            // well. With -1 and -5 both checks would object, and only the range message may
            // appear.
            EXPECT_EQ(shownErrors, std::vector<std::string>{c.message}) << what;
            EXPECT_TRUE(windowAlive()) << what;
            EXPECT_FALSE(storedText().has_value()) << what;
            EXPECT_EQ(text(IdMoveGapSec), c.fixed) << what;  // the edits stay as typed
            EXPECT_EQ(text(IdMoveGapMinSec), c.min) << what;
        }
        closeWindow();
    }
}

TEST_F(ConfigWindowTest, RestoreDefaultsThenCancelOrCloseStoresNothing) {
    for (bool viaClose : {false, true}) {
        deleteKey();
        settings = loadedSettings();
        // Something has to be stored beforehand, or an unchanged registry would prove little. The
        // text is kept as it stands and compared after the window has gone, so even a rewrite with
        // other values would be seen.
        ASSERT_TRUE(saveSettings(settings));
        const std::optional<std::wstring> before = storedText();
        open();
        press(IdRestoreDefaults);
        EXPECT_EQ(text(IdOrbitSpeed), "0.7");
        EXPECT_EQ(text(IdCameraDistance), "9.5");
        EXPECT_EQ(text(IdFPS), "60");
        EXPECT_EQ(text(IdWireOverlayOpacityLabel), "16%");
        EXPECT_EQ(text(IdHandOpacityLabel), "100%");
        EXPECT_EQ(getCombo(window, IdRenderMode), itemIndex(RenderMode::SolidWireframe));
        EXPECT_TRUE(getCheck(window, IdDisplayCapturedPieces));
        // Faceted shading and a random gap.
        EXPECT_FALSE(enabled(IdSmoothingAmount));
        EXPECT_FALSE(enabled(IdSmoothingAmountLabel));
        EXPECT_FALSE(enabled(IdMoveGapSec));
        EXPECT_TRUE(enabled(IdMoveGapMinSec));
        EXPECT_TRUE(enabled(IdMoveGapMaxSec));
        // The button changes the controls only. The record behind them must stay as loaded until
        // OK, since that is what makes Cancel possible.
        EXPECT_EQ(settings, loadedSettings());
        if (viaClose) {
            // Sent and not posted, so the window has been destroyed when the call returns. What
            // this leaves in the queue is cleared by closeWindow at the end of the round.
            SendMessageW(window, WM_CLOSE, 0, 0);
        } else {
            press(IdCancel);
        }
        EXPECT_FALSE(windowAlive()) << viaClose;
        EXPECT_EQ(storedText(), before) << viaClose;
        EXPECT_EQ(settings, loadedSettings()) << viaClose;
        EXPECT_TRUE(shownErrors.empty());
        closeWindow();
    }
}

TEST_F(ConfigWindowTest, RestoreDefaultsThenOkKeepsTheFieldsWithoutControls) {
    open();
    press(IdRestoreDefaults);
    press(IdOK);
    EXPECT_TRUE(shownErrors.empty());
    EXPECT_FALSE(windowAlive());
    // The expected record is the defaults with the four loaded values that have no control. It
    // differs from plain defaults exactly because OK starts from the loaded record and replaces
    // only the fields it shows.
    Settings expected = defaultSettings();
    expected.FlySpeed = 2.5;
    expected.DiveEverySec = 100;
    expected.FlyDurationSec = 20;
    expected.FlyHeight = 1.25;
    EXPECT_EQ(jsonOf(loadSettings()), jsonOf(expected));
    EXPECT_EQ(jsonOf(settings), jsonOf(expected));
}

TEST_F(ConfigWindowTest, FailedSaveKeepsTheWindowAndItsEdits) {
    // The value sits in a field without a control, so no entry can replace it and it reaches the
    // save as it is. The encoder cannot write it as JSON, which makes the save fail without
    // touching the registry's permissions.
    settings.FlySpeed = std::nan("");  // a record that cannot be stored
    open();
    type(IdFPS, "45");
    press(IdOK);
    EXPECT_EQ(shownErrors, std::vector<std::string>{kSaveFailed});
    EXPECT_TRUE(windowAlive());
    EXPECT_EQ(text(IdFPS), "45");
    EXPECT_FALSE(storedText().has_value());
    // The typed 45 must not reach the record: it may change only once the save has succeeded. A
    // later Cancel then still leaves the loaded settings in force.
    EXPECT_EQ(settings.FPS, 30);
}

TEST_F(ConfigWindowTest, DropDownChangesApplyTheEnablingRules) {
    open();
    HWND fixedLabel = childWithText("STATIC", "Fixed gap (seconds)");
    HWND minLabel = childWithText("STATIC", "Random minimum (seconds)");
    ASSERT_NE(fixedLabel, nullptr);
    ASSERT_NE(minLabel, nullptr);
    // The steps build on each other in the same window, so every row gives the state of both rules
    // after all the changes so far. After the third step the gap is random; the fourth changes
    // only the shading, and the fixed gap has to stay disabled.
    struct Step {
        int combo;
        int index;
        bool smoothing;
        bool fixedGap;
    } steps[] = {
        {IdShadingStyle, itemIndex(Shading::Faceted), false, true},
        {IdShadingStyle, itemIndex(Shading::Smoothed), true, true},
        {IdMoveGapMode, itemIndex(MoveGap::Random), true, false},
        {IdShadingStyle, itemIndex(Shading::Faceted), false, false},
        {IdMoveGapMode, itemIndex(MoveGap::Fixed), false, true},
    };
    for (const Step& s : steps) {
        pick(s.combo, s.index);
        EXPECT_EQ(enabled(IdSmoothingAmount), s.smoothing) << s.combo << " " << s.index;
        EXPECT_EQ(enabled(IdSmoothingAmountLabel), s.smoothing) << s.combo << " " << s.index;
        EXPECT_EQ(enabled(IdMoveGapSec), s.fixedGap) << s.combo << " " << s.index;
        EXPECT_EQ(enabled(IdMoveGapMinSec), !s.fixedGap) << s.combo << " " << s.index;
        EXPECT_EQ(enabled(IdMoveGapMaxSec), !s.fixedGap) << s.combo << " " << s.index;
        // The rules act on the edits and the percentage label but leave the captions alone, which
        // keep their normal look in both modes.
        EXPECT_TRUE(IsWindowEnabled(fixedLabel));
        EXPECT_TRUE(IsWindowEnabled(minLabel));
    }
}

TEST_F(ConfigWindowTest, SliderLabelsFollowTheirTrackbars) {
    open();
    struct Case {
        int slider;
        int label;
    } cases[] = {
        {IdHandOpacity, IdHandOpacityLabel},
        {IdWireOverlayOpacity, IdWireOverlayOpacityLabel},
        {IdSmoothingAmount, IdSmoothingAmountLabel},
    };
    for (const Case& c : cases) {
        slide(c.slider, 35);
        EXPECT_EQ(text(c.label), "35%") << c.slider;
    }
    // The lowest position has to show as 0% and be stored as 0, not be taken for a missing value.
    // The other sliders' labels must keep their 35%, since each follows its own trackbar.
    slide(IdHandOpacity, 0);
    EXPECT_EQ(text(IdHandOpacityLabel), "0%");
    EXPECT_EQ(text(IdWireOverlayOpacityLabel), "35%");
    // A scroll message from no trackbar changes no label.
    SendMessageW(window, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 80), 0);
    EXPECT_EQ(text(IdSmoothingAmountLabel), "35%");
    press(IdOK);
    EXPECT_EQ(loadSettings().HandOpacity, 0);
    EXPECT_EQ(loadSettings().SmoothingAmount, 35);
}

TEST_F(ConfigWindowTest, NamedRulesAndLabelsActOnTheirOwnRows) {
    open();
    // The controls changed without their notifications, then each rule or label brought up to
    // date by name, and only that one.
    SendMessageW(item(IdShadingStyle), CB_SETCURSEL, itemIndex(Shading::Faceted), 0);
    // With no notification sent, the window has not noticed either change, so its controls are
    // still enabled as the loaded record asked. Each call that follows can then be seen to do its
    // own part and nothing else.
    SendMessageW(item(IdMoveGapMode), CB_SETCURSEL, itemIndex(MoveGap::Random), 0);
    updateMoveGapControlsEnabled(window);
    EXPECT_FALSE(enabled(IdMoveGapSec));
    EXPECT_TRUE(enabled(IdMoveGapMinSec));
    EXPECT_TRUE(enabled(IdSmoothingAmount));  // still as the loaded smoothed shading left it
    updateSmoothingControlsEnabled(window);
    EXPECT_FALSE(enabled(IdSmoothingAmount));
    EXPECT_FALSE(enabled(IdSmoothingAmountLabel));
    struct Case {
        int slider;
        int label;
        void (*update)(HWND);
    } cases[] = {
        {IdWireOverlayOpacity, IdWireOverlayOpacityLabel, updateWireOpacityLabel},
        {IdHandOpacity, IdHandOpacityLabel, updateHandOpacityLabel},
        {IdSmoothingAmount, IdSmoothingAmountLabel, updateSmoothingAmountLabel},
    };
    for (const Case& c : cases) {
        // The position is set without a scroll message, so the label is stale until the named
        // function runs.
        SendMessageW(item(c.slider), TBM_SETPOS, TRUE, 7);
        c.update(window);
        EXPECT_EQ(text(c.label), "7%") << c.slider;
    }
}

// A plain window to build rows in, outside the settings window.
struct RowHost {
    // The window is never shown and has neither border nor title, so its client area begins at its
    // corner and row places can be compared directly. Being a plain static control, it adds no
    // behaviour of the settings window.
    HWND Window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 900, 800, nullptr, nullptr,
                                  nullptr, nullptr);
    // Destroying the parent destroys the controls built inside it, so a test need not remove them.
    ~RowHost() { DestroyWindow(Window); }
};

TEST(ConfigWindowRows, AButtonAndAStatusLineTakeTheirPlacesAfterTheTable) {
    // A copy of the table is extended, so the real one is unchanged for the other tests. The added
    // ids must differ from those in the table, because the controls are looked up by id
    // afterwards. The places follow the usual rhythm: the last right-hand row lies at 539, the new
    // heading at 585, the button at 614, and the text row at 644 with its text 4 lower, at 648.
    std::vector<SettingsSection> grown = settingsSections();
    grown.push_back({Column::Right,
                     "Games",
                     {{RowKind::Button, "Browse...", 1301, 0, {}, {}, {}},
                      {RowKind::Text, "No games & no file", 1302, 0, {}, {}, {}}}});
    RowHost host;
    ASSERT_NE(host.Window, nullptr);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    createRowControls(host.Window, grown, configLayout(grown), font, kLayoutDpi);
    struct Case {
        int id;
        const char* className;
        DWORD style;
        const char* text;
        RECT place;  // left, top, right, bottom
    } cases[] = {
        // The right column's last drawn-up row stays where it was; the new heading follows it.
        {1162, "BUTTON", WS_TABSTOP, "Browse...", {710, 509, 790, 533}},
        {1301, "BUTTON", WS_TABSTOP, "Browse...", {652, 614, 770, 638}},
        {1302, "STATIC", SS_NOPREFIX, "No games & no file", {430, 648, 790, 670}},
    };
    for (const Case& c : cases) {
        HWND control = GetDlgItem(host.Window, c.id);
        ASSERT_NE(control, nullptr) << c.id;
        wchar_t cls[64] = {};
        GetClassNameW(control, cls, 64);
        EXPECT_EQ(_wcsicmp(cls, wide(c.className).c_str()), 0) << c.id;
        const DWORD style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
        // The mask holds bits that must be absent as well as present, so this also shows that the
        // text line is no tab stop. SS_NOPREFIX is what lets the "&" in its text appear; a static
        // control would otherwise take it as the mark of an access key.
        EXPECT_EQ(style & (BS_TYPEMASK | SS_NOPREFIX | WS_TABSTOP), c.style) << c.id;
        EXPECT_EQ(getTextControl(host.Window, c.id), c.text) << c.id;
        RECT r = {};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, host.Window, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, c.place.left) << c.id;
        EXPECT_EQ(r.top, c.place.top) << c.id;
        EXPECT_EQ(r.right, c.place.right) << c.id;
        EXPECT_EQ(r.bottom, c.place.bottom) << c.id;
    }
}

TEST_F(ConfigWindowTest, GamesRowSaysWhatTheChosenSourceHolds) {
    // Written as numbers like the ids in the expected layout, which gives the same four controls
    // these ids.
    constexpr int IdGameSource = 1160, IdGamesPath = 1161, IdBrowse = 1162, IdGamesStatus = 1163;
    TempFolder folder;
    // The file holds four games. The second opens with e5 for White, which no pawn can reach in
    // one move, so three are usable and one is skipped with its number and reason.
    const std::string games = folder.write(
        "club.pgn", "[White \"Anna\"]\n\n1. e4 e5 *\n\n1. e5 *\n\n1. d4 *\n\n1. c4 c5 1/2-1/2\n");
    const std::string notGames = folder.write("notes.pgn", "shopping: milk, bread\n");
    open();
    EXPECT_EQ(text(IdGamesStatus), "") << "the famous games alone need no word";
    EXPECT_FALSE(enabled(IdGamesPath));
    EXPECT_FALSE(enabled(IdBrowse));

    pick(IdGameSource, 1);  // "My games"
    EXPECT_TRUE(enabled(IdGamesPath));
    EXPECT_TRUE(enabled(IdBrowse));
    EXPECT_EQ(text(IdGamesStatus), "Choose a PGN file, or a folder of .pgn files.");
    // The second case shows that blanks and quotes around a pasted path are ignored. For a folder
    // the message also names the file in which the skipped game was found. The last path is
    // refused for its length before anything is looked for.
    struct Case {
        std::string path;
        std::string status;
    } cases[] = {
        {games, "3 games, 1 skipped: game 2: move 1.: \"e5\" is illegal"},
        {"  \"" + games + "\"  ", "3 games, 1 skipped: game 2: move 1.: \"e5\" is illegal"},
        {folder.path(), "3 games, 1 skipped: club.pgn, game 2: move 1.: \"e5\" is illegal"},
        {notGames, "no games: no games in \"notes.pgn\" - the famous games play instead."},
        {folder.path("gone.pgn"),
         "\"" + folder.path("gone.pgn") + "\" does not exist - the famous games play instead."},
        {std::string(1100, 'x'),
         "This path is too long, or holds a control character: choose another."},
    };
    for (const Case& c : cases) {
        type(IdGamesPath, c.path);  // the edit's change starts the look
        EXPECT_EQ(text(IdGamesStatus), c.status) << c.path;
    }

    // A file larger than a tick reads is read on from the timer, the window answering meanwhile.
    std::string many;
    // The text grows by whole games until it is at least three ticks' worth, so that one tick
    // cannot finish it. Ending on a whole game matters for the count checked below.
    while (many.size() < 3 * kGamesLookBytesPerTick)
        many += "[Event \"Club\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1-0\n\n";
    type(IdGamesPath, folder.write("large.pgn", many));
    EXPECT_EQ(text(IdGamesStatus).rfind("Reading... ", 0), 0u) << text(IdGamesStatus);
    int ticks = 0;
    // The timer message is sent by hand, so the test does not wait for real time to pass. The
    // limit of 100 ends the loop if the reading never finishes, and the status check after it then
    // fails.
    while (text(IdGamesStatus).rfind("Reading... ", 0) == 0 && ticks < 100) {
        SendMessageW(window, WM_TIMER, kGamesLookTimer, 0);
        ++ticks;
    }
    EXPECT_GE(ticks, 2);
    // Each repeated game is 51 bytes long, counting its line ends, so the size divided by 51 is
    // the number of games written.
    EXPECT_EQ(text(IdGamesStatus), std::to_string(many.size() / 51) + " games") << ticks;

    pick(IdGameSource, 0);  // "Famous games"
    EXPECT_EQ(text(IdGamesStatus), "");
    EXPECT_FALSE(enabled(IdBrowse));

    // What OK stores is the path as typed, for the source chosen.
    pick(IdGameSource, 2);
    type(IdGamesPath, games);
    press(IdOK);
    EXPECT_EQ(config.Settings.GameSource, GameSource::Both);
    // The record keeps the path itself, not the status or a list of games.
    EXPECT_EQ(config.Settings.GamesPath, games);
    EXPECT_EQ(loadSettings().GamesPath, games);
}

TEST_F(ConfigWindowTest, LinkIsColouredAndTheDonationTextIsInert) {
    open();
    // The window's answer to the colour message consists of the brush it returns and the colours
    // it sets in the device context. A memory context handed over directly lets both be read
    // without painting anything.
    HDC dc = CreateCompatibleDC(nullptr);
    LRESULT brush = SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(item(IdSiteLink)));
    EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE)));
    // A COLORREF keeps blue in its highest used byte and red in its lowest, so this is red 0x00,
    // green 0x66 and blue 0xCC.
    EXPECT_EQ(GetTextColor(dc), static_cast<COLORREF>(0x00CC6600));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);

    HWND donation = childWithText(
        "STATIC", "If you enjoy using this screen saver, please make a donation to the author at ");
    ASSERT_NE(donation, nullptr);
    // The context still holds the link's colour from the first message. Setting another one makes
    // sure that finding the link's colour again could only come from the handler.
    SetTextColor(dc, RGB(1, 2, 3));
    SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(donation));
    EXPECT_NE(GetTextColor(dc), static_cast<COLORREF>(0x00CC6600));
    DeleteDC(dc);

    // It asks for no click notifications, and a click on it reaches nothing.
    EXPECT_FALSE(GetWindowLongW(donation, GWL_STYLE) & SS_NOTIFY);
    SendMessageW(donation, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(donation, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // Even a click notification made up for the id 0 must do nothing, since all the plain labels
    // share that id.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(0, STN_CLICKED),
                 reinterpret_cast<LPARAM>(donation));
    pump();
    EXPECT_TRUE(windowAlive());
    EXPECT_TRUE(shownErrors.empty());
    EXPECT_FALSE(storedText().has_value());
}

TEST_F(ConfigWindowTest, ControlAccessorsSkipMissingControls) {
    open();
    const int missing = 4242;
    // None of these calls may fail or disturb another control. The getters answer with the empty
    // value of their kind: 0, an empty text, or not checked.
    setSlider(window, missing, 5);
    setTextControl(window, missing, "x");
    setCheck(window, missing, true);
    setCombo(window, missing, 1);
    EXPECT_EQ(getSlider(window, missing), 0);
    EXPECT_EQ(getTextControl(window, missing), "");
    EXPECT_FALSE(getCheck(window, missing));
    EXPECT_EQ(getCombo(window, missing), 0);
    // No selection reads as the first item.
    SendMessageW(item(IdRenderMode), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(getCombo(window, IdRenderMode), 0);
    // Long texts are read up to 127 characters.
    type(IdOrbitSpeed, std::string(200, '1'));
    EXPECT_EQ(getTextControl(window, IdOrbitSpeed), std::string(127, '1'));
    // A control that was never created leaves its field at the loaded value.
    DestroyWindow(item(IdHandOpacity));
    DestroyWindow(item(IdMovingLight));
    Settings read = readSettingsControls(window, settings);
    EXPECT_EQ(read.HandOpacity, 45);
    EXPECT_TRUE(read.MovingLight);
}

// A timer procedure takes no argument of the caller's choosing, so the window it found is passed
// back to the test through this variable.
HWND cancelTarget = nullptr;

// Called from the message loop that runConfigWindow runs. The timer is stopped first because it
// would otherwise keep firing. The window is looked up by class and title, since the test has no
// handle to it while the call is blocking.
void CALLBACK pressCancelOnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND window = FindWindowW(L"VantrelConfigV62User", L"Vantrel - Settings");
    cancelTarget = window;
    if (window) SendMessageW(GetDlgItem(window, IdCancel), BM_CLICK, 0, 0);
}

TEST_F(ConfigWindowTest, RunConfigWindowReturnsWhenTheWindowIsClosed) {
    cancelTarget = nullptr;
    // Has to be set before the call below, which does not return while the window is open. Without
    // the timer nothing would close it and the test would hang.
    ASSERT_NE(SetTimer(nullptr, 0, 200, pressCancelOnTimer), 0u);
    Settings shown = settings;
    runConfigWindow(shown, recordError);
    EXPECT_EQ(shown, settings);  // cancelled: what was loaded stays
    // Without this check the next one would prove nothing, because a null handle is no window
    // either. Together they show that a window was found and that it was gone when the call
    // returned.
    EXPECT_NE(cancelTarget, nullptr);
    EXPECT_FALSE(IsWindow(cancelTarget));
    EXPECT_TRUE(shownErrors.empty());
    EXPECT_FALSE(storedText().has_value());
}

}  // namespace
