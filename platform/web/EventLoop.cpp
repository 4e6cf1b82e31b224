// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/web/EventLoop.h"

#include <algorithm>

#include "platform/messages.h"

namespace webbackend {

// Each turn handles one pending event or, once none is left, queues due timers as WM_TIMER
// messages, calls Woken if the set time has come, or sleeps. The sleep ends at the nearest
// deadline, or earlier on a push or wake. Nested runs share the queue, timers and wake time.
void EventLoop::WakeAfter(std::chrono::milliseconds delay) {
    m_wakeAt = Clock::now() + delay;
}

void EventLoop::RunUntil(const std::function<bool()>& done) {
    while (!done()) {
        if (!m_pending.empty()) {
            // Copied and popped before the call, since the handler may run this loop nested,
            // taking from the same queue.
            const PageEvent event = m_pending.front();
            m_pending.pop_front();
            m_handler.Event(event);
            continue;
        }
        const Clock::time_point now = Clock::now();
        for (const auto& [hWnd, id] : m_timers.TakeDue(now)) {
            m_pending.push_back(PageEvent{PageEvent::Kind::Message, hWnd, WM_TIMER, id, 0});
        }
        if (m_wakeAt && *m_wakeAt <= now) {
            // Cleared first, so that a WakeAfter made within Woken is kept.
            m_wakeAt.reset();
            m_handler.Woken();
            continue;
        }
        if (!m_pending.empty()) {
            continue;
        }
        // Nothing to wait for is a wait for the page, however long; an hour at a time.
        Clock::time_point deadline = now + std::chrono::hours(1);
        if (std::optional<Clock::time_point> timer = m_timers.Next()) {
            deadline = std::min(deadline, *timer);
        }
        if (m_wakeAt) {
            deadline = std::min(deadline, *m_wakeAt);
        }
        PageEvents::Batch batch = m_events.WaitUntil(deadline);
        m_pending.insert(m_pending.end(), batch.events.begin(), batch.events.end());
        if (batch.woken) {
            m_handler.Woken();
        }
    }
}

}  // namespace webbackend
