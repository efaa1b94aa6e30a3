// Reading a move written in standard algebraic notation ("Nbd7", "exd8=Q+", "O-O") on a
// position: the one legal move it names, or why it names none. The PGN reader calls it for every
// move of a user's game.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chess/position.h"

struct SanReading {
    std::optional<LegalMove> Move;  // the move, when the text names exactly one legal move
    std::string Problem;  // otherwise what is wrong, to follow the quoted text: "is ambiguous"
};

// Accepts pieces K Q R B N, captures with x, check and mate marks + #, promotions "e8=Q" and
// "e8Q" (the letter also in lower case), castling "O-O", "O-O-O" and "0-0", "0-0-0",
// disambiguation by file, rank or both, and the annotations ! ? !? ?! !! ?? glued to the move.
// A candidate that would leave its king in check does not count, so a move that leaves out the
// file of a pinned second piece is read as the one legal move.
SanReading readSanMove(const ChessPosition& position, std::string_view san);

// Whether the text has the shape of such a move, whatever the position; a reader tells a game's
// first move from stray words between games with it.
bool looksLikeSanMove(std::string_view san);
