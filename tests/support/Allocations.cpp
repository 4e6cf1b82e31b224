// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "tests/support/Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

// Replaces the global operator new with one that first applies the failure settings, then counts,
// then calls malloc. The guard classes hold no data of their own: their constructors set the
// variables here and their destructors end the effect, so nested guards of one kind would disturb
// each other.
thread_local bool t_bCounting = false;
thread_local int t_nAllocations = 0;
// Allocations left before they fail; negative: none fails.
thread_local int t_nAllowed = -1;

// The size whose next allocation on a thread other than g_armingThread fails; 0: none.
std::atomic<std::size_t> g_failingSize{0};
std::atomic<std::thread::id> g_armingThread{};
std::atomic<bool> g_failedElsewhere{false};

bool FailsElsewhere(std::size_t size) {
    // A failed exchange overwrites its expected value, hence the copy. If two threads both see the
    // armed size, only one swaps it to 0 and fails.
    std::size_t armed = size;
    return size != 0 && g_failingSize.load(std::memory_order_acquire) == size &&
           std::this_thread::get_id() != g_armingThread.load(std::memory_order_acquire) &&
           g_failingSize.compare_exchange_strong(armed, 0, std::memory_order_acq_rel);
}

}  // namespace

void* operator new(std::size_t size) {
    // With 2 allowed, two requests bring the counter to 0 and the third throws; it stays at 0, so
    // later ones throw too.
    if (t_nAllowed == 0) {
        throw std::bad_alloc();
    }
    if (FailsElsewhere(size)) {
        g_failedElsewhere.store(true, std::memory_order_release);
        throw std::bad_alloc();
    }
    if (t_nAllowed > 0) {
        --t_nAllowed;
    }
    if (t_bCounting) {
        ++t_nAllocations;
    }
    // malloc(0) may return null, which would look like exhausted memory.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace testing_support {

AllocationCount::AllocationCount() {
    t_nAllocations = 0;
    t_bCounting = true;
}

AllocationCount::~AllocationCount() {
    t_bCounting = false;
}

int AllocationCount::Allocations() const {
    return t_nAllocations;
}

AllocationFailure::AllocationFailure(int allowed) {
    t_nAllowed = allowed;
}

AllocationFailure::~AllocationFailure() {
    t_nAllowed = -1;
}

AllocationFailureElsewhere::AllocationFailureElsewhere(std::size_t size) {
    g_failedElsewhere.store(false, std::memory_order_relaxed);
    g_armingThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    // Stored last, with release: a thread that reads this size with acquire also sees the id and
    // the cleared flag.
    g_failingSize.store(size, std::memory_order_release);
}

AllocationFailureElsewhere::~AllocationFailureElsewhere() {
    g_failingSize.store(0, std::memory_order_release);
}

bool AllocationFailureElsewhere::Failed() const {
    return g_failedElsewhere.load(std::memory_order_acquire);
}

}  // namespace testing_support
