// The thin line frame that gives the board its edge and thickness: built once by the scene and
// drawn every frame by the board pass.
#pragma once

#include <vector>

#include "geometry/vec.h"

// 16 segments: per corner the top edge, the bottom edge and the vertical edge of the 0.22-deep
// slab, then the four sides of the outer outline 0.12 outside the board.
std::vector<Segment> makeBoardFrame();
