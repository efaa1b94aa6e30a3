// The X11 and GLX layer of the Linux shell: the display connection, the drawing window (full
// screen, a window of its own, or inside a window someone else owns), its OpenGL context, the
// event pump and the pointer. saver_linux.cpp drives it.
#pragma once

#include <string>

#include "shell/command_line_linux.h"
#include "shell/frame_loop.h"

struct DrawableSize {
    int Width;
    int Height;
};

// What the pump saw since its last call.
struct X11Events {
    bool Quit = false;         // the window was closed or destroyed, or the display failed it
    bool EndingInput = false;  // a key or a mouse button was pressed in the saver's window
    bool Moved = false;        // the pointer moved over it
};

// Opens the default display; false with the reason when there is none.
bool openSaverDisplay(std::string& error);
// The pointer's position on the screen, in root window pixels.
CursorPoint saverCursorPosition();
// Creates (or adopts) the drawing window for the launch's mode; false with the reason.
bool createSaverWindow(const LinuxLaunch& launch, std::string& error);
// Makes a GLX context current on the window and creates the title fonts for its height.
bool initOpenGL(std::string& error);
// Releases the title fonts, the context, the windows and grabs made here, and the display.
void cleanupOpenGL();
X11Events pumpX11Events();
DrawableSize saverDrawableSize();
void presentFrame();
