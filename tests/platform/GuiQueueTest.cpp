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
    GuiQueue::Batch batch = queue.Take(Clock::now());
    ASSERT_EQ(batch.repaints.size(), 2u);
    EXPECT_EQ(batch.repaints[kWindow].rect, (RECT{10, 5, 40, 20}));
    EXPECT_TRUE(batch.repaints[kWindow].erase);
    EXPECT_EQ(batch.repaints[kOther].rect, (RECT{0, 0, 0x7FFF, 0x7FFF}));
    EXPECT_FALSE(batch.repaints[kOther].erase);
}

TEST(GuiQueue, RepaintsComeAtMostOnceAFrameWhileMessageBoxesComeAtOnce) {
    GuiQueue queue;
    const Clock::time_point t0 = Clock::now();
    queue.PostRepaint(kWindow, nullptr, false);
    GuiQueue::Batch first = queue.Take(t0);
    EXPECT_EQ(first.repaints.size(), 1u);
    EXPECT_EQ(first.takeAgainAfter, GuiQueue::kFrameInterval);

    // Within the frame: no wake, and what arrives waits for the next frame.
    EXPECT_FALSE(queue.PostRepaint(kWindow, nullptr, false));
    EXPECT_FALSE(queue.PostMessageBox(Box()));
    GuiQueue::Batch early = queue.Take(t0 + 5ms);
    EXPECT_TRUE(early.repaints.empty());
    EXPECT_EQ(early.boxes.size(), 1u);
    EXPECT_EQ(early.takeAgainAfter, 15ms);

    EXPECT_EQ(queue.Take(t0 + 20ms).repaints.size(), 1u);
    // A frame with nothing to paint opens the wake again.
    GuiQueue::Batch idle = queue.Take(t0 + 40ms);
    EXPECT_TRUE(idle.repaints.empty());
    EXPECT_FALSE(idle.takeAgainAfter);
    EXPECT_TRUE(queue.PostRepaint(kWindow, nullptr, false));
}

TEST(GuiQueue, AForgottenWindowLosesItsRepaintsAndClosingHandsBackTheBoxes) {
    GuiQueue queue;
    queue.PostRepaint(kWindow, nullptr, false);
    queue.PostRepaint(kOther, nullptr, false);
    queue.Forget(kWindow);
    auto box = Box();
    queue.PostMessageBox(box);
    auto waiting = queue.Close();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting.front(), box);
    EXPECT_TRUE(queue.Take(Clock::now()).repaints.empty());
    EXPECT_TRUE(queue.PostRepaint(kWindow, nullptr, false));
    GuiQueue::Batch batch = queue.Take(Clock::now());
    EXPECT_EQ(batch.repaints.count(kWindow), 1u);
    EXPECT_EQ(batch.repaints.count(kOther), 0u);
}

}  // namespace
