// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <atomic>
#include <chrono>
#include <future>
#include <new>
#include <thread>

#include <gtest/gtest.h>

#include "platform/thread.h"
#include "tests/support/Allocations.h"

namespace {

using namespace std::chrono_literals;

// What a worker learned about itself, handed back to the test.
struct Probe {
    // Set once the worker has filled in the fields below. The test may read them only after
    // waiting for this, since nothing else orders the two threads' access.
    std::promise<void> entered;
    // Holds the worker inside its procedure until the test sets it, so that the test can look at a
    // thread that is certainly still running.
    std::promise<void> release;
    DWORD threadId = 0;
    CWinThread* pSelf = nullptr;
    // A copy of the thread's signal, kept here so that the test can wait for the end without going
    // through the CWinThread.
    platform::ThreadEndSignal end;
};

// Everything is stored before entered is set, because that is the moment the test starts to read.
// The Probe lies on the test's stack, so the test has to release the worker and wait for its end
// before the Probe goes out of scope.
UINT ProbeProc(LPVOID pParam) {
    auto* probe = static_cast<Probe*>(pParam);
    probe->threadId = GetCurrentThreadId();
    probe->pSelf = AfxGetThread();
    probe->end = probe->pSelf->GetEndSignal();
    probe->entered.set_value();
    // A promise gives out its future once, so one Probe serves one worker; a second worker on the
    // same Probe would get an exception here.
    probe->release.get_future().wait();
    return 0;
}

TEST(Thread, RunsTheProcedureOnItsOwnThreadAndSignalsItsEnd) {
    Probe probe;
    auto entered = probe.entered.get_future();
    CWinThread* pThread = AfxBeginThread(ProbeProc, &probe);
    ASSERT_NE(pThread, nullptr);
    // Copied while release still holds the worker, because the last check needs the id after the
    // thread has ended, when pThread is no longer used.
    DWORD id = pThread->m_nThreadID;
    ASSERT_EQ(entered.wait_for(10s), std::future_status::ready);

    EXPECT_EQ(probe.pSelf, pThread);
    EXPECT_EQ(probe.threadId, id);
    EXPECT_NE(id, GetCurrentThreadId());
    // This can be checked without a race, as the worker cannot end before release is set below.
    EXPECT_FALSE(probe.end.IsSet());

    probe.release.set_value();
    probe.end.Wait();
    EXPECT_TRUE(probe.end.IsSet());
    // The thread's queue went with it.
    EXPECT_FALSE(PostThreadMessage(id, WM_USER, 0, 0));
}

// However many threads start one after another, each runs its procedure: a thread library may
// lose a thread that is detached while it starts (mingw-w64's did, under Wine).
TEST(Thread, EveryStartedThreadRunsItsProcedure) {
    constexpr int kThreads = 2000;
    std::atomic<int> nRan{0};
    // A lambda without captures converts to the plain function pointer that a thread procedure has
    // to be, so the counter travels through pParam.
    auto count = [](LPVOID pParam) -> UINT {
        ++*static_cast<std::atomic<int>*>(pParam);
        return 0;
    };
    for (int i = 0; i < kThreads; ++i) {
        ASSERT_NE(AfxBeginThread(count, &nRan), nullptr);
    }
    // The threads are not joined; the count tells when they are done. Each one touches nRan once,
    // so after 2000 increments none will use this stack variable again. The deadline turns a lost
    // thread into a failed comparison instead of an endless wait.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (nRan.load() < kThreads && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(nRan.load(), kThreads);
}

TEST(Thread, OnlyThreadsOfAfxBeginThreadHaveACWinThread) {
    EXPECT_EQ(AfxGetThread(), nullptr);
    // Starts as a non-null value, so that the null expected afterwards can only have been written
    // by the thread.
    CWinThread* seen = reinterpret_cast<CWinThread*>(1);
    std::thread([&seen] { seen = AfxGetThread(); }).join();
    EXPECT_EQ(seen, nullptr);
}

TEST(Thread, ThreadIdsAreDistinctAndStable) {
    DWORD mine = GetCurrentThreadId();
    DWORD other = 0;
    // The join makes the write to other visible here. The calling thread lives throughout, so its
    // id cannot have been reused for the new one.
    std::thread([&other] { other = GetCurrentThreadId(); }).join();
    EXPECT_NE(mine, 0u);
    EXPECT_NE(other, 0u);
    EXPECT_NE(mine, other);
    EXPECT_EQ(GetCurrentThreadId(), mine);
}

TEST(Thread, FailedCreationRunsNothingAndTheNextCreationWorks) {
    // Static because the procedure may not capture anything. It is set back to 0 in the next line,
    // since a static keeps its value when the test is repeated in one process.
    static std::atomic<int> runs{0};
    runs = 0;
    auto proc = +[](LPVOID) -> UINT {
        ++runs;
        return 0;
    };
    // Arms one failure, which the next AfxBeginThread uses up. The plain kind gives a null
    // pointer, the OutOfMemory kind below an exception; a caller has to expect both.
    platform::FailThreadCreation(1);
    EXPECT_EQ(AfxBeginThread(proc, nullptr), nullptr);
    platform::FailThreadCreation(1, platform::ThreadCreationFailure::OutOfMemory);
    EXPECT_THROW(AfxBeginThread(proc, nullptr), std::bad_alloc);

    Probe probe;
    auto entered = probe.entered.get_future();
    // Succeeds without any reset, which shows that both armed failures were spent. Its complete
    // run also gives a wrongly started procedure time to be counted before runs is compared.
    ASSERT_NE(AfxBeginThread(ProbeProc, &probe), nullptr);
    ASSERT_EQ(entered.wait_for(10s), std::future_status::ready);
    probe.release.set_value();
    probe.end.Wait();
    EXPECT_EQ(runs, 0);
}

// No memory at one step or another of a start, while another thread runs: AfxBeginThread throws
// std::bad_alloc and nothing runs, or the thread starts and runs; never a thread left to end the
// process (std::terminate) or a thread object freed under its thread. Each round lets one more
// allocation succeed, until one start has all it needs.
TEST(Thread, NoMemoryAtAnyStepOfAStartLeavesNothingHalfStarted) {
    Probe running;
    auto entered = running.entered.get_future();
    ASSERT_NE(AfxBeginThread(ProbeProc, &running), nullptr);
    ASSERT_EQ(entered.wait_for(10s), std::future_status::ready);
    static std::atomic<int> runs{0};
    runs = 0;
    auto proc = +[](LPVOID) -> UINT {
        ++runs;
        return 0;
    };
    CWinThread* pThread = nullptr;
    int allowed = 0;
    // Round 0 allows no allocation, round 1 allows one, and so on until a start returns a thread.
    // When it throws, pThread stays null and the next round follows. The bound of 100 keeps a
    // start that cannot succeed from looping for ever.
    for (; pThread == nullptr && allowed < 100; ++allowed) {
        // Lives for one round, so that the assertions and the wait after the loop run with normal
        // allocation again.
        testing_support::AllocationFailure failing(allowed);
        try {
            pThread = AfxBeginThread(proc, nullptr);
        } catch (const std::bad_alloc&) {
        }
    }
    ASSERT_NE(pThread, nullptr) << "no start succeeded with " << allowed << " allocations";
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (runs.load() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    // More than 1 would mean that a round that threw had still run its procedure.
    EXPECT_EQ(runs.load(), 1);
    running.release.set_value();
    running.end.Wait();
}

// A worker that drains its queue, keeping all it sees, until kLast arrives.
struct Drainer {
    std::promise<void> ready;
    // Filled by the worker without a lock, so the test reads it only after waiting for end.
    std::vector<MSG> seen;
    platform::ThreadEndSignal end;
};

constexpr UINT kLast = WM_USER + 99;

// Signals ready before its first poll and returns only on kLast, so whoever starts it must post
// kLast, or the wait for end does not return.
UINT DrainProc(LPVOID pParam) {
    auto* drainer = static_cast<Drainer*>(pParam);
    drainer->end = AfxGetThread()->GetEndSignal();
    drainer->ready.set_value();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            drainer->seen.push_back(msg);
            // Tested after the message has been stored, so kLast itself is among those seen.
            if (msg.message == kLast) {
                return 0;
            }
        }
        std::this_thread::yield();
    }
}

