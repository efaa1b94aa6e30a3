// The configure mode: the settings window, run until it is closed. The entry point calls
// runConfigWindow; the window's placement is a pure function so it can be checked anywhere.
#pragma once

#include <string_view>

#include "settings/settings.h"

constexpr int kConfigWindowWidth = 860;
constexpr int kConfigWindowHeight = 675;

struct WindowOrigin {
    int X;
    int Y;
};

// Top-left corner that centres the window on a screen of this size; it can be negative, as the
// divisions truncate toward zero (800 wide gives x = -30).
WindowOrigin configWindowOrigin(int screenWidth, int screenHeight);

// How the window tells the user of a problem: the shell's error box, or a test's recorder.
using ErrorPresenter = void (*)(std::string_view message);

// Shows the settings window over the loaded settings and returns once it has been destroyed;
// settings then holds what OK stored, or stays as it was.
void runConfigWindow(Settings& settings, ErrorPresenter showError);
