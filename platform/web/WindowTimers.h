// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The windows' timers (SetTimer), kept on the GUI thread as deadlines: its loop waits for the
// nearest one and sends WM_TIMER for those that are due. No page round trip.
#pragma once

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace webbackend {

class WindowTimers {
public:
    using Clock = std::chrono::steady_clock;
    // The shortest period, as Windows keeps it (USER_TIMER_MINIMUM).
    static constexpr UINT kMinimumElapse = 10;

    // Setting an id again restarts it.
    void Set(HWND hWnd, UINT_PTR id, UINT elapse, Clock::time_point now);
    void Kill(HWND hWnd, UINT_PTR id);
    void Forget(HWND hWnd);

    // The nearest deadline, if any timer runs.
    std::optional<Clock::time_point> Next() const;
    // The timers due at `now`, each once however late it is, in the order they were set; each
    // is due again a period after now.
    std::vector<std::pair<HWND, UINT_PTR>> TakeDue(Clock::time_point now);

private:
    struct Timer {
        HWND hWnd;
        UINT_PTR id;
        Clock::duration period;
        Clock::time_point due;
    };
    std::vector<Timer> m_timers;
};

}  // namespace webbackend
