// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The timer that wakes the GUI thread for the next frame. A window timer (SetTimer) fires on the
// system's clock tick, 15.625 ms unless a program asks for a finer one, so one of 20 ms fires
// every second tick: 31.25 ms apart, 32 frames a second instead of 50. The frame's wake comes also
// from a waitable timer: the earlier of the two wakes the GUI thread for the frame, which sets
// both again for the next one, and the later one wakes it once more after the last frame of a run
// (Waker.h). The system's thread pool waits on the waitable timer and its callback posts the
// wake. It is a high-resolution one where the system has it (Windows 10 1803 and later), which
// keeps its time whatever the tick; else an ordinary one, with the finest timer period that the
// system offers (timeBeginPeriod, 1 ms) asked for while frames run, so that the frame's 20 ms are
// not rounded up to whole ticks of 15.625. The period is system-wide on the older systems and
// costs power there: it is given back as soon as a wake sets no next frame.
#pragma once

#include <chrono>

namespace win32 {

// What the system offers for timing.
struct TimerSystem {
    bool highResolution = false;  // a high-resolution waitable timer can be made
    // The clock's tick while nobody asks for a finer one; 0: unknown.
    std::chrono::nanoseconds tick{};
    unsigned minPeriod = 1;  // the finest timer period in milliseconds (timeGetDevCaps)
};

enum class FrameTimerKind { HighResolution, Tick };

struct FrameTimerPlan {
    FrameTimerKind kind = FrameTimerKind::Tick;
    // The timer period to ask for (timeBeginPeriod) while frames run; 0: none.
    unsigned period = 0;
};

FrameTimerPlan PlanFrameTimer(const TimerSystem& system);

// GUI thread: makes the timer as planned for this system; `wake`, which must be callable from any
// thread, runs on a thread of the system's pool once each delay has passed. False when the
// system gives none (the waker then falls back to a window timer).
bool StartFramePacing(void (*wake)());
void StopFramePacing();
// GUI thread: `wake` runs once after `milliseconds` (this timer's wake: the waker's own timer
// may wake it too); a later call moves the time. The first call of a run of frames asks for the
// plan's timer period. False when pacing has not started.
bool WakeFrameAfter(unsigned milliseconds);
// GUI thread: a wake set no next frame; the run of frames has ended, and its timer period is
// given back.
void EndFrameRun();

// For tests (Probe.h): pacing started after this call plans for a system without a
// high-resolution timer when `refuse` holds, as Windows 10 before 1803; the timer period that the
// pacing holds now (0: none).
void RefuseHighResolutionTimer(bool refuse);
unsigned HeldTimerPeriod();

}  // namespace win32
