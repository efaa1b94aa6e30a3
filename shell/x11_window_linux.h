// The X11 and GLX layer of the Linux shell: the display connection, the drawing window (full
// screen, a window of its own, or inside a window someone else owns), its OpenGL context, the
// event pump and the pointer. saver_linux.cpp drives it.
#pragma once

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <string>

#include <cstdint>

#include "render/run.h"
#include "shell/command_line_linux.h"
#include "shell/display_watch.h"
#include "shell/frame_loop.h"
#include "title/title.h"

struct DrawableSize {
    int Width;
    int Height;
};

// The connection, the windows and the context of one run, and what was made for them.
struct X11State {
    ::Display* Connection = nullptr;
    int Screen = 0;
    Window Root = 0;
    Window Target = 0;    // the window given to draw in; 0 when the window is our own
    Window Drawable = 0;  // where OpenGL draws: Target itself, or a window we created
    bool OwnDrawable = false;
    bool FollowsRoot = false;  // a full-screen window, kept the size of the screen as it changes
    XVisualInfo* Visual = nullptr;
    Colormap OwnColormap = 0;
    Cursor BlankCursor = 0;
    bool Grabbed = false;
    Atom DeleteWindow = 0;
    GLXContext Context = nullptr;
    DrawableSize Size = {0, 0};
    // Whether the frames are seen: the window's own events, and the server's DPMS level, which
    // sends none and is asked for at most every kDpmsLookNanos.
    bool Unmapped = false;
    bool Obscured = false;
    bool HasDpms = false;
    int64_t DpmsLookedAt = 0;
    bool DpmsDark = false;
};

// How often the DPMS level is asked for, and the longest wait in the event wait while nothing is
// seen: a quarter of a second, so that the display coming back is noticed within it.
constexpr int64_t kDpmsLookNanos = 250000000;

// What the pump saw since its last call.
struct X11Events {
    bool Quit = false;         // the window was closed or destroyed, or the display failed it
    bool EndingInput = false;  // a key or a mouse button was pressed in the saver's window
    bool Moved = false;        // the pointer moved over it
};

// Opens the default display; false with the reason when there is none.
bool openSaverDisplay(X11State& x11, std::string& error);
// The pointer's position on the screen, in root window pixels.
CursorPoint saverCursorPosition(const X11State& x11);
// Creates (or adopts) the drawing window for the launch's mode; false with the reason.
bool createSaverWindow(X11State& x11, const LinuxLaunch& launch, std::string& error);
// Makes a GLX context current on the window and creates the title fonts for its height.
bool initOpenGL(X11State& x11, TitleState& title, std::string& error);
// Releases the run's OpenGL objects and title fonts, the context, the windows and grabs made
// here, and the display.
void cleanupOpenGL(X11State& x11, RunDrawing& drawing);
X11Events pumpX11Events(X11State& x11);
// What keeps the frames from being seen now (the DPMS level asked for again when due).
DisplayWatch saverDisplayWatch(X11State& x11, int64_t now);
// Waits for an event from the server for at most nanos; a signal ends the wait early.
void waitForX11Events(const X11State& x11, int64_t nanos);
DrawableSize saverDrawableSize(const X11State& x11);
void presentFrame(const X11State& x11);
