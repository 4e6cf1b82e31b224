// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/web/WindowTimers.h"

#include <algorithm>

namespace webbackend {

// Keeps the timers as an unsorted list of absolute deadlines, one entry per window and id. Set
// drops the old entry and appends a new one, Next scans for the earliest deadline, and TakeDue
// collects what is due and rearms it in place.
void WindowTimers::Set(HWND hWnd, UINT_PTR id, UINT elapse, Clock::time_point now) {
    Kill(hWnd, id);
    const Clock::duration period = std::chrono::milliseconds(std::max(elapse, kMinimumElapse));
    m_timers.push_back(Timer{hWnd, id, period, now + period});
}

void WindowTimers::Kill(HWND hWnd, UINT_PTR id) {
    std::erase_if(m_timers,
                  [&](const Timer& timer) { return timer.hWnd == hWnd && timer.id == id; });
}

void WindowTimers::Forget(HWND hWnd) {
    std::erase_if(m_timers, [&](const Timer& timer) { return timer.hWnd == hWnd; });
}

std::optional<WindowTimers::Clock::time_point> WindowTimers::Next() const {
    std::optional<Clock::time_point> next;
    for (const Timer& timer : m_timers) {
        if (!next || timer.due < *next) {
            next = timer.due;
        }
    }
    return next;
}

std::vector<std::pair<HWND, UINT_PTR>> WindowTimers::TakeDue(Clock::time_point now) {
    std::vector<std::pair<HWND, UINT_PTR>> due;
    for (Timer& timer : m_timers) {
        if (timer.due <= now) {
            due.emplace_back(timer.hWnd, timer.id);
            // Counted from now, not from the missed deadline: a 10 ms timer due at 100 and taken
            // at 135 is next due at 145.
            timer.due = now + timer.period;
        }
    }
    return due;
}

}  // namespace webbackend
