/*
 * Works out, from monitor rectangles and the primary one, which window the saver opens, where each
 * picture lies in it and which monitors are covered. The rectangles come from the caller or from
 * parseMonitorList; saverLayoutFor turns them into a layout through the smaller functions, and
 * screenViewsOf later cuts that layout's pictures to a client area. The functions keep no state,
 * so a changed desk is handled by calling them again. Monitors without area are dropped before any
 * overlap test, but the primary is taken as given.
 */
#include "shell/monitors.h"

#include <algorithm>
#include <sstream>

#include "geometry/scalar.h"

namespace {

// The smallest picture worth drawing, as the frame itself asks of its client area.
constexpr int kSmallestPicture = 2;

bool hasArea(const ScreenRect& r) {
    return r.Right > r.Left && r.Bottom > r.Top;
}

// Both comparisons are strict because Right and Bottom are exclusive: monitors spanning 0 to 1920
// and 1920 to 3840 touch without overlapping, as 1920 < 1920 fails.
bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool overlapsAny(const ScreenRect& r, const std::vector<ScreenRect>& taken) {
    return std::any_of(taken.begin(), taken.end(),
                       [&r](const ScreenRect& t) { return overlaps(r, t); });
}

bool leftThenTop(const ScreenRect& a, const ScreenRect& b) {
    return a.Left != b.Left ? a.Left < b.Left : a.Top < b.Top;
}

// The rectangle moved so that `origin` becomes (0, 0).
ScreenRect relativeTo(const ScreenRect& r, const ScreenRect& origin) {
    return {r.Left - origin.Left, r.Top - origin.Top, r.Right - origin.Left, r.Bottom - origin.Top};
}

}  // namespace

bool operator==(const ScreenRect& a, const ScreenRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

std::vector<ScreenRect> otherMonitorRects(const std::vector<ScreenRect>& monitors,
                                          const ScreenRect& primary) {
    std::vector<ScreenRect> others;
    for (const ScreenRect& m : monitors) {
        // A monitor sharing pixels with the primary (a mirror at another resolution) shows the
        // saver already; a cover there would hide it.
        if (!hasArea(m) || overlaps(m, primary)) continue;
        // Drops exact repeats; two different rectangles that overlap each other are both kept.
        if (std::find(others.begin(), others.end(), m) == others.end()) others.push_back(m);
    }
    return others;
}

ScreenRect virtualScreenOf(const std::vector<ScreenRect>& monitors, const ScreenRect& primary) {
    // Starting from the primary makes an empty list give the primary itself.
    ScreenRect all = primary;
    for (const ScreenRect& m : monitors) {
        if (!hasArea(m)) continue;
        all.Left = std::min(all.Left, m.Left);
        all.Top = std::min(all.Top, m.Top);
        all.Right = std::max(all.Right, m.Right);
        all.Bottom = std::max(all.Bottom, m.Bottom);
    }
    return all;
}

std::vector<ScreenRect> pictureMonitors(const std::vector<ScreenRect>& monitors,
                                        const ScreenRect& primary) {
    // Seeding with the primary makes it win over its mirrors, and its own entry in the list is
    // then skipped as overlapping. Among the others, the one listed first wins.
    std::vector<ScreenRect> taken = {primary};
    for (const ScreenRect& m : monitors) {
        if (hasArea(m) && !overlapsAny(m, taken)) taken.push_back(m);
    }
    // Sorted after the choosing, since which mirror is kept depends on the list's order.
    std::sort(taken.begin(), taken.end(), leftThenTop);
    return taken;
}

double orbitOffsetFor(int index, int primaryIndex, int count) {
    if (count <= 1) return 0;
    // With three pictures and the primary in the middle, the turns are -2π/3, 0 and 2π/3.
    return 2 * kPi * (index - primaryIndex) / count;
}

SaverLayout saverLayoutFor(const std::vector<ScreenRect>& monitors, const ScreenRect& primary,
                           bool everyMonitor) {
    SaverLayout layout;
    if (!everyMonitor) {
        layout.Window = primary;
        layout.Pictures = {{relativeTo(primary, primary), 0}};
        layout.Covers = otherMonitorRects(monitors, primary);
        return layout;
    }
    // The window's corner can be negative: with a monitor from -1280 to 0 left of the primary,
    // Window.Left is -1280 and the primary's picture starts at 1280 inside it.
    layout.Window = virtualScreenOf(monitors, primary);
    const std::vector<ScreenRect> shown = pictureMonitors(monitors, primary);
    const int count = static_cast<int>(shown.size());
    // The search finds the primary because pictureMonitors puts it in its result.
    const int primaryIndex =
        static_cast<int>(std::find(shown.begin(), shown.end(), primary) - shown.begin());
    // The primary's picture first: it takes the run's own title, made with the window.
    layout.Pictures.push_back({relativeTo(primary, layout.Window), 0});
    for (int i = 0; i < count; ++i) {
        if (i == primaryIndex) continue;
        layout.Pictures.push_back({relativeTo(shown[static_cast<size_t>(i)], layout.Window),
                                   orbitOffsetFor(i, primaryIndex, count)});
    }
    return layout;
}

std::vector<ScreenView> screenViewsOf(const std::vector<MonitorPicture>& pictures, int width,
                                      int height) {
    std::vector<ScreenView> views;
    for (const MonitorPicture& p : pictures) {
        const int left = std::max(p.Area.Left, 0);
        const int top = std::max(p.Area.Top, 0);
        const int right = std::min(p.Area.Right, width);
        const int bottom = std::min(p.Area.Bottom, height);
        // A picture wholly outside the client area gives a zero or negative size here and is
        // skipped too.
        if (right - left < kSmallestPicture || bottom - top < kSmallestPicture) continue;
        // Flips y to count from the bottom: in a height of 1440, a picture from 0 to 1080 gets y =
        // 360.
        views.push_back({left, height - bottom, right - left, bottom - top, p.OrbitOffset});
    }
    return views;
}

std::optional<MonitorList> parseMonitorList(const std::string& text) {
    MonitorList list;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word != "monitor") continue;
        ScreenRect r = {};
        std::string rest;
        // One bad line rejects the whole text: a missing number, anything after the fourth, or a
        // rectangle without area.
        if (!(words >> r.Left >> r.Top >> r.Right >> r.Bottom) || (words >> rest) || !hasArea(r))
            return std::nullopt;
        list.Monitors.push_back(r);
    }
    if (list.Monitors.empty()) return std::nullopt;
    list.Primary = list.Monitors.front();
    for (const ScreenRect& m : list.Monitors) {
        if (m.Left == 0 && m.Top == 0) {
            list.Primary = m;
            break;
        }
    }
    return list;
}
