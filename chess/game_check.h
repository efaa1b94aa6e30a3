// The check a user runs on a source of games: every game with its number, players, year,
// result, "mate" and moves in coordinate notation, or why it is skipped, then the summary the
// settings window shows. The Linux program's --check-games writes it.
#pragma once

#include <ostream>
#include <string>

// Writes the check of the file or folder at path; returns whether any game can be played.
bool writeGameSourceCheck(const std::string& path, std::ostream& out);
