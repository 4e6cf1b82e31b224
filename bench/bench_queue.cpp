// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The worker's poll of its message queue, once a frame: the goal is that an empty poll costs a few
// nanoseconds (no lock, no allocation) and stays so while other threads post to other queues.
#include <atomic>
#include <thread>

#include <benchmark/benchmark.h>

#include "platform/thread.h"

namespace {

void BM_EmptyPoll(benchmark::State& state) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    }
}

BENCHMARK(BM_EmptyPoll);

void BM_EmptyPollWhileAnotherQueueIsBusy(benchmark::State& state) {
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    std::atomic<bool> done{false};
    std::atomic<DWORD> otherId{0};
    std::thread other([&] {
        otherId = GetCurrentThreadId();
        MSG own;
        while (!done) {
            PostThreadMessage(otherId, WM_USER, 0, 0);
            PeekMessageA(&own, nullptr, 0, 0, PM_REMOVE);
        }
    });
    for (auto _ : state) {
        benchmark::DoNotOptimize(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    }
    done = true;
    other.join();
}

BENCHMARK(BM_EmptyPollWhileAnotherQueueIsBusy);

void BM_PostAndTake(benchmark::State& state) {
    MSG msg;
    DWORD self = GetCurrentThreadId();
    PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    for (auto _ : state) {
        PostThreadMessage(self, WM_USER, 1, 2);
        benchmark::DoNotOptimize(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    }
}

BENCHMARK(BM_PostAndTake);

}  // namespace

BENCHMARK_MAIN();
