// The configure mode: the settings window, run until it is closed. The entry point calls
// runConfigWindow; the window's size and placement at a display dpi are pure functions so they can
// be checked anywhere.
#pragma once

#include <string_view>

#include "settings/settings.h"

// The layout is drawn up for 96 dpi (100 % display scaling); other displays get it scaled.
constexpr int kLayoutDpi = 96;
constexpr int kConfigWindowWidth = 860;
constexpr int kConfigWindowHeight = 675;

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

// The window's size scaled to the dpi, centred on a primary screen of this size with divisions
// truncated toward zero; then moved right and down where needed so that its top-left corner, and
// with it the title bar, lies within the work area (800 x 600 would otherwise give x = -30).
WindowPlacement configWindowPlacement(int screenWidth, int screenHeight, ScreenArea workArea,
                                      int dpi);

// How the window tells the user of a problem: the shell's error box, or a test's recorder.
using ErrorPresenter = void (*)(std::string_view message);

// Shows the settings window over the loaded settings and returns once it has been destroyed;
// settings then holds what OK stored, or stays as it was.
void runConfigWindow(Settings& settings, ErrorPresenter showError);
