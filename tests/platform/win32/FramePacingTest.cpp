// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The timer that paces the frames, as planned for the systems that Windows runs on. Wine's timers
// keep exact time whatever is asked, so the plan's arithmetic is what shows the frame rate that
// real Windows gives, on its default tick of 15.625 ms.
#include <chrono>

#include <gtest/gtest.h>

#include "platform/win32/FramePacing.h"

namespace {

using namespace std::chrono_literals;
using win32::FrameTimerKind;

constexpr std::chrono::nanoseconds kDefaultTick = 15625us;
// A frame, as the layer's queue asks for it, and the rest of one after an idle wake.
constexpr std::chrono::milliseconds kFrame = 20ms;
constexpr std::chrono::milliseconds kRestOfAFrame = 7ms;

TEST(FramePacing, TheFrameTimerKeepsTheFramesTimeOnTheSystemsTick) {
    const struct {
        const char* name;
        win32::TimerSystem system;
        std::chrono::milliseconds delay;
        FrameTimerKind kind;
        unsigned period;  // asked for with timeBeginPeriod, 0: none
        std::chrono::nanoseconds firesAfter;
    } cases[] = {
        {"Windows 10 1803 and later",
         {true, kDefaultTick, 1},
         kFrame,
         FrameTimerKind::HighResolution,
         0,
         20ms},
        {"older, on the default tick",
         {false, kDefaultTick, 1},
         kFrame,
         FrameTimerKind::Tick,
         1,
         20ms},
        {"older, the rest of a frame",
         {false, kDefaultTick, 1},
         kRestOfAFrame,
         FrameTimerKind::Tick,
         1,
         7ms},
        {"older, with a finest period of 2 ms",
         {false, kDefaultTick, 2},
         kRestOfAFrame,
         FrameTimerKind::Tick,
         2,
         8ms},
        {"a tick as fine as can be asked", {false, 1ms, 1}, kFrame, FrameTimerKind::Tick, 0, 20ms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const win32::FrameTimerPlan plan = win32::PlanFrameTimer(c.system);
        EXPECT_EQ(plan.kind, c.kind);
        EXPECT_EQ(plan.period, c.period);
        const std::chrono::nanoseconds firesAfter = win32::FiresAfter(plan, c.system, c.delay);
        EXPECT_EQ(firesAfter, c.firesAfter);
        if (c.delay == kFrame) {
            EXPECT_EQ(1s / firesAfter, 50);
        }
    }
}

// Why: a timer that keeps time only to the default tick, as a window timer does, fires every
// second tick for a frame, 32 frames a second.
TEST(FramePacing, ATimerOnTheDefaultTickFiresEverySecondTickForAFrame) {
    const win32::TimerSystem system{false, kDefaultTick, 1};
    const std::chrono::nanoseconds frame =
        win32::FiresAfter(win32::FrameTimerPlan{FrameTimerKind::Tick, 0}, system, kFrame);
    EXPECT_EQ(frame, 31250us);
    EXPECT_EQ(1s / frame, 32);
}

}  // namespace
