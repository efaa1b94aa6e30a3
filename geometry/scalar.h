// Scalar helpers shared by every animation and limit in the program: pi and the degree, a
// NaN-preserving clamp and the quintic easing curve. Header-only so the hot drawing loops can
// inline them.
#pragma once

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180;  // in radians

// lo if v < lo, hi if v > hi, otherwise v; a NaN fails both tests and passes through unchanged.
inline double clamp(double v, double lo, double hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// Quintic smootherstep: 0 at and below 0, 1 at and above 1; the easing of every animation.
inline double smoother(double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return x * x * x * (x * (6 * x - 15) + 10);
}
