/*
 * Turns 64-bit draws of one shared generator into doubles.
 */
#include "shell/rng.h"

#include <chrono>

namespace {

std::mt19937_64::result_type clockSeed() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::mt19937_64::result_type>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

}  // namespace

std::mt19937_64 rng(clockSeed());

double uniformDraw() {
    // The 53 bits kept fit a double exactly; the largest gives 1 - 2^-53.
    return static_cast<double>(rng() >> 11) * 0x1.0p-53;
}
