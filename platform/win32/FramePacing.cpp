// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/win32/FramePacing.h"

#include <windows.h>
// After <windows.h>, which leaves the multimedia timer out.
#include <mmsystem.h>

namespace win32 {

namespace {

// CreateWaitableTimerExW's flag, from Windows 10 1803 on; older systems refuse it.
constexpr DWORD kHighResolutionTimer = 0x00000002;

HANDLE g_timer = nullptr;
PTP_WAIT g_wait = nullptr;
// The plan's period, and the one asked for (timeBeginPeriod) while a run of frames lasts.
UINT g_period = 0;
UINT g_heldPeriod = 0;
void (*g_wake)() = nullptr;
bool g_bRefuseHighResolution = false;

VOID CALLBACK TimerDue(PTP_CALLBACK_INSTANCE, PVOID, PTP_WAIT, TP_WAIT_RESULT) {
    g_wake();
}

}  // namespace

FrameTimerPlan PlanFrameTimer(const TimerSystem& system) {
    if (system.highResolution) {
        return FrameTimerPlan{FrameTimerKind::HighResolution, 0};
    }
    // An unknown tick may be the default one: the finest period is asked for then too.
    const auto finest = std::chrono::milliseconds{system.minPeriod};
    const bool coarse = system.tick == std::chrono::nanoseconds::zero() || system.tick > finest;
    return FrameTimerPlan{FrameTimerKind::Tick, coarse ? system.minPeriod : 0};
}

bool StartFramePacing(void (*wake)()) {
    TimerSystem system;
    HANDLE timer =
        g_bRefuseHighResolution
            ? nullptr
            : CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
    system.highResolution = timer != nullptr;
    if (timer == nullptr) {
        timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }
    DWORD adjustment = 0;
    DWORD increment = 0;
    BOOL adjustmentDisabled = FALSE;
    if (GetSystemTimeAdjustment(&adjustment, &increment, &adjustmentDisabled)) {
        system.tick = std::chrono::nanoseconds{static_cast<long long>(increment) * 100};
    }
    TIMECAPS caps{};
    if (timeGetDevCaps(&caps, sizeof caps) == MMSYSERR_NOERROR) {
        system.minPeriod = caps.wPeriodMin;
    }
    PTP_WAIT wait = timer != nullptr ? CreateThreadpoolWait(TimerDue, nullptr, nullptr) : nullptr;
    if (wait == nullptr) {
        if (timer != nullptr) {
            CloseHandle(timer);
        }
        return false;
    }
    g_period = PlanFrameTimer(system).period;
    g_wake = wake;
    g_timer = timer;
    g_wait = wait;
    return true;
}

void StopFramePacing() {
    if (g_wait == nullptr) {
        return;
    }
    // No callback runs after this.
    SetThreadpoolWait(g_wait, nullptr, nullptr);
    WaitForThreadpoolWaitCallbacks(g_wait, TRUE);
    CloseThreadpoolWait(g_wait);
    g_wait = nullptr;
    CancelWaitableTimer(g_timer);
    CloseHandle(g_timer);
    g_timer = nullptr;
    EndFrameRun();
    g_period = 0;
}

bool WakeFrameAfter(unsigned milliseconds) {
    if (g_wait == nullptr) {
        return false;
    }
    // Negative: relative to now, in units of 100 ns.
    LARGE_INTEGER due{};
    due.QuadPart = -static_cast<LONGLONG>(milliseconds) * 10000;
    if (g_heldPeriod == 0 && g_period != 0 && timeBeginPeriod(g_period) == TIMERR_NOERROR) {
        g_heldPeriod = g_period;
    }
    SetWaitableTimer(g_timer, &due, 0, nullptr, nullptr, FALSE);
    // A wait is satisfied once: it is set again with each delay.
    SetThreadpoolWait(g_wait, g_timer, nullptr);
    return true;
}

void EndFrameRun() {
    if (g_heldPeriod != 0) {
        timeEndPeriod(g_heldPeriod);
        g_heldPeriod = 0;
    }
}

void RefuseHighResolutionTimer(bool refuse) {
    g_bRefuseHighResolution = refuse;
}

unsigned HeldTimerPeriod() {
    return g_heldPeriod;
}

}  // namespace win32
