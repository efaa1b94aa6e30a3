// Fuzz target: any board, any pieces and any move texts; every move the reader accepts commits
// to a board whose entries are empty or a piece in play, no piece on two squares.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "historical_move_case.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault = historical_move_case::runHistoricalMoveCase(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "board fault %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
