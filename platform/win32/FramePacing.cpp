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
UINT g_period = 0;
void (*g_wake)() = nullptr;

VOID CALLBACK TimerDue(PTP_CALLBACK_INSTANCE, PVOID, PTP_WAIT, TP_WAIT_RESULT) {
    g_wake();
}

}  // namespace

FrameTimerPlan PlanFrameTimer(const TimerSystem& system) {
    if (system.highResolution) {
        return FrameTimerPlan{FrameTimerKind::HighResolution, 0};
    }
    const auto finest = std::chrono::milliseconds{system.minPeriod};
    return FrameTimerPlan{FrameTimerKind::Tick, system.tick > finest ? system.minPeriod : 0};
}

std::chrono::nanoseconds FiresAfter(const FrameTimerPlan& plan, const TimerSystem& system,
                                    std::chrono::milliseconds delay) {
    if (plan.kind == FrameTimerKind::HighResolution) {
        return delay;
    }
    const std::chrono::nanoseconds tick =
        plan.period != 0 ? std::chrono::milliseconds{plan.period} : system.tick;
    const auto ticks =
        (std::chrono::nanoseconds{delay} + tick - std::chrono::nanoseconds{1}) / tick;
    return ticks * tick;
}

bool StartFramePacing(void (*wake)()) {
    TimerSystem system;
    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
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
    const FrameTimerPlan plan = PlanFrameTimer(system);
    if (plan.period != 0 && timeBeginPeriod(plan.period) == TIMERR_NOERROR) {
        g_period = plan.period;
    }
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
    if (g_period != 0) {
        timeEndPeriod(g_period);
        g_period = 0;
    }
}

bool WakeFrameAfter(unsigned milliseconds) {
    if (g_wait == nullptr) {
        return false;
    }
    // Negative: relative to now, in units of 100 ns.
    LARGE_INTEGER due{};
    due.QuadPart = -static_cast<LONGLONG>(milliseconds) * 10000;
    SetWaitableTimer(g_timer, &due, 0, nullptr, nullptr, FALSE);
    // A wait is satisfied once: it is set again with each delay.
    SetThreadpoolWait(g_wait, g_timer, nullptr);
    return true;
}

}  // namespace win32
