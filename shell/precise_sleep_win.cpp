// Sleeps of 2 ms and less must really be that short for the frame pacing: of the timed waits the
// system offers (a high-resolution waitable timer, the kernel's delay in 100 ns units, Sleep under
// a 1 ms system timer resolution) the run uses the one that overshoots least here, measured on
// the frame loop's own first waits so that the choice itself waits for nothing. Which wins
// depends on the system: Windows honours the high-resolution timer, while Wine serves its timers
// in whole milliseconds but delays to the microsecond; without a raised timer resolution the
// kernel's delay and Sleep round up to the 15.6 ms tick, which the first wait of each shows.
#include "shell/shell_win.h"

#include <timeapi.h>

namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr DWORD CREATE_WAITABLE_TIMER_HIGH_RESOLUTION = 0x00000002;
#endif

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

void timedWait(const PreciseSleeps& sleeps, WaitMethod method, int64_t nanos) {
    LARGE_INTEGER due;
    due.QuadPart = -((nanos + 99) / 100);  // relative, in 100 ns units
    if (method == WaitMethod::HighResolutionTimer && sleeps.HighResolutionTimer &&
        SetWaitableTimer(sleeps.HighResolutionTimer, &due, 0, nullptr, nullptr, FALSE)) {
        WaitForSingleObject(sleeps.HighResolutionTimer, INFINITE);
        return;
    }
    if (method == WaitMethod::KernelDelay && sleeps.KernelDelay) {
        sleeps.KernelDelay(FALSE, &due);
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

void beginPreciseSleeps(PreciseSleeps& sleeps) {
    sleeps.HighResolutionTimer = CreateWaitableTimerExW(
        nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    if (!sleeps.HighResolutionTimer)
        sleeps.RaisedTimerResolution = timeBeginPeriod(1) == TIMERR_NOERROR;
    sleeps.KernelDelay = findKernelDelay();
    int offered = 0;
    if (sleeps.HighResolutionTimer) sleeps.Offered[offered++] = WaitMethod::HighResolutionTimer;
    if (sleeps.KernelDelay) sleeps.Offered[offered++] = WaitMethod::KernelDelay;
    sleeps.Offered[offered++] = WaitMethod::WholeMilliseconds;
    sleeps.Choice = startWaitChoice(offered);
}

void endPreciseSleeps(PreciseSleeps& sleeps) {
    if (sleeps.HighResolutionTimer) {
        CloseHandle(sleeps.HighResolutionTimer);
        sleeps.HighResolutionTimer = nullptr;
    }
    if (sleeps.RaisedTimerResolution) {
        timeEndPeriod(1);
        sleeps.RaisedTimerResolution = false;
    }
}

void preciseSleep(PreciseSleeps& sleeps, int64_t nanos, Diagnostics* report) {
    const WaitPorts ports = {
        nowNanos,
        [&sleeps](int method, int64_t n) { timedWait(sleeps, sleeps.Offered[method], n); },
        [] { SwitchToThread(); }};
    WaitChoice& choice = sleeps.Choice;
    const bool wasChosen = choice.Chosen;
    waitThroughChoice(choice, nanos, ports);
    if (choice.Chosen && !wasChosen)
        diagnoseTimer(report, methodName(sleeps.Offered[choice.Best]), choice.BestOvershoot);
}
