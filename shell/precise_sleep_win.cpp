// Sleeps of 2 ms and less must really be that short for the frame pacing: a high-resolution
// waitable timer where Windows has one, otherwise a 1 ms system timer resolution for the run.
#include "shell/shell_win.h"

#include <timeapi.h>

namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr DWORD CREATE_WAITABLE_TIMER_HIGH_RESOLUTION = 0x00000002;
#endif

HANDLE highResolutionTimer = nullptr;
bool raisedTimerResolution = false;

}  // namespace

void beginPreciseSleeps() {
    highResolutionTimer = CreateWaitableTimerExW(
        nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    if (!highResolutionTimer) raisedTimerResolution = timeBeginPeriod(1) == TIMERR_NOERROR;
}

void endPreciseSleeps() {
    if (highResolutionTimer) {
        CloseHandle(highResolutionTimer);
        highResolutionTimer = nullptr;
    }
    if (raisedTimerResolution) {
        timeEndPeriod(1);
        raisedTimerResolution = false;
    }
}

void preciseSleep(int64_t nanos) {
    if (nanos <= 0) return;
    if (highResolutionTimer) {
        LARGE_INTEGER due;
        due.QuadPart = -((nanos + 99) / 100);  // relative, in 100 ns units
        if (SetWaitableTimer(highResolutionTimer, &due, 0, nullptr, nullptr, FALSE)) {
            WaitForSingleObject(highResolutionTimer, INFINITE);
            return;
        }
    }
    Sleep(static_cast<DWORD>((nanos + 999999) / 1000000));
}
