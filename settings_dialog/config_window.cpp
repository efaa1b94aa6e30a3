#include "settings_dialog/config_window.h"

#include <algorithm>
#include <cstdint>

int scaleToDpi(int figure, int dpi) {
    const int64_t scaled = static_cast<int64_t>(figure) * dpi;
    const int64_t half = scaled < 0 ? -kLayoutDpi / 2 : kLayoutDpi / 2;
    return static_cast<int>((scaled + half) / kLayoutDpi);
}

WindowPlacement configWindowPlacement(int screenWidth, int screenHeight, ScreenArea workArea,
                                      int dpi) {
    const int width = scaleToDpi(kConfigWindowWidth, dpi);
    const int height = scaleToDpi(kConfigWindowHeight, dpi);
    const int x = (screenWidth - width) / 2;
    const int y = (screenHeight - height) / 2;
    return {std::max(x, workArea.Left), std::max(y, workArea.Top), width, height};
}
