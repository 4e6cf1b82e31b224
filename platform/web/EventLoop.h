// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The GUI thread's event loop: it waits for what the page sends (PageEvents), a wake, the
// layer's frame (WakeAfter) or the nearest timer, and hands each to its handler, one at a time in
// the order they came. A modal dialog or a message box runs the loop again, nested, until its own
// end; what came before it and is not yet handled is handled by the nested loop, in order.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

#include "platform/web/PageEvents.h"
#include "platform/web/WindowTimers.h"

namespace webbackend {

class EventLoop {
public:
    using Clock = std::chrono::steady_clock;

    class Handler {
    public:
        virtual ~Handler() = default;
        // A page event, or a timer's WM_TIMER as a message.
        virtual void Event(const PageEvent& event) = 0;
        // Woken by Wake or by the time WakeAfter set.
        virtual void Woken() = 0;
    };

    explicit EventLoop(Handler& handler) : m_handler(handler) {}

    // Any thread pushes and wakes through it.
    PageEvents& Events() { return m_events; }
    // The GUI thread.
    WindowTimers& Timers() { return m_timers; }
    // The GUI thread: woken once after `delay`; a later call moves the time.
    void WakeAfter(std::chrono::milliseconds delay);

    // The GUI thread: runs until done(), which is asked before each event and each wait.
    void RunUntil(const std::function<bool()>& done);

private:
    Handler& m_handler;
    PageEvents m_events;
    WindowTimers m_timers;
    std::deque<PageEvent> m_pending;
    std::optional<Clock::time_point> m_wakeAt;
};

}  // namespace webbackend
