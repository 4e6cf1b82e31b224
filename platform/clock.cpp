// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A reading is a millisecond count, live or held still, plus a settable offset. The sum is
// unsigned 32-bit and wraps, so a count of 0xFFFFFFF0 with an offset of 0x20 reads 0x10.
std::atomic<DWORD> g_offset{0};
std::atomic<bool> g_frozen{false};
std::atomic<DWORD> g_frozenReal{0};

DWORD RealTicks() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<DWORD>(ms);
}

}  // namespace

DWORD GetTickCount() {
    DWORD real = g_frozen.load(std::memory_order_acquire) ? g_frozenReal.load() : RealTicks();
    return real + g_offset.load(std::memory_order_relaxed);
}

void Sleep(DWORD dwMilliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

namespace platform {

void SetTickCountOffset(DWORD offset) {
    g_offset.store(offset, std::memory_order_relaxed);
}

DWORD GetTickCountOffset() {
    return g_offset.load(std::memory_order_relaxed);
}

void FreezeTickCount(bool frozen) {
    if (frozen) {
        // The held count is stored before the flag, whose release store pairs with the acquire
        // load in GetTickCount: a reader that sees the freeze also sees its count.
        g_frozenReal.store(RealTicks());
    }
    g_frozen.store(frozen, std::memory_order_release);
}

}  // namespace platform
