/*
 * Turns the wall clock into a seed and a 64-bit draw into a fraction below 1.
 */
#include "base/random.h"

#include <chrono>

uint64_t clockSeed() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

double uniformDraw(RandomSource& random) {
    // Dropping 11 of the 64 bits leaves 53, which a double holds exactly, so the largest result is
    // 1 - 2^-53.
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}
