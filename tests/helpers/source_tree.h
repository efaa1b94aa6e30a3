// Checked-in files the tests read (PGN fixtures, the library's PGN source), found from this
// header's own place in the tree, so that the Windows tests under Wine, which see the same tree
// through their Z: drive, find them as the native ones do.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The path of a file given relative to the top of the source tree.
inline std::string sourceTreePath(const std::string& relative) {
    std::string here = __FILE__;  // <top>/tests/helpers/source_tree.h
    for (int up = 0; up < 3; ++up)
        here = here.substr(0, here.find_last_of("/\\"));
    return here + "/" + relative;
}

// The bytes of such a file; empty when it cannot be read.
inline std::string sourceTreeFile(const std::string& relative) {
    std::ifstream in(sourceTreePath(relative), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
