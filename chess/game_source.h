// Where a user's games come from: one PGN file, or the .pgn files of a folder. A scan walks the
// source a bounded number of bytes per call, so it can be spread over frames on the program's one
// thread, and keeps of each playable game only where it is; a game is read back from its place
// when it is dealt. A deal draws the games found so far at random without repetition. The check
// of a source, and later the run's deal and the settings window, use it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "chess/pgn_reader.h"

// Where a playable game is: which file of the source, and where its text begins in it.
struct GameLocation {
    uint32_t File = 0;
    uint64_t Offset = 0;
};

// A game the scan came to the end of, or a note about a file it could not use.
struct SourceGame {
    GameLocation Where;
    int64_t Number = 0;  // the game's place among the games of its file, from 1; 0 for a note
    std::string Label;   // "game 3", or "club.pgn, game 3" in a folder; empty for a note
    std::optional<PlayableGame> Game;  // when it can be played
    std::string Reason;  // otherwise why not (`move 12...: "Nbd7" is ambiguous`), or the note
};

constexpr int kKeptScanReasons = 8;              // the first reasons a scan keeps for the user
constexpr uint64_t kScanChunkBytes = 64 * 1024;  // read from a file at a time, at most
constexpr uint64_t kLeastScanRead = 4 * 1024;    // read by a call at least, unless the file ends

struct GameSourceScan {
    std::string Path;                // as the user gave it, UTF-8
    std::vector<std::string> Files;  // the files read, in order (UTF-8 paths)
    bool Folder = false;
    std::string Problem;  // the source itself cannot be read, and why; the scan is then done
    std::vector<GameLocation> Playable;  // every playable game found so far, in source order
    int64_t Skipped = 0;                 // games found that cannot be played
    std::vector<std::string> Reasons;    // the first kKeptScanReasons skips (with their labels)
                                         // and file notes
    bool Done = false;
    // Where the scan stands.
    uint32_t FileIndex = 0;
    uint64_t FileGames = 0;  // games of the current file ended so far
    PgnReader Reader;        // holds the current file's offset
};

// The scan of a source, nothing read yet: the file, or the folder's files whose extension is
// .pgn in any case, sorted by name, without the folders inside it. keepMoves fills the moves of
// the games handed out by continueGameSourceScan (the check prints them; a deal needs none).
GameSourceScan beginGameSourceScan(const std::string& path, bool keepMoves = false);
// Reads on through about byteBudget bytes of the source (a file's opening counts a few KB), at
// least kLeastScanRead and at most kScanChunkBytes a read; returns whether the whole source has
// been read. Every game ended on the way, and every note about a file, is also
// appended to `ended` when it is given.
bool continueGameSourceScan(GameSourceScan& scan, uint64_t byteBudget,
                            std::vector<SourceGame>* ended = nullptr);
// What the scan has found, as the user reads it: "312 games, 3 skipped: <first reason>", "1 game",
// "no games: <reason>", or the source's problem.
std::string gameSourceSummary(const GameSourceScan& scan);

// The game at the place, read back from its file with its moves; none when the file cannot be
// read or no longer holds a playable game there, with the reason in *problem when asked.
std::optional<PlayableGame> readGameAt(const std::vector<std::string>& files, GameLocation where,
                                       std::string* problem = nullptr);

// The deal of a growing source: a shuffle carried out one draw at a time, so that games found
// after a deal has begun join the games still to come.
struct GameDeal {
    std::vector<uint32_t> Order;  // the indexes of the games found, the dealt ones first
    size_t Dealt = 0;
};

// The index of one of the first `found` games not dealt yet, drawn uniformly; none when all of
// them have been dealt. `found` only grows for one deal: a new source takes a new deal.
std::optional<uint32_t> dealNextGame(GameDeal& deal, size_t found, RandomSource& random);
