// The games a run deals: the famous games built in, a user's games from a PGN file or folder, or
// both, each dealt once at random. The user's source is read a bounded slice at a time while the
// run plays (the run reads on once a frame), keeping only where each playable game is; a game is
// read back from its file when it is dealt. Until the user's first game is found, and when the
// source holds none or cannot be read, the famous games play. The playback deals from it; the
// shells tell the user why their games do not play.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/random.h"
#include "chess/game_source.h"
#include "chess/library.h"
#include "chess/pgn_game.h"
#include "settings/settings.h"

// The places of at most this many of a user's games are kept (20 bytes each with their deal):
// more than a lifetime of screensaving, and memory stays bounded however large the source.
constexpr size_t kMostLibraryGames = size_t{1} << 20;
// A game read back that no longer plays is skipped; after this many in a row the source is taken
// to have changed and is given up.
constexpr int kMostFailedReadBacks = 8;

struct GameLibrary {
    GameSource Source = GameSource::Famous;
    // The famous games' deal: the whole library when they play alone, and the stand-ins while a
    // user's source has nothing to deal yet or nothing at all.
    HistoricalDeal Famous;
    // The user's source while it plays a part; none for the famous games alone.
    std::optional<GameSourceScan> Scan;
    // The deal of the user's games found so far, after the famous games' indexes when both play.
    GameDeal Deal;
    bool GaveUp = false;  // the user's source cannot be played (no game, unreadable, changed)
    int FailedReadBacks = 0;
    std::string Notice;  // why the user's games do not play, until the shell takes it
};

// The library for the settings' choice of games, with the user's source opened but not read yet.
GameLibrary openGameLibrary(const Settings& s);
// Reads on through about byteBudget bytes of the user's source, if it is still being read; a
// source that turns out to hold no playable game leaves the famous games to play.
void continueGameLibraryScan(GameLibrary& library, uint64_t byteBudget);
// Whether the user's source is still being read.
bool gameLibraryScanning(const GameLibrary& library);

// The next game to play: one of the user's games not dealt yet, a famous one, or a stand-in while
// the user's source has none ready; none when nothing can be dealt now.
std::optional<PlayableGame> dealLibraryGame(GameLibrary& library, RandomSource& random);
// Whether games are left to deal in this run, counting the ones a scan may still find.
bool libraryGamesRemaining(const GameLibrary& library);

// A famous game as the playback takes it.
PlayableGame famousGame(int index);

// The notice for the user once the library knows why their games do not play, given once.
std::optional<std::string> takeGameLibraryNotice(GameLibrary& library);
