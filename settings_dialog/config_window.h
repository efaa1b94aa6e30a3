// The configure mode: the settings window, run until it is closed. The entry point calls
// runConfigWindow; the window's placement is a pure function so it can be checked anywhere.
#pragma once

constexpr int kConfigWindowWidth = 860;
constexpr int kConfigWindowHeight = 675;

struct WindowOrigin {
    int X;
    int Y;
};

// Top-left corner that centres the window on a screen of this size; it can be negative, as the
// divisions truncate toward zero (800 wide gives x = -30).
WindowOrigin configWindowOrigin(int screenWidth, int screenHeight);

// Shows the settings window and returns once it has been destroyed.
void runConfigWindow();
