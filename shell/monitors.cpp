#include "shell/monitors.h"

namespace {

bool sameRect(const ScreenRect& a, const ScreenRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

bool hasArea(const ScreenRect& r) {
    return r.Right > r.Left && r.Bottom > r.Top;
}

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

std::vector<ScreenRect> otherMonitorRects(const std::vector<ScreenRect>& monitors,
                                          const ScreenRect& primary) {
    std::vector<ScreenRect> others;
    for (const ScreenRect& m : monitors) {
        // A monitor sharing pixels with the primary (a mirror at another resolution) shows the
        // saver already; a cover there would hide it.
        if (!hasArea(m) || overlaps(m, primary)) continue;
        bool repeated = false;
        for (const ScreenRect& o : others)
            repeated = repeated || sameRect(o, m);
        if (!repeated) others.push_back(m);
    }
    return others;
}
