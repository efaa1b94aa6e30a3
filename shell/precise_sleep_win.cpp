// Sleeps of 2 ms and less must really be that short for the frame pacing: of the timed waits the
// system offers (a high-resolution waitable timer, the kernel's delay in 100 ns units, Sleep under
// a 1 ms system timer resolution) the run uses the one that overshoots least here. Which wins
// depends on the system: Windows honours the high-resolution timer, while Wine serves its timers
// in whole milliseconds but delays to the microsecond.
#include "shell/shell_win.h"

#include <timeapi.h>

#include <algorithm>

namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr DWORD CREATE_WAITABLE_TIMER_HIGH_RESOLUTION = 0x00000002;
#endif

enum class WaitMethod { HighResolutionTimer, KernelDelay, WholeMilliseconds };

HANDLE highResolutionTimer = nullptr;
bool raisedTimerResolution = false;
using KernelDelayFunction = LONG(NTAPI*)(BOOLEAN alertable, LARGE_INTEGER* interval);
KernelDelayFunction kernelDelay = nullptr;
WaitMethod waitMethod = WaitMethod::WholeMilliseconds;
// How much later than asked a short timed wait typically returns on this system. A wait shorter
// than this would end past the deadline, so it is replaced by a yield; a longer one is shortened
// by it.
int64_t typicalOvershoot = 0;

constexpr int kCalibrationWaits = 5;
constexpr int64_t kCalibrationWait = 500000;  // 0.5 ms

void timedWait(WaitMethod method, int64_t nanos) {
    LARGE_INTEGER due;
    due.QuadPart = -((nanos + 99) / 100);  // relative, in 100 ns units
    if (method == WaitMethod::HighResolutionTimer && highResolutionTimer &&
        SetWaitableTimer(highResolutionTimer, &due, 0, nullptr, nullptr, FALSE)) {
        WaitForSingleObject(highResolutionTimer, INFINITE);
        return;
    }
    if (method == WaitMethod::KernelDelay && kernelDelay) {
        kernelDelay(FALSE, &due);
        return;
    }
    Sleep(static_cast<DWORD>((nanos + 999999) / 1000000));
}

int64_t typicalOvershootOf(WaitMethod method) {
    int64_t samples[kCalibrationWaits];
    for (int64_t& s : samples) {
        const int64_t before = nowNanos();
        timedWait(method, kCalibrationWait);
        s = nowNanos() - before - kCalibrationWait;
    }
    std::sort(samples, samples + kCalibrationWaits);
    return std::max<int64_t>(0, samples[kCalibrationWaits / 2]);
}

KernelDelayFunction findKernelDelay() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll) return nullptr;
    FARPROC found = GetProcAddress(ntdll, "NtDelayExecution");
    return found ? reinterpret_cast<KernelDelayFunction>(reinterpret_cast<void*>(found)) : nullptr;
}

void chooseWaitMethod() {
    waitMethod = WaitMethod::WholeMilliseconds;
    typicalOvershoot = typicalOvershootOf(waitMethod);
    const auto tryMethod = [](WaitMethod method) {
        const int64_t overshoot = typicalOvershootOf(method);
        if (overshoot < typicalOvershoot) {
            waitMethod = method;
            typicalOvershoot = overshoot;
        }
    };
    if (highResolutionTimer) tryMethod(WaitMethod::HighResolutionTimer);
    if (kernelDelay) tryMethod(WaitMethod::KernelDelay);
}

}  // namespace

void beginPreciseSleeps() {
    highResolutionTimer = CreateWaitableTimerExW(
        nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    if (!highResolutionTimer) raisedTimerResolution = timeBeginPeriod(1) == TIMERR_NOERROR;
    kernelDelay = findKernelDelay();
    chooseWaitMethod();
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
    timedWait(waitMethod, nanos - typicalOvershoot);
}

int64_t typicalSleepOvershoot() {
    return typicalOvershoot;
}
