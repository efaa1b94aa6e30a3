/*
 * Lets the user pick a games path through a menu and the common dialogs, and reports on the status
 * line what the chosen source holds. startGamesLook takes the list and the path from the controls,
 * opens a scan and arms a timer; continueGamesLook then reads one slice per tick and ends the look
 * once the scan is done. The scan in GamesLook is the only state kept between ticks, and its
 * absence means that no look is running. Control ids come from the rows table.
 */
#include "settings_dialog/games_look_win.h"

#include <commdlg.h>
#include <shlobj.h>

#include <vector>

#include "base/text.h"
#include "settings/settings.h"
#include "settings_dialog/settings_controls.h"
#include "settings_dialog/settings_controls_win.h"
#include "settings_dialog/settings_rows.h"

namespace {

constexpr const char* kChoosePath = "Choose a PGN file, or a folder of .pgn files.";
constexpr const char* kUnkeptPath =
    "This path is too long, or holds a control character: choose another.";
constexpr const char* kFamousInstead = " - the famous games play instead.";
// The ids start at 1 because TrackPopupMenu returns 0 when the menu is dismissed.
constexpr UINT kMenuFile = 1;
constexpr UINT kMenuFolder = 2;
// The dialogs' buffers: Windows' long paths, more than the setting keeps.
constexpr DWORD kPathCapacity = 32768;

const SettingsRow* pathRow() {
    return settingsRowFor(&Settings::GamesPath);
}

const SettingsRow* statusRow() {
    const SettingsRow* path = pathRow();
    if (!path) return nullptr;
    // The status line is the row after the path's.
    for (const SettingsSection& section : settingsSections()) {
        // The bound is i + 1 < size, not i < size - 1, because the unsigned size of an empty
        // section would wrap. A path row that ends its section has no status line.
        for (size_t i = 0; i + 1 < section.Rows.size(); ++i) {
            if (section.Rows[i].Id == path->Id && section.Rows[i + 1].Kind == RowKind::Text)
                return &section.Rows[i + 1];
        }
    }
    return nullptr;
}

void showStatus(HWND window, const std::string& text) {
    if (const SettingsRow* status = statusRow()) setTextControl(window, status->Id, text);
}

// The list's index is compared with the enum's value, so the row's items must stand in the
// enumerators' order. An index that matches neither Mine nor Both counts as Famous, for which no
// scan starts.
GameSource chosenSource(HWND window) {
    const SettingsRow* list = settingsRowFor(&Settings::GameSource);
    const int shown = list ? getCombo(window, list->Id) : 0;
    return shown == static_cast<int>(GameSource::Mine)   ? GameSource::Mine
           : shown == static_cast<int>(GameSource::Both) ? GameSource::Both
                                                         : GameSource::Famous;
}

// Stops at the first NUL, so the text must hold one; the callers pass zero-filled buffers far
// longer than most paths.
std::string fromWide(const wchar_t* text) {
    std::u16string u16;
    for (const wchar_t* c = text; *c; ++c)
        u16.push_back(static_cast<char16_t>(*c));
    return utf16ToUtf8(u16);
}

std::optional<std::string> chooseFile(HWND window) {
    // Zeroed because the dialog takes the buffer's text as the initial file name.
    std::vector<wchar_t> name(kPathCapacity, L'\0');
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = window;
    // Pairs of label and pattern, each ended by a NUL; the literal's own terminator supplies the
    // second NUL that closes the list.
    dialog.lpstrFilter = L"PGN files (*.pgn)\0*.pgn\0All files (*.*)\0*.*\0";
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = kPathCapacity;
    dialog.lpstrTitle = L"Your games";
    dialog.Flags =
        OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) return std::nullopt;
    return fromWide(name.data());
}

