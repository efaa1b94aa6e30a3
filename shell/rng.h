// The process-wide pseudo-random generator, seeded from the clock before anything runs. Only the
// game playback and the historical library draw from it.
#pragma once

#include <random>

extern std::mt19937_64 rng;

// One number in [0, 1) with 53 random bits.
double uniformDraw();
