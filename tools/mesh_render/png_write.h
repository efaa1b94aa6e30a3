// A minimal PNG writer (stored deflate blocks, no compression library) for tools and tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// rgba: width x height x 4 bytes, top row first.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