std::optional<std::string> chooseFolder(HWND window) {
    // The folder dialog's new style needs COM on this thread; it is left as it was found.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    BROWSEINFOW dialog = {};
    dialog.hwndOwner = window;
    dialog.lpszTitle = L"A folder of .pgn files";
    dialog.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    std::optional<std::string> chosen;
    // Null when the user cancels. The item list belongs to the caller, hence the CoTaskMemFree
    // below.
    if (PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&dialog)) {
        std::vector<wchar_t> name(kPathCapacity, L'\0');
        if (SHGetPathFromIDListEx(list, name.data(), kPathCapacity, GPFIDL_DEFAULT))
            chosen = fromWide(name.data());
        CoTaskMemFree(list);
    }
    // S_FALSE, when COM was already initialised on this thread, is a success too and needs its own
    // CoUninitialize; a failed call must not be balanced.
    if (SUCCEEDED(com)) CoUninitialize();
    return chosen;
}

}  // namespace

std::string gamesLookStatus(const GameSourceScan& scan) {
    if (!scan.Done) {
        const size_t found = scan.Playable.size();
        return "Reading... " + std::to_string(found) + (found == 1 ? " game" : " games") +
               " so far";
    }
    const std::string summary = gameSourceSummary(scan);
    return scan.Playable.empty() ? summary + kFamousInstead : summary;
}

void startGamesLook(HWND window, GamesLook& look) {
    // Dropping the old look first means that the early returns below leave no timer running for an
    // earlier path.
    stopGamesLook(window, look);
    const SettingsRow* path = pathRow();
    if (!path || chosenSource(window) == GameSource::Famous) {
        showStatus(window, "");
        return;
    }
    // The path goes through clampSettings in a throwaway record, so the look obeys the same rule
    // as the stored setting. An empty result from a text that was not empty means the path was
    // refused.
    Settings probe = defaultSettings();
    const std::string typed = pathText(pathControlText(window, path->Id));
    probe.GamesPath = typed;
    probe = clampSettings(probe);
    if (probe.GamesPath.empty()) {
        showStatus(window, typed.empty() ? kChoosePath : kUnkeptPath);
        return;
    }
    look.Scan = beginGameSourceScan(probe.GamesPath);
    // The first slice is read at once, so the status line need not wait for a tick. A small source
    // may finish here, which resets the scan, and then no timer is needed.
    continueGamesLook(window, look);
    if (look.Scan) SetTimer(window, kGamesLookTimer, kGamesLookTickMs, nullptr);
}

void continueGamesLook(HWND window, GamesLook& look) {
    // KillTimer does not remove a WM_TIMER already in the queue, so a tick can still arrive after
    // the look has ended.
    if (!look.Scan) {
        KillTimer(window, kGamesLookTimer);
        return;
    }
    continueGameSourceScan(*look.Scan, kGamesLookBytesPerTick);
    showStatus(window, gamesLookStatus(*look.Scan));
    // Must follow the status line, since stopping destroys the scan that the text is made from.
    if (look.Scan->Done) stopGamesLook(window, look);
}

void stopGamesLook(HWND window, GamesLook& look) {
    KillTimer(window, kGamesLookTimer);
    look.Scan.reset();
}

bool browseForGames(HWND window) {
    const SettingsRow* path = pathRow();
    if (!path) return false;
    HMENU menu = CreatePopupMenu();
    if (!menu) return false;
    AppendMenuW(menu, MF_STRING, kMenuFile, L"A PGN file...");
    AppendMenuW(menu, MF_STRING, kMenuFolder, L"A folder of PGN files...");
    RECT button = {};
    GetWindowRect(GetDlgItem(window, path->ButtonId), &button);
    const UINT picked = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_NONOTIFY,
                       button.left, button.bottom, 0, window, nullptr));
    DestroyMenu(menu);
    const std::optional<std::string> chosen = picked == kMenuFile     ? chooseFile(window)
                                              : picked == kMenuFolder ? chooseFolder(window)
                                                                      : std::nullopt;
    if (!chosen || chosen->empty()) return false;
    setTextControl(window, path->Id, *chosen);
    return true;
}

// Sizes its buffer from the control, unlike getTextControl, whose fixed buffer would cut a long
// path at 127 characters.
std::string pathControlText(HWND window, int id) {
    HWND control = GetDlgItem(window, id);
    if (!control) return "";
    const int length = GetWindowTextLengthW(control);
    if (length <= 0) return "";
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
    const int read = GetWindowTextW(control, buffer.data(), length + 1);
    return read > 0 ? fromWide(buffer.data()) : "";
}
