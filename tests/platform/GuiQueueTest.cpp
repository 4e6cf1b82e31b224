// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <chrono>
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
