// The traced OpenGL: entry points that draw nothing but fold every call, with the exact bits of
// its arguments and of the arrays it reads, into one digest. Two builds of the program that give
// the same digest for the same frames sent the same calls with the same values in the same order.
// A display list being compiled keeps its own digest and vertex count; calling it folds that
// digest in and adds its vertices, as one call. Calls counts the calls the program made,
// Vertices the vertices the driver was given to draw, by glVertex, arrays or replayed lists.
#pragma once

#include <cstdint>

struct GLTrace {
    uint64_t Digest;
    uint64_t Calls;
    uint64_t Vertices;
};

GLTrace glTraceSoFar();
void glTraceReset();
