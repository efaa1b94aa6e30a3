// The settings window's games row at work: the "Browse..." menu and dialogs that fill the path,
// and the status line saying what the chosen source holds. The source is read a slice per timer
// tick, so a large file never freezes the window. The settings window's procedure calls it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "chess/game_source.h"

// The window's look at the chosen games; none while the famous games alone are chosen.
struct GamesLook {
    std::optional<GameSourceScan> Scan;
};

// The timer that reads the source on, and the bytes a tick reads (a few milliseconds' work).
constexpr UINT_PTR kGamesLookTimer = 1170;
constexpr UINT kGamesLookTickMs = 30;
constexpr uint64_t kGamesLookBytesPerTick = 1 << 20;

// Starts again from the games list and the path as the controls show them now: the status line
// says what is being read, and the timer reads on.
void startGamesLook(HWND window, GamesLook& look);
// One timer tick: reads a slice on and updates the status line; the timer stops when it is done.
void continueGamesLook(HWND window, GamesLook& look);
void stopGamesLook(HWND window, GamesLook& look);
// The status line for a scan as far as it has read.
std::string gamesLookStatus(const GameSourceScan& scan);

// The "Browse..." button: a menu of a PGN file or a folder, then the dialog for it; the choice
// goes into the path's edit (whose change starts a new look). False when nothing was chosen.
bool browseForGames(HWND window);
// The path edit's whole text, however long.
std::string pathControlText(HWND window, int id);
