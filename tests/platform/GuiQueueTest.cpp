// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <chrono>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "platform/gui_queue.h"
#include "platform/msgbox.h"

namespace {

using namespace std::chrono_literals;
using platform::GuiQueue;
using Clock = std::chrono::steady_clock;

const HWND kWindow = reinterpret_cast<HWND>(0x1004);
const HWND kOther = reinterpret_cast<HWND>(0x1008);
constexpr std::chrono::milliseconds kFrame{20};

std::shared_ptr<platform::MessageBoxRequest> Box() {
    return std::make_shared<platform::MessageBoxRequest>("text", "caption", MB_OK, kWindow);
}

TEST(GuiQueue, RequestsOfAWindowBecomeOneRepaintOfTheirUnionAndWakeOnce) {
    GuiQueue queue;
    RECT a{10, 10, 20, 20};
    RECT b{30, 5, 40, 15};
    EXPECT_TRUE(queue.PostRepaint(kWindow, &a, false));
    EXPECT_FALSE(queue.PostRepaint(kWindow, &b, true));
    EXPECT_FALSE(queue.PostRepaint(kOther, nullptr, false));
    EXPECT_EQ(queue.WaitingRepaintRequests(kWindow), 2);
    GuiQueue::Repaints due = queue.TakeRepaints(Clock::now(), kFrame);
    ASSERT_EQ(due.windows.size(), 2u);
    EXPECT_EQ(due.windows[kWindow].rect, (RECT{10, 5, 40, 20}));
    EXPECT_TRUE(due.windows[kWindow].erase);
    EXPECT_EQ(due.windows[kWindow].requests, 2);
    EXPECT_EQ(due.windows[kOther].rect, (RECT{0, 0, 0x7FFF, 0x7FFF}));
    EXPECT_FALSE(due.windows[kOther].erase);
    EXPECT_EQ(queue.WaitingRepaintRequests(kWindow), 0);
}

TEST(GuiQueue, RepaintsComeAtMostOnceAFrameWhileMessageBoxesComeAtOnce) {
    GuiQueue queue;
    const Clock::time_point t0 = Clock::now();
    queue.PostRepaint(kWindow, nullptr, false);
    GuiQueue::Repaints first = queue.TakeRepaints(t0, kFrame);
    EXPECT_EQ(first.windows.size(), 1u);
    EXPECT_EQ(first.takeAgainAfter, kFrame);

    // Within the frame: a repaint neither wakes nor comes before the next frame; a box wakes and
    // comes at once.
    EXPECT_FALSE(queue.PostRepaint(kWindow, nullptr, false));
    EXPECT_TRUE(queue.PostMessageBox(Box()));
    GuiQueue::Repaints early = queue.TakeRepaints(t0 + 5ms, kFrame);
    EXPECT_TRUE(early.windows.empty());
    EXPECT_EQ(early.takeAgainAfter, 15ms);
    EXPECT_EQ(queue.TakeMessageBoxes().size(), 1u);

    EXPECT_EQ(queue.TakeRepaints(t0 + 20ms, kFrame).windows.size(), 1u);
    // A frame with nothing to paint opens the wake again.
    GuiQueue::Repaints idle = queue.TakeRepaints(t0 + 40ms, kFrame);
    EXPECT_TRUE(idle.windows.empty());
    EXPECT_FALSE(idle.takeAgainAfter);
    EXPECT_TRUE(queue.PostRepaint(kWindow, nullptr, false));
}

// A run of frames keeps its cadence: a frame is due one interval after the one before it was
// due, whenever the wake came that delivered that one. The run's first frame is delivered at t0,
// so its second is due at t0 + 20 ms; the wake for it comes at `wake` after t0.
TEST(GuiQueue, FramesOfARunAreDueAnIntervalAfterTheFrameBeforeWasDueHoweverLateTheWake) {
    struct Case {
        const char* name;
        std::chrono::microseconds wake;
        bool delivered;
        std::chrono::milliseconds takeAgainAfter;
        std::chrono::milliseconds nextDue;  // after t0
    };
    const Case cases[] = {
        {"early", 15ms, false, 5ms, 20ms},
        // Rounded up to whole milliseconds: the wake asked for comes at or after the frame.
        {"early by less than a millisecond", 19'600us, false, 1ms, 20ms},
        {"on time", 20ms, true, 20ms, 40ms},
        {"late", 21'300us, true, 19ms, 40ms},
        {"late by nearly a frame", 39'900us, true, 1ms, 40ms},
        // The frame due at 40 ms is skipped, not delivered right after this one.
        {"very late", 45ms, true, 15ms, 60ms},
        {"after a long pause", 2007ms, true, 13ms, 2020ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiQueue queue;
        const Clock::time_point t0 = Clock::now();
        queue.PostRepaint(kWindow, nullptr, false);
        ASSERT_EQ(queue.TakeRepaints(t0, kFrame).windows.size(), 1u);

        queue.PostRepaint(kWindow, nullptr, false);
        GuiQueue::Repaints woken = queue.TakeRepaints(t0 + c.wake, kFrame);
        EXPECT_EQ(woken.windows.size(), c.delivered ? 1u : 0u);
        EXPECT_EQ(woken.takeAgainAfter, c.takeAgainAfter);

        queue.PostRepaint(kWindow, nullptr, false);
        EXPECT_TRUE(queue.TakeRepaints(t0 + c.nextDue - 1us, kFrame).windows.empty());
        EXPECT_EQ(queue.TakeRepaints(t0 + c.nextDue, kFrame).windows.size(), 1u);
    }
}

// A game's requests come every 10 ms and the timer wakes the GUI thread a little late each time,
// by up to a few milliseconds: the frames still come fifty a second, the lateness never adding up.
TEST(GuiQueue, LateWakesKeepFiftyFramesASecond) {
    const std::chrono::microseconds lateness[] = {300us, 1'300us, 4'000us, 900us, 2'500us};
    GuiQueue queue;
    const Clock::time_point t0 = Clock::now();
    Clock::time_point now = t0;
    Clock::time_point nextRequest = t0;
    int frames = 0;
    for (int wake = 0; now < t0 + 1s; ++wake) {
        for (; nextRequest <= now; nextRequest += 10ms) {
            queue.PostRepaint(kWindow, nullptr, false);
        }
        GuiQueue::Repaints due = queue.TakeRepaints(now, kFrame);
        frames += static_cast<int>(due.windows.size());
        ASSERT_TRUE(due.takeAgainAfter);
        now += *due.takeAgainAfter + lateness[wake % std::size(lateness)];
    }
    EXPECT_EQ(frames, 50);
}

// Between runs of frames nothing is due: the first request of a new run is delivered at once,
// and the run's cadence starts from it, whatever the last run's was.
TEST(GuiQueue, ARunOfFramesStartsAtItsFirstRequest) {
    GuiQueue queue;
    const Clock::time_point t0 = Clock::now();
    queue.PostRepaint(kWindow, nullptr, false);
    queue.TakeRepaints(t0, kFrame);
    EXPECT_FALSE(queue.TakeRepaints(t0 + 20ms, kFrame).takeAgainAfter);

    EXPECT_TRUE(queue.PostRepaint(kWindow, nullptr, false));
    GuiQueue::Repaints first = queue.TakeRepaints(t0 + 73ms, kFrame);
    EXPECT_EQ(first.windows.size(), 1u);
    EXPECT_EQ(first.takeAgainAfter, kFrame);
    queue.PostRepaint(kWindow, nullptr, false);
    EXPECT_TRUE(queue.TakeRepaints(t0 + 80ms, kFrame).windows.empty());
    EXPECT_EQ(queue.TakeRepaints(t0 + 93ms, kFrame).windows.size(), 1u);
}

TEST(GuiQueue, WithoutFramesEveryTakeDeliversWhatWaits) {
    GuiQueue queue;
    const Clock::time_point t0 = Clock::now();
    for (int frame = 0; frame < 3; ++frame) {
        queue.PostRepaint(kWindow, nullptr, false);
        EXPECT_EQ(queue.TakeRepaints(t0, 0ms).windows.size(), 1u) << frame;
    }
}

TEST(GuiQueue, AForgottenWindowLosesItsRepaints) {
    GuiQueue queue;
    queue.PostRepaint(kWindow, nullptr, false);
    queue.PostRepaint(kOther, nullptr, false);
    queue.Forget(kWindow);
    GuiQueue::Repaints due = queue.TakeRepaints(Clock::now(), kFrame);
    EXPECT_EQ(due.windows.count(kWindow), 0u);
    EXPECT_EQ(due.windows.count(kOther), 1u);
}

// The application ends: the box that waits gets its answer, 0; later posts are refused, a box
// with its answer at once, until the queue opens again.
TEST(GuiQueue, ClosingCompletesTheBoxesItHoldsAndRefusesPostsUntilItOpens) {
    GuiQueue queue;
    auto waiting = Box();
    queue.PostRepaint(kWindow, nullptr, false);
    queue.PostMessageBox(waiting);
    queue.Close();
    EXPECT_TRUE(waiting->IsComplete());
    EXPECT_EQ(waiting->Wait(), 0);

    auto late = Box();
    EXPECT_FALSE(queue.PostMessageBox(late));
    EXPECT_TRUE(late->IsComplete());
    EXPECT_FALSE(queue.PostRepaint(kWindow, nullptr, false));
    EXPECT_EQ(queue.WaitingMessageBoxes(), 0u);
    EXPECT_TRUE(queue.TakeRepaints(Clock::now(), kFrame).windows.empty());

    EXPECT_FALSE(queue.Open());
    EXPECT_TRUE(queue.PostRepaint(kWindow, nullptr, false));
    auto next = Box();
    EXPECT_TRUE(queue.PostMessageBox(next));
    EXPECT_FALSE(next->IsComplete());
}

// What was posted before the application started waits for it: opening says so, so that the
// GUI thread is woken for it.
TEST(GuiQueue, OpeningTellsWhetherSomethingWaits) {
    GuiQueue queue;
    EXPECT_FALSE(queue.Open());
    queue.PostMessageBox(Box());
    EXPECT_TRUE(queue.Open());
}

}  // namespace
