// The configure mode: the settings window, run until it is closed. The entry point calls
// runConfigWindow; the window's layout, size and placement at a display dpi are pure functions so
// they can be checked anywhere.
#pragma once

#include <string_view>
#include <vector>

#include "settings/settings.h"
#include "settings_dialog/settings_rows.h"

// The layout is drawn up for 96 dpi (100 % display scaling); other displays get it scaled.
constexpr int kLayoutDpi = 96;
constexpr int kConfigWindowWidth = 860;

// The ids of the window's own controls below the rows; the rows' ids are in their table.
enum FooterId : int {
    IdRestoreDefaults = 1201,
    IdOK = 1202,
    IdCancel = 1203,
    IdSiteLink = 1204,
};

// Where the layout puts a section: its column's left edge, its heading and each of its rows.
struct SectionPlace {
    int X;
    int HeadingY;
    std::vector<int> RowY;  // one per row of the section
};

// The rows' places and what follows them, in 96-dpi figures: client pixels, and the window's
// size with its frame.
struct ConfigLayout {
    std::vector<SectionPlace> Sections;  // one per section of the table, in its order
    int FooterX;                         // the left column's edge, where the footer starts
    int FooterY;                         // the donation line and the link, below both columns
    int ButtonY;                         // Restore Defaults, OK and Cancel
    int Width;
    int Height;
};

// Each column's sections one below the other, each heading followed by its rows at a fixed pitch;
// the footer and the buttons below the longer column, and the window as tall as they need. A row
// added at the end of a column therefore moves nothing above it, and the footer only once the
// column reaches it.
ConfigLayout configLayout(const std::vector<SettingsSection>& sections);

// A figure of the 96-dpi layout (a position, a size, a font height) at this dpi: multiplied by
// dpi / 96, halves rounded away from zero, so a negative font height scales like its magnitude.
int scaleToDpi(int figure, int dpi);

// A rectangle in screen pixels, right and bottom exclusive.
struct ScreenArea {
    int Left;
    int Top;
    int Right;
    int Bottom;
};

struct WindowPlacement {
    int X;
    int Y;
    int Width;
    int Height;
};

// The window's size from the layout of the settings rows, scaled to the dpi, centred on a primary
// screen of this size with divisions truncated toward zero; then moved right and down where needed
// so that its top-left corner, and with it the title bar, lies within the work area (800 x 600
// would otherwise give x = -30).
WindowPlacement configWindowPlacement(int screenWidth, int screenHeight, ScreenArea workArea,
                                      int dpi);

// How the window tells the user of a problem: the shell's error box, or a test's recorder.
using ErrorPresenter = void (*)(std::string_view message);

// Shows the settings window over the loaded settings and returns once it has been destroyed;
// settings then holds what OK stored, or stays as it was.
void runConfigWindow(Settings& settings, ErrorPresenter showError);
