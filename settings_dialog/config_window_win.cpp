// The settings window of the configure mode: two columns of labelled rows over the settings the
// user may change, a link to the author's web site, and Restore Defaults, OK and Cancel.
#include "settings_dialog/config_window_win.h"

#include <commctrl.h>
#include <shellapi.h>

#include <new>
#include <optional>
#include <string>

#include "settings/settings.h"
#include "settings/settings_store.h"
#include "settings_dialog/config_window.h"
#include "settings_dialog/settings_controls.h"
#include "base/text.h"
#include "settings_dialog/settings_controls_win.h"
#include "settings_dialog/settings_rows.h"
#include "site_config.h"

namespace {

constexpr const char* kClassName = "VantrelConfigV62User";
constexpr const char* kWindowTitle = "Vantrel - Settings";

constexpr const char* kRegisterFailedMessage = "Could not open the screensaver settings window.";
constexpr const char* kCreateFailedMessage = "Could not create the screensaver settings window.";
constexpr const char* kSaveFailedMessage =
    "Windows could not save the screensaver settings to your user profile.";
constexpr const char* kDonationText =
    "If you enjoy using this screen saver, please make a donation to the author at ";

constexpr COLORREF kLinkColour = RGB(0, 102, 204);
constexpr int kLinkFontHeight = -15;  // a character height of 15 pixels at 96 dpi
constexpr const char* kLinkFace = "Segoe UI";

// The controls within a row and the footer's, in client pixels at 96 dpi; the layout places the
// rows and the footer (config_window.cpp).
constexpr int kLabelDrop = 4;  // labels sit lower than their controls to line up the text
constexpr int kLabelHeight = 22;
constexpr int kHeaderWidth = 360;
constexpr int kEditLabelWidth = 218;
// An edit ends at 222 + 118 = 340, the width of a check row, so both kinds share a right edge.
constexpr int kFieldOffset = 222;  // edit and drop-down after their label
constexpr int kEditWidth = 118;
constexpr int kRowControlHeight = 24;
constexpr int kSliderLabelWidth = 164;
// The three parts of a slider row must not overlap: the label ends at 164, the slider runs from
// 168 to 296 and the value label starts at 300.
constexpr int kSliderOffset = 168;
constexpr int kSliderWidth = 128;
constexpr int kValueLabelOffset = 300;
constexpr int kValueLabelWidth = 48;
constexpr int kCheckWidth = 340;
constexpr int kComboWidth = 130;
constexpr int kComboHeight = 180;  // includes the dropped-down list
// The text starts at the left column's edge, 22, and 22 + 525 = 547 is kLinkX, so a change of this
// width has to move the link too.
constexpr int kDonationWidth = 525;
constexpr int kLinkX = 547;  // right after the donation text
constexpr int kLinkWidth = 125;
constexpr int kButtonHeight = 30;
constexpr int kRestoreWidth = 120;
// OK ends at 650 + 90 = 740, ten pixels before Cancel, which ends at 840 in a window 860 wide.
constexpr int kOKX = 650;
constexpr int kCancelX = 750;
constexpr int kOKCancelWidth = 90;
constexpr int kSliderTickStep = 10;
// A path row across the column: its label, the edit and "Browse..." after it.
constexpr int kPathLabelWidth = 96;
// The label ends at 96, the edit runs from 100 to 276 and the button from 280 to 360, which is
// also the width of a section heading.
constexpr int kPathEditOffset = 100;
constexpr int kPathEditWidth = 176;
constexpr int kBrowseOffset = 280;
constexpr int kBrowseWidth = 80;

constexpr const char* kTrackbarClass = "msctls_trackbar32";
constexpr DWORD kEditStyle = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kSliderStyle = WS_TABSTOP | TBS_AUTOTICKS;
// BS_AUTOCHECKBOX makes the control flip its own mark on a click, which is why handleCommand has
// no case for check rows.
constexpr DWORD kCheckStyle = WS_TABSTOP | BS_AUTOCHECKBOX;
// Without CBS_SORT the items stay in the order they are added, so an item's index is its position
// in the row's Choices.
constexpr DWORD kComboStyle = WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
constexpr DWORD kButtonStyle = WS_TABSTOP;

bool registerConfigWindowClass() {
    std::optional<std::wstring> className = utf16Ptr(kClassName);
    if (!className) return false;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = configWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // Win32 takes a system colour index plus one in place of a brush handle. The link's background
    // in WM_CTLCOLORSTATIC uses the same colour and has to change together with this one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = className->c_str();
    // A class left from an earlier window of this process is ours and serves again.
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// createChild with the place given in 96-dpi figures, scaled to the dpi.
HWND placeChild(std::string_view className, std::string_view text, DWORD style, int x, int y,
                int width, int height, HWND parent, int id, HFONT font, int dpi) {
    // Position and size are rounded separately: at 120 dpi an x of 22 becomes 27.5 and so 28, and
    // a width of 360 becomes 450. Offsets within a row are therefore added in 96-dpi figures
    // before they come here.
    return createChild(className, text, style, scaleToDpi(x, dpi), scaleToDpi(y, dpi),
                       scaleToDpi(width, dpi), scaleToDpi(height, dpi), parent, id, font);
}

// Without SS_NOPREFIX a static control takes the "&" of "Camera & board" for a mnemonic and
// shows "Camera _board".
void addSectionHeader(HWND parent, int x, int y, std::string_view text, HFONT font, int dpi) {
    placeChild("STATIC", text, SS_NOPREFIX, x, y, kHeaderWidth, kLabelHeight, parent, 0, font, dpi);
}

// The caller owns the font and has to delete it; null means it could not be made. The height stays
// negative through the scaling, which asks for a character height and not a cell height: at 144
// dpi -15 becomes -22.5, rounded to -23. The TRUE argument is the underline.
HFONT createLinkFont(int dpi) {
    std::optional<std::wstring> face = utf16Ptr(kLinkFace);
    if (!face) return nullptr;
    return CreateFontW(scaleToDpi(kLinkFontHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, TRUE, FALSE,
                       DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                       VARIABLE_PITCH | FF_ROMAN, face->c_str());
}

// The state createConfigWindow handed the window, kept in its user data.
ConfigWindow* configOf(HWND window) {
    // Null until WM_NCCREATE has stored the pointer, so configWndProc tests it before use.
    return reinterpret_cast<ConfigWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// An address that cannot be converted leaves result null, which counts as 0 and takes the same
// error path as a failed launch.
void openSite(const ConfigWindow& config) {
    std::optional<std::wstring> address = utf16Ptr(kSiteAddress);
    HINSTANCE result =
        address ? ShellExecuteW(nullptr, L"open", address->c_str(), nullptr, nullptr, SW_SHOWNORMAL)
                : nullptr;
    // Values of 32 and less are ShellExecute's error codes.
    if (reinterpret_cast<INT_PTR>(result) <= 32) {
        config.ShowError(std::string("Windows could not open ") + kSiteHostName +
                         " in your default browser.");
    }
}

// Runs both checks, reads the controls, stores the result and closes, in that order. A failed
// check or a failed save returns with the window still open, so the user's edits are kept and can
// be corrected or tried again.
void confirmSettings(HWND window, ConfigWindow& config) {
    if (!validateMoveGapControls(window, config.ShowError)) return;
    if (!validateTypedNumbers(window, config.ShowError)) return;
    Settings s = readSettingsControls(window, config.Settings);
    if (!saveSettings(s)) {
        config.ShowError(kSaveFailedMessage);
        return;
    }
    // Set after the save has succeeded, because runConfigWindow hands this value back to its
    // caller: after a failed save followed by Cancel, the caller still gets the earlier settings.
    config.Settings = s;
    DestroyWindow(window);
}

// WM_COMMAND; false sends the message on to DefWindowProcW.
// The games row's own commands: "Browse..." and a change of the path; false for the others.
bool handleGamesCommand(HWND window, ConfigWindow& config, int id, int notification) {
    const SettingsRow* path = settingsRowFor(&Settings::GamesPath);
    if (!path) return false;
    // Other notifications of the button, and of the edit below, also return true, so handleCommand
    // looks no further for them.
    if (id == path->ButtonId) {
        if (notification == BN_CLICKED) browseForGames(window);
        return true;
    }
    if (id != path->Id) return false;
    // A single-line edit sends EN_CHANGE for text set by SetWindowTextW as well as for typing, so
    // filling the path from code can start a look too.
    if (notification == EN_CHANGE) startGamesLook(window, config.Games);
    return true;
}

// Tries the footer's ids first, then the games row, then the drop-downs found through the row
// table. The ids in that table must therefore differ from the footer's 1201 to 1204, or a row's
// commands would be taken for a button's.
bool handleCommand(HWND window, ConfigWindow& config, int id, int notification) {
    switch (id) {
        case IdSiteLink:
            if (notification == STN_CLICKED) openSite(config);
            return true;
        case IdRestoreDefaults:
            // Fills the controls and leaves config.Settings and the registry alone: the defaults
            // are stored by a later OK, and Cancel still drops them.
            populateSettingsControls(window, defaultSettings());
            // Started here explicitly because a drop-down whose selection is set from code sends
            // no CBN_SELCHANGE, so a changed game source would go unnoticed.
            startGamesLook(window, config.Games);
            return true;
        case IdOK:
            confirmSettings(window, config);
            return true;
        case IdCancel:
            DestroyWindow(window);
            return true;
        default:
            break;
    }
    if (handleGamesCommand(window, config, id, notification)) return true;
    const SettingsRow* row = settingsRowWithId(id);
    // A drop-down row must have a Member, since the lines below dereference it without a test.
    if (!row || row->Kind != RowKind::Combo) return false;
    // A new choice switches the controls that depend on it.
    if (notification == CBN_SELCHANGE) updateControlsEnabledBy(window, *row->Member);
    if (notification == CBN_SELCHANGE && *row->Member == SettingsMember{&Settings::GameSource})
        startGamesLook(window, config.Games);
    return true;
}

// WM_HSCROLL from a row's trackbar; false for any other sender.
bool handleSliderMoved(HWND window, HWND sender) {
    // A trackbar passes its handle with WM_HSCROLL, while a window's own scroll bar passes null.
    if (!sender) return false;
    const SettingsRow* row = settingsRowWithId(GetDlgCtrlID(sender));
    // Comparing the sender with the window's control of that id rules out a control elsewhere that
    // happens to carry the same number.
    if (!row || row->Kind != RowKind::Slider || sender != GetDlgItem(window, row->Id)) return false;
    updatePercentLabel(window, *row);
    return true;
}

// Draws nothing, since the child controls paint themselves, but the BeginPaint and EndPaint pair
// is needed: it marks the area as painted, and without it Windows would send WM_PAINT again and
// again.
void paint(HWND window) {
    PAINTSTRUCT ps;
    if (BeginPaint(window, &ps)) EndPaint(window, &ps);
}

// The monitor's dpi from the per-monitor query of Windows 8.1 and later, found at run time so
// that the program still starts where it is missing; otherwise the display's dpi. For a process
// that is aware of the system dpi only, both give the system dpi.
int monitorDpi(HMONITOR monitor) {
    using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (HMODULE shcore = LoadLibraryW(L"shcore.dll")) {
        FARPROC found = GetProcAddress(shcore, "GetDpiForMonitor");
        auto query = reinterpret_cast<DpiForMonitor>(reinterpret_cast<void*>(found));
        // A failed query puts dpiY back to 0, so a missing library, a missing function and a
        // failed call all reach the device context below. If that gives nothing either, the result
        // is 96 and the layout stays unscaled.
        if (query && FAILED(query(monitor, kEffectiveDpi, &dpiX, &dpiY))) dpiY = 0;
        FreeLibrary(shcore);
    }
    int dpi = static_cast<int>(dpiY);
    if (dpi <= 0) {
        HDC screen = GetDC(nullptr);
        dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
        if (screen) ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? dpi : kLayoutDpi;
}

ScreenArea workAreaOf(HMONITOR monitor) {
    MONITORINFO info = {};
    // GetMonitorInfoW fails unless the size is set beforehand. On failure the whole primary screen
    // stands in for the work area, taskbar included.
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info)) {
        return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

}  // namespace

// Takes real pixels, unlike placeChild, which scales first. Returns null when a string cannot be
// converted or Windows refuses the control. The font stays the caller's and must last as long as
// the control uses it.
HWND createChild(std::string_view className, std::string_view text, DWORD style, int x, int y,
                 int width, int height, HWND parent, int id, HFONT font) {
    std::optional<std::wstring> wideClass = utf16Ptr(className);
    std::optional<std::wstring> wideText = utf16Ptr(text);
    if (!wideClass || !wideText) return nullptr;
    // For a child window the menu parameter carries the control's id, which comes back in
    // WM_COMMAND and finds the control through GetDlgItem.
    HWND control = CreateWindowExW(
        0, wideClass->c_str(), wideText->c_str(), style | WS_CHILD | WS_VISIBLE, x, y, width,
        height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (control && font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return control;
}

// Creates the edit empty; populateSettingsControls runs once all rows exist. The label has id 0
// because nothing needs to look it up.
void addEditRow(HWND parent, int x, int y, std::string_view label, int id, HFONT font, int dpi) {
    placeChild("STATIC", label, 0, x, y + kLabelDrop, kEditLabelWidth, kLabelHeight, parent, 0,
               font, dpi);
    placeChild("EDIT", "", kEditStyle, x + kFieldOffset, y, kEditWidth, kRowControlHeight, parent,
               id, font, dpi);
}

void addSliderRow(HWND parent, int x, int y, std::string_view label, int id, int valueLabelId,
                  SliderRange range, HFONT font, int dpi) {
    placeChild("STATIC", label, 0, x, y + kLabelDrop, kSliderLabelWidth, kLabelHeight, parent, 0,
               font, dpi);
    HWND slider = placeChild(kTrackbarClass, "", kSliderStyle, x + kSliderOffset, y, kSliderWidth,
                             kRowControlHeight, parent, id, font, dpi);
    if (slider) {
        // The range is set at creation, before any position, because a trackbar forces its
        // position into the current range. Both ends travel as 16-bit halves of one parameter.
        SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(range.Lowest, range.Highest));
        SendMessageW(slider, TBM_SETTICFREQ, kSliderTickStep, 0);
    }
    // Created without text but with an id of its own, so that the number shown beside the slider
    // can be replaced as it moves.
    placeChild("STATIC", "", 0, x + kValueLabelOffset, y + kLabelDrop, kValueLabelWidth,
               kLabelHeight, parent, valueLabelId, font, dpi);
}

void addCheckRow(HWND parent, int x, int y, std::string_view label, int id, HFONT font, int dpi) {
    placeChild("BUTTON", label, kCheckStyle, x, y, kCheckWidth, kRowControlHeight, parent, id, font,
               dpi);
}

void addComboRow(HWND parent, int x, int y, std::string_view label, int id,
                 const std::vector<const char*>& items, HFONT font, int dpi) {
    placeChild("STATIC", label, 0, x, y + kLabelDrop, kEditLabelWidth, kLabelHeight, parent, 0,
               font, dpi);
    HWND combo = placeChild("COMBOBOX", "", kComboStyle, x + kFieldOffset, y, kComboWidth,
                            kComboHeight, parent, id, font, dpi);
    if (!combo) return;
    for (const char* item : items) {
        std::optional<std::wstring> text = utf16Ptr(item);
        // The list box keeps its own copy of the string, so the converted text may go out of scope
        // after the call.
        if (text) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text->c_str()));
    }
}

// The label is the button's own text, so nothing stands to its left; the button lines up with the
// edits of the rows around it.
void addButtonRow(HWND parent, int x, int y, std::string_view label, int id, HFONT font, int dpi) {
    placeChild("BUTTON", label, kButtonStyle, x + kFieldOffset, y, kEditWidth, kRowControlHeight,
               parent, id, font, dpi);
}

void addTextRow(HWND parent, int x, int y, std::string_view text, int id, HFONT font, int dpi) {
    // One line: a text too long for it loses letters from its middle, so a status keeps the end
    // that says what happened.
    placeChild("STATIC", text, SS_NOPREFIX | SS_PATHELLIPSIS, x, y + kLabelDrop, kHeaderWidth,
               kLabelHeight, parent, id, font, dpi);
}

// The edit and the button get separate ids, and handleGamesCommand tells typing from browsing by
// them.
void addPathRow(HWND parent, int x, int y, std::string_view label, int id, int buttonId, HFONT font,
                int dpi) {
    placeChild("STATIC", label, 0, x, y + kLabelDrop, kPathLabelWidth, kLabelHeight, parent, 0,
               font, dpi);
    placeChild("EDIT", "", kEditStyle, x + kPathEditOffset, y, kPathEditWidth, kRowControlHeight,
               parent, id, font, dpi);
    placeChild("BUTTON", "Browse...", kButtonStyle, x + kBrowseOffset, y, kBrowseWidth,
               kRowControlHeight, parent, buttonId, font, dpi);
}

namespace {

// The row's controls by its kind, at its place in 96-dpi figures.
void addRow(HWND parent, const SettingsRow& row, int x, int y, HFONT font, int dpi) {
    // There is no default case: a row of a kind not listed here would keep its place in the layout
    // but get no controls.
    switch (row.Kind) {
        case RowKind::Edit:
            addEditRow(parent, x, y, row.Label, row.Id, font, dpi);
            break;
        case RowKind::Combo:
            addComboRow(parent, x, y, row.Label, row.Id, row.Choices, font, dpi);
            break;
        case RowKind::Check:
            addCheckRow(parent, x, y, row.Label, row.Id, font, dpi);
            break;
        case RowKind::Slider:
            addSliderRow(parent, x, y, row.Label, row.Id, row.ValueLabelId, sliderRange(row), font,
                         dpi);
            break;
        case RowKind::Button:
            addButtonRow(parent, x, y, row.Label, row.Id, font, dpi);
            break;
        case RowKind::Text:
            addTextRow(parent, x, y, row.Label, row.Id, font, dpi);
            break;
        case RowKind::Path:
            addPathRow(parent, x, y, row.Label, row.Id, row.ButtonId, font, dpi);
            break;
    }
}

}  // namespace

// Sections and places are matched by index, so the layout must come from configLayout for these
// same sections. The double bounds stop at the shorter list if they differ, leaving the remaining
// rows without controls.
void createRowControls(HWND parent, const std::vector<SettingsSection>& sections,
                       const ConfigLayout& layout, HFONT font, int dpi) {
    for (size_t i = 0; i < sections.size() && i < layout.Sections.size(); ++i) {
        const SettingsSection& section = sections[i];
        const SectionPlace& place = layout.Sections[i];
        addSectionHeader(parent, place.X, place.HeadingY, section.Title, font, dpi);
        for (size_t j = 0; j < section.Rows.size() && j < place.RowY.size(); ++j) {
            addRow(parent, section.Rows[j], place.X, place.RowY[j], font, dpi);
        }
    }
}

void createSettingsControls(HWND window, ConfigWindow& config) {
    // A stock object belongs to Windows and is not deleted, unlike the link's font.
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const int dpi = config.Dpi;
    const ConfigLayout layout = configLayout(settingsSections());
    createRowControls(window, settingsSections(), layout, font, dpi);

    placeChild("STATIC", kDonationText, 0, layout.FooterX, layout.FooterY, kDonationWidth,
               kLabelHeight, window, 0, font, dpi);
    // Kept in config because the control goes on using it after this function returns; WM_DESTROY
    // deletes it. If it is null the link falls back to the common font.
    config.LinkFont = createLinkFont(dpi);
    // A static control reports clicks to its parent only with SS_NOTIFY; without it STN_CLICKED
    // would not arrive and the link would be dead.
    placeChild("STATIC", kSiteHostName, SS_NOTIFY, kLinkX, layout.FooterY, kLinkWidth, kLabelHeight,
               window, IdSiteLink, config.LinkFont ? config.LinkFont : font, dpi);
    placeChild("BUTTON", "Restore Defaults", kButtonStyle, layout.FooterX, layout.ButtonY,
               kRestoreWidth, kButtonHeight, window, IdRestoreDefaults, font, dpi);
    placeChild("BUTTON", "OK", kButtonStyle | BS_DEFPUSHBUTTON, kOKX, layout.ButtonY,
               kOKCancelWidth, kButtonHeight, window, IdOK, font, dpi);
    placeChild("BUTTON", "Cancel", kButtonStyle, kCancelX, layout.ButtonY, kOKCancelWidth,
               kButtonHeight, window, IdCancel, font, dpi);

    // Has to follow the creation of all the rows, and the look at the games comes after it so that
    // it starts from the stored settings and not from empty controls.
    populateSettingsControls(window, config.Settings);
    startGamesLook(window, config.Games);
}

LRESULT CALLBACK configWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The pointer is the last argument of CreateWindowExW, and storing it here makes it available
    // to WM_CREATE. Messages that arrive earlier, such as WM_GETMINMAXINFO, find no state and get
    // the default handling.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    ConfigWindow* config = configOf(window);
    if (!config) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_CREATE:
            // No exception may leave a window procedure: memory running out here fails the
            // window's creation instead, which createConfigWindow reports.
            try {
                createSettingsControls(window, *config);
            } catch (const std::bad_alloc&) {
                // Windows then destroys the half-built window and CreateWindowExW returns null.
                // WM_DESTROY below still runs, so a link font made before the failure is freed.
                return -1;
            }
            return 0;
        case WM_DESTROY:
            // A parent gets WM_DESTROY while its children still exist, so the look is stopped
            // before its controls are gone.
            stopGamesLook(window, config->Games);
            if (config->LinkFont) {
                DeleteObject(config->LinkFont);
                config->LinkFont = nullptr;
            }
            // Ends the message loop in runConfigWindow, whichever way the window was closed.
            PostQuitMessage(0);
            return 0;
        case WM_PAINT:
            paint(window);
            return 0;
        case WM_CLOSE:
            DestroyWindow(window);  // discards the edits, like Cancel
            return 0;
        case WM_COMMAND:
            if (handleCommand(window, *config, LOWORD(wParam), HIWORD(wParam))) return 0;
            break;
        case WM_TIMER:
            if (wParam != kGamesLookTimer) break;
            continueGamesLook(window, config->Games);
            return 0;
        case WM_HSCROLL:
            if (handleSliderMoved(window, reinterpret_cast<HWND>(lParam))) return 0;
            break;
        case WM_CTLCOLORSTATIC:
            // This message comes for the other static controls too, and they keep the default
            // colours. The brush returned is a system one that must not be deleted, and the
            // transparent mode lets it show behind the letters.
            if (reinterpret_cast<HWND>(lParam) == GetDlgItem(window, IdSiteLink)) {
                HDC dc = reinterpret_cast<HDC>(wParam);
                SetTextColor(dc, kLinkColour);
                SetBkMode(dc, TRANSPARENT);
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The window keeps the address of config, so config must outlive it. Returns null after telling
// the user when the class or the window cannot be made.
HWND createConfigWindow(ConfigWindow& config) {
    if (!registerConfigWindowClass()) {
        config.ShowError(kRegisterFailedMessage);
        return nullptr;
    }
    std::optional<std::wstring> className = utf16Ptr(kClassName);
    std::optional<std::wstring> title = utf16Ptr(kWindowTitle);
    // Centred on the primary screen, so that is the monitor it opens on.
    HMONITOR primary = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    // Must be set before CreateWindowExW, which runs WM_CREATE before it returns, and the controls
    // made there are scaled by this value.
    config.Dpi = monitorDpi(primary);
    // The result is in screen pixels, already scaled: at 144 dpi the width of 860 becomes 1290,
    // and on a screen 1920 wide x is (1920 - 1290) / 2 = 315.
    WindowPlacement place =
        configWindowPlacement(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                              workAreaOf(primary), config.Dpi);
    HWND window =
        CreateWindowExW(WS_EX_DLGMODALFRAME, className->c_str(), title->c_str(),
                        WS_VISIBLE | WS_OVERLAPPEDWINDOW, place.X, place.Y, place.Width,
                        place.Height, nullptr, nullptr, GetModuleHandleW(nullptr), &config);
    if (!window) {
        // A window destroyed in its creation posted WM_QUIT, which would close the box at once.
        MSG quit;
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        config.ShowError(kCreateFailedMessage);
        return nullptr;
    }
    ShowWindow(window, SW_SHOW);
    // Paints the window at once instead of waiting for the loop to fetch WM_PAINT.
    UpdateWindow(window);
    return window;
}

void runConfigWindow(Settings& settings, ErrorPresenter showError) {
    ConfigWindow config{settings, showError};
    if (!createConfigWindow(config)) return;
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error, and the comparison ends the loop on
    // both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Differs from what came in only if OK saved; after Cancel or the close box the caller gets
    // its own values back.
    settings = config.Settings;
}
