// Hooks through which a diagnostic build reports what a test cannot see from pixels: the
// settings in effect, the chosen mode, the window, every presented frame, the cursor and the
// end of the window. The product links the silent implementation; the diagnostic build writes
// them to a file beside the executable.
#pragma once

#include <cstdint>
#include <string_view>

#include "chess/game.h"
#include "settings/settings.h"
#include "shell/frame_loop.h"

void diagnoseStart(const Settings& s, std::string_view mode, uint64_t parent);
// A named moment of the start-up ("scene_built", "context_ready", ...), timed the first time it
// is reached; with the process's creation and the first frame presented this splits the start-up.
void diagnoseStartupMoment(std::string_view name);
// The run's start instant (monotonic nanoseconds), which the mouse grace counts from, and the
// cursor position the movement test compares with.
void diagnoseRunStart(int64_t startTime, CursorPoint startCursor);
void diagnoseWindow(int width, int height, bool preview);
// A frame that started at `started` (the moment the pacing chose) and was presented at
// `presented`, both monotonic nanoseconds, showing the game as it then stood.
void diagnoseFrame(int64_t started, int64_t presented, double sceneTime,
                   const ChessGameState& game);
void diagnoseTimer(int64_t sleepOvershoot);
// The cursor position the end-of-run test just read.
void diagnoseCursorSeen(int32_t x, int32_t y);
// The display count ShowCursor(TRUE) returned when a full-screen window went (0: shown again).
void diagnoseCursorShown(int displayCount);
// The run decided to end and is about to destroy its window.
void diagnoseClosing();
// The saver window received WM_DESTROY.
void diagnoseDestroyed();
void diagnoseEnd();
