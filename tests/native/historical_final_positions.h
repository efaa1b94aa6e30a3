// The final piece placement of every library game as the FEN placement field (rank 8 first),
// in library order; generated with the library so the replay test can check every game's end.
#pragma once

#include "chess/library.h"

ConstList<const char*> historicalFinalPlacements();
