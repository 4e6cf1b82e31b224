// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "platform/thread.h"
#include "tests/support/Allocations.h"

namespace {

TEST(ThreadPoll, AnEmptyPollAllocatesNothing) {
    MSG msg;
    // The first poll of a thread may set up its queue; the game's per-frame polls come after.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    ASSERT_TRUE(PostThreadMessage(GetCurrentThreadId(), WM_USER, 0, 0));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));

    testing_support::AllocationCount count;
    for (int i = 0; i < 1000; ++i) {
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    }
    EXPECT_EQ(count.Allocations(), 0);
}

}  // namespace
