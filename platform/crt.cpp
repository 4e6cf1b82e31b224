// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/crt.h"

#include <atomic>
#include <climits>
#include <deque>
#include <mutex>

namespace {

// Draws come from a script or a callback when one is set, and otherwise from a generator held in
// one atomic word. The atomic flag lets an unscripted draw skip the mutex that guards the script
// and the callback.
std::atomic<unsigned> g_state{1};

std::atomic<bool> g_scripted{false};
std::mutex g_scriptMutex;
std::deque<int> g_script;
std::function<int()> g_next;

bool TakeScripted(int* value) {
    if (!g_scripted.load(std::memory_order_acquire)) {
        return false;
    }
    std::function<int()> next;
    {
        std::lock_guard lock(g_scriptMutex);
        if (!g_script.empty()) {
            *value = g_script.front();
            g_script.pop_front();
            // The flag drops with the last queued value, so the next draw goes to the generator
            // without locking.
            g_scripted.store(!g_script.empty(), std::memory_order_release);
            return true;
        }
        // Copied out and called after the lock is released, so the callback may change the script
        // itself without deadlocking.
        next = g_next;
    }
    if (!next) {
        return false;
    }
    *value = next();
    return true;
}

}  // namespace

namespace crt {

int rand() {
    int scripted = 0;
    if (TakeScripted(&scripted)) {
        return scripted;
    }
    unsigned state = g_state.load(std::memory_order_relaxed);
    unsigned next = 0;
    // A failed exchange reloads state, so the step is recomputed from what another thread left.
    // From state 1 the next state is 2745024, and its upper bits give 41.
    do {
        next = state * 214013u + 2531011u;
    } while (!g_state.compare_exchange_weak(state, next, std::memory_order_relaxed));
    return static_cast<int>((next >> 16) & 0x7FFF);
}

void srand(unsigned seed) {
    g_state.store(seed, std::memory_order_relaxed);
}

// The lower bound lies one below INT_MIN because -2147483648.5 still truncates to a valid int.
int TruncToInt(double d) {
    // Both bounds are exact doubles; NaN fails both comparisons.
    if (d > -2147483649.0 && d < 2147483648.0) {
        return static_cast<int>(d);
    }
    return INT_MIN;
}

}  // namespace crt

namespace platform {

void ScriptRand(std::vector<int> values) {
    std::lock_guard lock(g_scriptMutex);
    g_script.assign(values.begin(), values.end());
    g_next = nullptr;
    g_scripted.store(!g_script.empty(), std::memory_order_release);
}

void ScriptRandFrom(std::function<int()> next) {
    std::lock_guard lock(g_scriptMutex);
    g_script.clear();
    g_next = std::move(next);
    g_scripted.store(static_cast<bool>(g_next), std::memory_order_release);
}

std::size_t ScriptedRandRemaining() {
    std::lock_guard lock(g_scriptMutex);
    return g_script.size();
}

void ClearRandScript() {
    ScriptRand({});
}

}  // namespace platform
