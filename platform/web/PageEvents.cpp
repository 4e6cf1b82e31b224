// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/web/PageEvents.h"

#include <utility>

namespace webbackend {

// Events and the wake flag gather under one mutex until the waiting thread takes both and leaves
// them empty, so several wakes before a batch count as one.
void PageEvents::Push(const PageEvent& event) {
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(event);
    }
    m_changed.notify_one();
}

void PageEvents::Wake() {
    {
        std::lock_guard lock(m_mutex);
        m_bWoken = true;
    }
    m_changed.notify_one();
}

PageEvents::Batch PageEvents::WaitUntil(Clock::time_point deadline) {
    std::unique_lock lock(m_mutex);
    // Tested before sleeping too, so an earlier push is not missed.
    m_changed.wait_until(lock, deadline, [this] { return m_bWoken || !m_events.empty(); });
    Batch batch;
    batch.events = std::exchange(m_events, {});
    batch.woken = std::exchange(m_bWoken, false);
    return batch;
}

}  // namespace webbackend
