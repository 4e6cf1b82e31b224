// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// What the page hands the GUI thread: the browser's main thread turns page events into the
// layer's messages and pushes them here, holding the lock only to append; any thread wakes the
// GUI thread (WindowBackend::Wake). The GUI thread waits here, until something comes or a
// deadline passes, and takes everything that waits at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/types.h"

namespace webbackend {

struct PageEvent {
    enum class Kind {
        Message,    // DeliverMessage(hWnd, message, wParam, lParam)
        Focus,      // DeliverFocus(hWnd): the page moved the keyboard focus to it
        BoxAnswer,  // the message box numbered wParam was answered with lParam
    };
    Kind kind = Kind::Message;
    HWND hWnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class PageEvents {
public:
    using Clock = std::chrono::steady_clock;

    struct Batch {
        std::vector<PageEvent> events;  // in the order they came
        bool woken = false;             // Wake was called since the last batch
    };

    // Any thread.
    void Push(const PageEvent& event);
    void Wake();

    // The GUI thread: what waits, waiting for something until `deadline` if nothing does.
    Batch WaitUntil(Clock::time_point deadline);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<PageEvent> m_events;
    bool m_bWoken = false;
};

}  // namespace webbackend
