// Which screen areas a full-screen run covers besides the primary monitor, where the saver
// window itself stands. Portable, so the arithmetic is tested without a second monitor.
#pragma once

#include <vector>

struct ScreenRect {
    int Left;
    int Top;
    int Right;   // exclusive
    int Bottom;  // exclusive
};

// The monitors to cover with a plain black window: every monitor that shares no pixel with the
// primary one, each once; monitors without area are left out.
std::vector<ScreenRect> otherMonitorRects(const std::vector<ScreenRect>& monitors,
                                          const ScreenRect& primary);
