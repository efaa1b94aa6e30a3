// A full-screen run's place on the desk: the monitors as Windows reports them, the layout the
// run's setting asks for (shell/monitors.h), the saver window moved over it and the black covers
// placed; at the start and again whenever the display changes (a resolution, a monitor docked or
// undocked).
#include "shell/monitors.h"
#include "shell/shell_win.h"

#include <new>
#include <utility>
#include <vector>

namespace {

// SetThreadDpiAwarenessContext and its contexts, looked up at run time: older Windows lacks
// them, and a missing import would keep the program from starting at all.
using SetThreadDpiContextFunction = HANDLE(WINAPI*)(HANDLE context);
const HANDLE kPerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4));
const HANDLE kPerMonitorAware = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-3));

// The monitors EnumDisplayMonitors reports, and whether memory ran out while collecting them.
struct MonitorCollection {
    std::vector<ScreenRect> Monitors;
    bool OutOfMemory = false;
};

// Windows drops an exception that leaves a callback and returns as if nothing happened, so
// memory running out is carried past EnumDisplayMonitors and thrown again there.
BOOL CALLBACK collectMonitor(HMONITOR, HDC, LPRECT rect, LPARAM data) {
    auto* collection = reinterpret_cast<MonitorCollection*>(data);
    try {
        collection->Monitors.push_back({rect->left, rect->top, rect->right, rect->bottom});
        return TRUE;
    } catch (const std::bad_alloc&) {
        collection->OutOfMemory = true;
        return FALSE;
    }
}

}  // namespace

void useEachMonitorsOwnPixels() {
    const auto setContext = reinterpret_cast<SetThreadDpiContextFunction>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext")));
    if (!setContext) return;
    if (!setContext(kPerMonitorAwareV2)) setContext(kPerMonitorAware);
}

MonitorList displayMonitors(Diagnostics* report) {
    MonitorCollection collection;
    EnumDisplayMonitors(nullptr, nullptr, collectMonitor, reinterpret_cast<LPARAM>(&collection));
    if (collection.OutOfMemory) throw std::bad_alloc();
    MonitorList list;
    list.Monitors = std::move(collection.Monitors);
    // Windows puts the primary monitor's top-left corner at the origin.
    list.Primary = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    diagnoseMonitors(report, list);
    return list;
}

SaverLayout currentSaverLayout(const Saver& saver) {
    const MonitorList monitors = displayMonitors(saver.Report);
    return saverLayoutFor(monitors.Monitors, monitors.Primary,
                          saver.Run.Settings.ShowOnEveryMonitor);
}

void followDisplayChange(Saver& saver) {
    if (saver.PreviewMode || !saver.SaverWindow || saver.Closing) return;
    saver.Layout = currentSaverLayout(saver);
    const ScreenRect& w = saver.Layout.Window;
    SetWindowPos(saver.SaverWindow, HWND_TOPMOST, w.Left, w.Top, w.Right - w.Left, w.Bottom - w.Top,
                 SWP_NOACTIVATE);
    placeCoverWindows(saver.SaverWindow, saver.Covers, saver.Layout.Covers);
    diagnoseLayout(saver.Report, saver.Layout);
}
