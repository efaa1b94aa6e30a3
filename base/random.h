// The pseudo-random source of a run: one generator, seeded once when the run starts, from which
// only the game playback and the deal of the historical games draw.
#pragma once

#include <cstdint>
#include <random>

using RandomSource = std::mt19937_64;

// A seed from the wall clock's nanoseconds, different for every start.
uint64_t clockSeed();
// One number in [0, 1) with 53 random bits.
double uniformDraw(RandomSource& random);