TEST(ThreadQueue, MessagesPostedToAWorkerArriveInOrderWithTheirParameters) {
    Drainer drainer;
    auto ready = drainer.ready.get_future();
    CWinThread* pThread = AfxBeginThread(DrainProc, &drainer);
    ASSERT_NE(pThread, nullptr);
    DWORD id = pThread->m_nThreadID;
    // Posting right after creation must land even before the worker polls for the first time.
    ASSERT_TRUE(PostThreadMessage(id, WM_USER + 1, 10, -1));
    ASSERT_TRUE(PostThreadMessage(id, WM_USER + 2, 20, -2));
    ASSERT_TRUE(PostThreadMessage(id, kLast, 0, 0));
    // The worker assigns drainer.end before it sets ready; waiting on end any earlier would race
    // with that assignment.
    ASSERT_EQ(ready.wait_for(10s), std::future_status::ready);
    drainer.end.Wait();

    ASSERT_EQ(drainer.seen.size(), 3u);
    EXPECT_EQ(drainer.seen[0].message, WM_USER + 1);
    EXPECT_EQ(drainer.seen[0].wParam, 10u);
    EXPECT_EQ(drainer.seen[0].lParam, -1);
    EXPECT_EQ(drainer.seen[0].hwnd, nullptr);
    EXPECT_EQ(drainer.seen[1].message, WM_USER + 2);
    EXPECT_EQ(drainer.seen[1].lParam, -2);
    EXPECT_EQ(drainer.seen[2].message, kLast);
}

