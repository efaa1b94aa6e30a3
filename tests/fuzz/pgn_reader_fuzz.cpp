// Fuzz target: any bytes as a PGN file and as a FEN text (pgn_reader_case.h says what must hold).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "pgn_reader_case.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault = pgn_reader_case::runPgnReaderCase(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "PGN reader fault: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
