// The product's diagnostics: a report that keeps nothing, and hooks that change nothing.
#include "shell/diagnostics.h"

// An empty struct still gives each open report a non-null pointer of its own. It has to be
// complete before the delete below.
struct Diagnostics {};

// Must stay the counterpart of the plain new in openDiagnostics; changing how one obtains the
// memory means changing the other.
void DiagnosticsCloser::operator()(Diagnostics* diagnostics) const {
    delete diagnostics;
}

DiagnosticsHandle openDiagnostics() {
    return DiagnosticsHandle(new Diagnostics);
}

// These hooks leave their arguments unread, so a null report is as good as an open one.
void diagnoseStart(Diagnostics*, const Settings&, std::string_view, uint64_t) {}
void diagnoseStartupMoment(Diagnostics*, std::string_view) {}
void diagnoseRunStart(Diagnostics*, int64_t, CursorPoint) {}
void diagnoseWindow(Diagnostics*, int, int, bool) {}
void diagnoseGLContext(Diagnostics*) {}
// The two bytes come by reference and keep the caller's values.
void diagnosePixelFormat(Diagnostics*, uint8_t&, uint8_t&) {}
double diagnosedSceneTime(Diagnostics*, double sceneTime) {
    return sceneTime;
}
void diagnoseFrame(Diagnostics*, int64_t, int64_t, double, const ChessGameState&) {}
void diagnoseFramesSeen(Diagnostics*, bool) {}
void diagnoseTimer(Diagnostics*, std::string_view, int64_t) {}
void diagnoseCursorSeen(Diagnostics*, int32_t, int32_t) {}
void diagnoseCursorShown(Diagnostics*, int) {}
void diagnoseClosing(Diagnostics*, std::string_view) {}
void diagnoseDestroyed(Diagnostics*) {}
void diagnoseEnd(Diagnostics*) {}
void diagnoseMonitors(Diagnostics*, MonitorList&) {}
bool diagnosedDisplayChange(Diagnostics*) {
    return false;
}
void diagnoseLayout(Diagnostics*, const SaverLayout&) {}
