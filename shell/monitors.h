// How a full-screen run covers the monitors of a desk: the saver window's place, the picture of
// each monitor that shows the board and the black covers over the others, worked out from the
// monitors' rectangles as Windows reports them (virtual-screen pixels, negative left of or above
// the primary). Portable, so the arithmetic is tested without a second monitor; the Windows shell
// lays the desk out at the start and again whenever the display changes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/screen_view.h"

struct ScreenRect {
    int Left;
    int Top;
    int Right;   // exclusive
    int Bottom;  // exclusive
};

bool operator==(const ScreenRect& a, const ScreenRect& b);

// The monitors to cover with a plain black window: every monitor that shares no pixel with the
// primary one, each once; monitors without area are left out.
std::vector<ScreenRect> otherMonitorRects(const std::vector<ScreenRect>& monitors,
                                          const ScreenRect& primary);

// The smallest rectangle holding the primary and every monitor with area: the virtual screen.
ScreenRect virtualScreenOf(const std::vector<ScreenRect>& monitors, const ScreenRect& primary);

// The monitors that show a picture of their own: the primary, then every other monitor with area
// that shares no pixel with one taken before it (a mirror shows its twin's picture), ordered from
// left to right and, at the same left edge, from top to bottom.
std::vector<ScreenRect> pictureMonitors(const std::vector<ScreenRect>& monitors,
                                        const ScreenRect& primary);

// The camera's turn, in radians, for the picture at `index` of `count` pictures ordered from left
// to right, the primary's being at `primaryIndex`: the orbit shared out evenly, the primary's
// picture where the orbit puts the camera, each one to its right a share further round.
double orbitOffsetFor(int index, int primaryIndex, int count);

// One monitor's picture: its rectangle in the saver window (pixels from the window's top-left
// corner) and its camera's turn.
struct MonitorPicture {
    ScreenRect Area;
    double OrbitOffset;
};

// What a full-screen run puts on the desk.
struct SaverLayout {
    ScreenRect Window;                     // the saver window, in virtual-screen pixels
    std::vector<MonitorPicture> Pictures;  // the primary monitor's first
    std::vector<ScreenRect> Covers;        // black windows, in virtual-screen pixels
};

// The layout for the monitors: with everyMonitor, one window over the whole virtual screen with
// a picture per monitor and no covers; otherwise the window on the primary monitor, its one
// picture filling it, and the others covered in black.
SaverLayout saverLayoutFor(const std::vector<ScreenRect>& monitors, const ScreenRect& primary,
                           bool everyMonitor);

// The pictures as OpenGL viewports of a client area of width x height (y counted from its
// bottom), each cut to the client area; a picture left smaller than 2 x 2 pixels is not drawn.
std::vector<ScreenView> screenViewsOf(const std::vector<MonitorPicture>& pictures, int width,
                                      int height);

// The monitors a text lists, one "monitor LEFT TOP RIGHT BOTTOM" line each (other lines are
// ignored); none for a text without such a line or with a malformed one. The primary is the
// monitor whose top-left corner is the origin, as Windows places it, or else the first listed.
struct MonitorList {
    std::vector<ScreenRect> Monitors;
    ScreenRect Primary;
};
std::optional<MonitorList> parseMonitorList(const std::string& text);
