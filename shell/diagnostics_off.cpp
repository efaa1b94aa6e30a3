#include "shell/diagnostics.h"

void diagnoseStart(const Settings&, std::string_view, uint64_t) {}
void diagnoseStartupMoment(std::string_view) {}
void diagnoseRunStart(int64_t, CursorPoint) {}
void diagnoseWindow(int, int, bool) {}
void diagnoseGLContext() {}
void diagnosePixelFormat(uint8_t&, uint8_t&) {}
double diagnosedSceneTime(double sceneTime) {
    return sceneTime;
}
void diagnoseFrame(int64_t, int64_t, double, const ChessGameState&) {}
void diagnoseFramesSeen(bool) {}
void diagnoseTimer(std::string_view, int64_t) {}
void diagnoseCursorSeen(int32_t, int32_t) {}
void diagnoseCursorShown(int) {}
void diagnoseClosing(std::string_view) {}
void diagnoseDestroyed() {}
void diagnoseEnd() {}
