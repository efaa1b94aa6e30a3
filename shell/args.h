// The screensaver command line: which of the three modes Windows asked for, and the preview's
// parent window. Portable, so every form can be tested natively.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct LaunchRequest {
    std::string Mode;       // "config", "show" or "preview"
    uint64_t ParentHandle;  // preview parent window; 0 when absent or unreadable
};

// Looks at the arguments (without the program name) in order; the first that names a mode
// decides. No matching argument means "config", so a plain start opens the settings window.
LaunchRequest parseArgs(const std::vector<std::string>& args);

// A window handle's text: "0x"/"0o"/"0b" prefixes (either case), a leading 0 for octal, else
// decimal, with single underscores between digits; 0 when it does not parse, the largest
// 64-bit value when it is too large.
uint64_t parseHandleText(std::string_view text);