TEST(ThreadQueue, PostingToAnUnknownThreadFails) {
    // Relies on no thread of the process having this id.
    EXPECT_FALSE(PostThreadMessage(0xFFFFFFF0u, WM_USER, 0, 0));
}

TEST(ThreadQueue, PeekTakesTheOldestMessageInTheFilterRange) {
    // The messages are posted as +5, +7, +3, so the oldest is not the lowest. A range of 0 to 0
    // means no filter and takes +5; 6 to 7 skips the older +5 and takes +7; 3 to 3 shows that both
    // bounds are included.
    const struct {
        UINT nMin;
        UINT nMax;
        BOOL found;
        UINT message;
    } cases[] = {
        {0, 0, TRUE, WM_USER + 5},
        {WM_USER + 6, WM_USER + 7, TRUE, WM_USER + 7},
        {WM_USER + 3, WM_USER + 3, TRUE, WM_USER + 3},
        {WM_USER + 8, WM_USER + 20, FALSE, 0},
    };
    for (const auto& c : cases) {
        DWORD self = GetCurrentThreadId();
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        for (UINT m : {WM_USER + 5, WM_USER + 7, WM_USER + 3}) {
            ASSERT_TRUE(PostThreadMessage(self, m, 0, 0));
        }
        msg = MSG{};
        EXPECT_EQ(PeekMessageA(&msg, nullptr, c.nMin, c.nMax, PM_REMOVE), c.found)
            << c.nMin << ".." << c.nMax;
        if (c.found) {
            EXPECT_EQ(msg.message, c.message) << c.nMin << ".." << c.nMax;
        }
        // Counts what the filtered peek left: two of the three when it took one, and all three
        // when nothing matched, since a filter must not drop the messages it passes over.
        int left = 0;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ++left;
        }
        EXPECT_EQ(left, c.found ? 2 : 3) << c.nMin << ".." << c.nMax;
    }
}

TEST(ThreadQueue, PeekWithoutRemoveLeavesTheMessageQueued) {
    MSG msg;
    // The first poll gives this thread its queue.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    ASSERT_TRUE(PostThreadMessage(GetCurrentThreadId(), WM_USER + 1, 7, 0));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    // Shows that the peek without removal did not leave a second copy behind.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(ThreadQueue, OnlyWindowMessagesReachTheWindowDispatcher) {
    // Static for the same reason as a thread procedure's counter: the dispatcher is a plain
    // function pointer and cannot capture.
    static std::vector<UINT> dispatched;
    dispatched.clear();
    platform::SetWindowMessageDispatcher(+[](const MSG& msg) -> LRESULT {
        dispatched.push_back(msg.message);
        return 42;
    });
    HWND hWnd = reinterpret_cast<HWND>(0x10);
    MSG windowMsg{hWnd, WM_USER + 1, 0, 0, 0, {0, 0}};
    MSG threadMsg{nullptr, WM_USER + 2, 0, 0, 0, {0, 0}};
    EXPECT_FALSE(TranslateMessage(&threadMsg));
    EXPECT_EQ(DispatchMessageA(&threadMsg), 0);
    EXPECT_EQ(DispatchMessageA(&windowMsg), 42);
    // Takes the dispatcher out again, so that later tests do not run this one; without it a window
    // message gives 0 and is not recorded.
    platform::SetWindowMessageDispatcher(nullptr);
    EXPECT_EQ(DispatchMessageA(&windowMsg), 0);
    EXPECT_EQ(dispatched, std::vector<UINT>{WM_USER + 1});
}

}  // namespace
