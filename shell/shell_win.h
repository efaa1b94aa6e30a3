// Windows side of the application shell: the saver window's process-wide handles, text
// conversion for Windows calls, the error box, and the two screensaver modes' entry points.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/frame_loop.h"

extern bool previewMode;   // running inside the Display control panel's picture
extern bool closing;       // the window's destruction has been requested
extern int64_t startTime;  // monotonic nanoseconds when the run started
extern CursorPoint startCursor;
extern HWND saverWindow;
extern HDC saverDC;
extern HGLRC saverGLContext;

// A NUL-terminated UTF-16 copy of the text for a Windows call; nullopt when the text itself
// holds a NUL character.
std::optional<std::wstring> utf16Ptr(std::string_view text);
// Shows a message to the user through errorPresenter; by default the modal error box with the
// caption "Vantrel".
void showError(std::string_view message);
// What showError calls. Tests replace it so that an error does not wait for a click.
using ErrorPresenter = void (*)(std::string_view message);
extern ErrorPresenter errorPresenter;
// The modal error box itself: no owner, caption "Vantrel", error icon, one OK button.
void showErrorBox(std::string_view message);

// Monotonic nanoseconds.
int64_t nowNanos();

void runScreensaver(bool preview, uint64_t parent);
bool initOpenGL(HWND window);
void cleanupOpenGL();
bool mouseMovedEnough();
void runRenderLoop(HWND window);
void renderGLFrame(HWND window);
LRESULT CALLBACK saverWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Covers every monitor but the primary with a black window owned by (and destroyed with) the
// full-screen saver window.
void coverOtherMonitors(HWND owner, int primaryWidth, int primaryHeight);

// Sleeps close to the requested time, also for waits well under a millisecond, once the first
// few waits have shown which timed wait of the system serves best.
void preciseSleep(int64_t nanos);
void beginPreciseSleeps();
void endPreciseSleeps();
