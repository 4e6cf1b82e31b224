// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// What other threads hand to the GUI thread: repaint requests, one per window however many
// arrive, and message boxes to show. A backend wakes its GUI thread when a post says so, and
// the GUI thread then takes what is due. Repaints come at most once a frame: a game asks for one
// every 10 ms, and painting each would cost twice the time for motion the eye hardly tells.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/backend.h"

namespace platform {

class GuiQueue {
public:
    static constexpr std::chrono::milliseconds kFrameInterval{20};

    struct Repaint {
        RECT rect;  // the union of the requests
        bool erase;
    };

    struct Batch {
        std::map<HWND, Repaint> repaints;
        std::deque<std::shared_ptr<MessageBoxRequest>> boxes;
        // Take again after this long: the repaints of the next frame wait until then.
        std::optional<std::chrono::milliseconds> takeAgainAfter;
    };

    // --- Any thread. Each returns whether the caller must wake the GUI thread. ---

    // Null pRect: the whole client area.
    bool PostRepaint(HWND hWnd, const RECT* pRect, bool bErase);
    bool PostMessageBox(std::shared_ptr<MessageBoxRequest> request);
    // The window is gone: its repaints are dropped.
    void Forget(HWND hWnd);
    // How many message boxes wait for the GUI thread to take them.
    std::size_t PendingMessageBoxes();

    // --- The GUI thread ---

    // Everything due at `now`. After a frame the wake stays pending and a later take (at
    // takeAgainAfter) stands in for it, so that the requests of a running game only add to the
    // next frame; a take with no repaint opens the wake again.
    Batch Take(std::chrono::steady_clock::time_point now);

    // The application ends: drops the repaints and hands back the boxes that still wait.
    std::deque<std::shared_ptr<MessageBoxRequest>> Close();

private:
    bool WakeLocked();

    std::mutex m_mutex;
    bool m_bWakePending = false;
    std::map<HWND, Repaint> m_repaints;
    std::deque<std::shared_ptr<MessageBoxRequest>> m_boxes;
    std::chrono::steady_clock::time_point m_nextFrame{};  // the GUI thread's own
};

}  // namespace platform
