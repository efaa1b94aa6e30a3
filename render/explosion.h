// The capture and checkmate burst: the bursting piece's fragments fly out along fixed
// pseudo-random directions. The burst pass and its tests use the direction formula.
#pragma once

#include "geometry/vec.h"

// A unit direction per piece and fragment, always rising; the same every time the piece bursts.
Vec3 fragmentDirection(int pieceIndex, int fragmentIndex);
