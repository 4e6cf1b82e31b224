// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The timer that paces the frames, as planned for the systems that Windows runs on. Wine's timers
// keep exact time whatever is asked, so the frames a second that the plans give on Windows are
// measured there (docs/benchmarks.md), not here.
#include <chrono>

#include <gtest/gtest.h>

#include "platform/win32/FramePacing.h"

namespace {

using namespace std::chrono_literals;
using win32::FrameTimerKind;

constexpr std::chrono::nanoseconds kDefaultTick = 15625us;

TEST(FramePacing, TheFrameTimerIsPlannedForTheSystemsTimers) {
    const struct {
        const char* name;
        win32::TimerSystem system;
        FrameTimerKind kind;
        unsigned period;  // asked for with timeBeginPeriod while frames run, 0: none
    } cases[] = {
        {"Windows 10 1803 and later", {true, kDefaultTick, 1}, FrameTimerKind::HighResolution, 0},
        {"older, on the default tick", {false, kDefaultTick, 1}, FrameTimerKind::Tick, 1},
        {"older, with a finest period of 2 ms", {false, kDefaultTick, 2}, FrameTimerKind::Tick, 2},
        {"older, the tick unknown", {false, 0ns, 1}, FrameTimerKind::Tick, 1},
        {"a tick as fine as can be asked", {false, 1ms, 1}, FrameTimerKind::Tick, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const win32::FrameTimerPlan plan = win32::PlanFrameTimer(c.system);
        EXPECT_EQ(plan.kind, c.kind);
        EXPECT_EQ(plan.period, c.period);
    }
}

}  // namespace
