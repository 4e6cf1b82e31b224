// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The timer that wakes the GUI thread for the next frame. A window timer (SetTimer) fires on the
// system's clock tick, 15.625 ms unless a program asks for a finer one, so one of 20 ms fires
// every second tick: 31.25 ms apart, 32 frames a second instead of 50. The frame's wake comes also
// from a waitable timer, and the earlier of the two wakes (Waker.h); the system's thread pool
// waits on it and its callback posts the wake. It is a high-resolution one where the system has it
// (Windows 10 1803 and later), which keeps its time whatever the tick; else an ordinary one, with
// the finest timer period that the system offers (timeBeginPeriod, 1 ms) asked for while the
// program runs, so that every whole number of milliseconds, the frame's 20 among them, is a whole
// number of ticks.
#pragma once

#include <chrono>
#include <string>

namespace win32 {

// What the system offers for timing.
struct TimerSystem {
    bool highResolution = false;      // a high-resolution waitable timer can be made
    std::chrono::nanoseconds tick{};  // the clock's tick while nobody asks for a finer one
    unsigned minPeriod = 1;           // the finest timer period in milliseconds (timeGetDevCaps)
};

enum class FrameTimerKind { HighResolution, Tick };

struct FrameTimerPlan {
    FrameTimerKind kind = FrameTimerKind::Tick;
    // The timer period to ask for (timeBeginPeriod) while the timer is in use; 0: none.
    unsigned period = 0;
};

FrameTimerPlan PlanFrameTimer(const TimerSystem& system);

// How long after it is set to `delay` the plan's timer fires on the system: the delay rounded up
// to whole ticks of its clock.
std::chrono::nanoseconds FiresAfter(const FrameTimerPlan& plan, const TimerSystem& system,
                                    std::chrono::milliseconds delay);

// GUI thread: makes the timer as planned for this system; `wake`, which must be callable from any
// thread, runs on a thread of the system's pool once each delay has passed. False when the
// system gives none (the waker then falls back to a window timer).
bool StartFramePacing(void (*wake)());
void StopFramePacing();
// GUI thread: `wake` runs once after `milliseconds`; a later call moves the time. False when
// pacing has not started.
bool WakeFrameAfter(unsigned milliseconds);

}  // namespace win32
