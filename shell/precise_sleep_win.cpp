// Sleeps of 2 ms and less must really be that short for the frame pacing: a high-resolution
// waitable timer where Windows has one, otherwise a 1 ms system timer resolution for the run.
#include "shell/shell_win.h"

#include <timeapi.h>

#include <algorithm>

namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr DWORD CREATE_WAITABLE_TIMER_HIGH_RESOLUTION = 0x00000002;
#endif

HANDLE highResolutionTimer = nullptr;
bool raisedTimerResolution = false;
// How much later than asked a short timed wait typically returns on this system. A wait shorter
// than this would end past the deadline, so it is replaced by a yield; a longer one is shortened
// by it.
int64_t typicalOvershoot = 0;

constexpr int kCalibrationWaits = 5;
constexpr int64_t kCalibrationWait = 500000;  // 0.5 ms

int64_t timedWaitOvershoot(int64_t nanos);

void calibrateOvershoot() {
    int64_t samples[kCalibrationWaits];
    for (int64_t& s : samples) s = timedWaitOvershoot(kCalibrationWait);
    std::sort(samples, samples + kCalibrationWaits);
    typicalOvershoot = std::max<int64_t>(0, samples[kCalibrationWaits / 2]);
}

void timedWait(int64_t nanos) {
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

int64_t timedWaitOvershoot(int64_t nanos) {
    int64_t before = nowNanos();
    timedWait(nanos);
    return nowNanos() - before - nanos;
}

}  // namespace

void beginPreciseSleeps() {
    highResolutionTimer = CreateWaitableTimerExW(
        nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    if (!highResolutionTimer) raisedTimerResolution = timeBeginPeriod(1) == TIMERR_NOERROR;
    calibrateOvershoot();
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
    if (nanos <= typicalOvershoot) {
        SwitchToThread();
        return;
    }
    timedWait(nanos - typicalOvershoot);
}

int64_t typicalSleepOvershoot() { return typicalOvershoot; }
