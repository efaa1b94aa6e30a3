// The traced OpenGL: entry points that draw nothing but fold every call, with the exact bits of
// its arguments and of the arrays it reads, into one digest. Two builds of the program that give
// the same digest for the same frames sent the same calls with the same values in the same order.
#pragma once

#include <cstdint>

struct GLTrace {
    uint64_t Digest;
    uint64_t Calls;
};

GLTrace glTraceSoFar();
void glTraceReset();
