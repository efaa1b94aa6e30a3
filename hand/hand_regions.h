// Divides the hand model into thumb, fingers and palm by a vertex's rest position. Used by the
// pose fitting and the digit seating, and by the generator of the hand tables to check its layout.
#pragma once

// Returned by anatomicalFingerIndex for a vertex on no finger.
constexpr int kNoFinger = -1;

// x > 0.28 and -0.22 < y < 0.6.
bool isAnatomicalThumb(double x, double y);
// 0 (farthest from the thumb) to 3 (beside it), or kNoFinger below the finger split at y 0.18
// and in the thumb's column.
int anatomicalFingerIndex(double x, double y);
// The thumb, the fingers and the upper palm that bends with them (y > -0.02).
bool handVertexIsDigit(double x, double y);
