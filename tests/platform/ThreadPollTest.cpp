#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "platform/thread.h"

// Counts the allocations of the thread that asks for it, so that a poll can be shown to make none.
namespace {
thread_local bool t_bCounting = false;
thread_local int t_nAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (t_bCounting) {
        ++t_nAllocations;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

// Kept out of line: inlined, GCC would take the free() for a mismatch with the new of the caller.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

TEST(ThreadPoll, AnEmptyPollAllocatesNothing) {
    MSG msg;
    // The first poll of a thread may set up its queue; the game's per-frame polls come after.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    ASSERT_TRUE(PostThreadMessage(GetCurrentThreadId(), WM_USER, 0, 0));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));

    t_bCounting = true;
    for (int i = 0; i < 1000; ++i) {
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    }
    t_bCounting = false;
    EXPECT_EQ(t_nAllocations, 0);
}

}  // namespace
