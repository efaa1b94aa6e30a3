// Sleeps of 2 ms and less must really be that short for the frame pacing: of the timed waits the
// system offers (a high-resolution waitable timer, the kernel's delay in 100 ns units, Sleep under
// a 1 ms system timer resolution) the run uses the one that overshoots least here, measured on
// the frame loop's own first waits so that the choice itself waits for nothing. Which wins
// depends on the system: Windows honours the high-resolution timer, while Wine serves its timers
// in whole milliseconds but delays to the microsecond; without a raised timer resolution the
// kernel's delay and Sleep round up to the 15.6 ms tick, which the first wait of each shows.
#include "shell/shell_win.h"

#include <timeapi.h>

#include <array>

#include "shell/diagnostics.h"

namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr DWORD CREATE_WAITABLE_TIMER_HIGH_RESOLUTION = 0x00000002;
#endif

enum class WaitMethod { HighResolutionTimer, KernelDelay, WholeMilliseconds };

HANDLE highResolutionTimer = nullptr;
bool raisedTimerResolution = false;
using KernelDelayFunction = LONG(NTAPI*)(BOOLEAN alertable, LARGE_INTEGER* interval);
KernelDelayFunction kernelDelay = nullptr;
// The methods on offer, finest expected first, and the choice among them.
std::array<WaitMethod, 3> offeredMethods = {};
WaitChoice waitChoice;

const char* methodName(WaitMethod method) {
    switch (method) {
        case WaitMethod::HighResolutionTimer:
            return "high_resolution_timer";
        case WaitMethod::KernelDelay:
            return "kernel_delay";
        default:
            return "sleep";
    }
}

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

KernelDelayFunction findKernelDelay() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll) return nullptr;
    FARPROC found = GetProcAddress(ntdll, "NtDelayExecution");
    return found ? reinterpret_cast<KernelDelayFunction>(reinterpret_cast<void*>(found)) : nullptr;
}

}  // namespace

void beginPreciseSleeps() {
    highResolutionTimer = CreateWaitableTimerExW(
        nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    if (!highResolutionTimer) raisedTimerResolution = timeBeginPeriod(1) == TIMERR_NOERROR;
    kernelDelay = findKernelDelay();
    int offered = 0;
    if (highResolutionTimer) offeredMethods[offered++] = WaitMethod::HighResolutionTimer;
    if (kernelDelay) offeredMethods[offered++] = WaitMethod::KernelDelay;
    offeredMethods[offered++] = WaitMethod::WholeMilliseconds;
    waitChoice = startWaitChoice(offered);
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
    static const WaitPorts ports = {
        nowNanos, [](int method, int64_t n) { timedWait(offeredMethods[method], n); },
        [] { SwitchToThread(); }};
    const bool wasChosen = waitChoice.Chosen;
    waitThroughChoice(waitChoice, nanos, ports);
    if (waitChoice.Chosen && !wasChosen) {
        diagnoseTimer(methodName(offeredMethods[waitChoice.Best]), waitChoice.BestOvershoot);
    }
}
