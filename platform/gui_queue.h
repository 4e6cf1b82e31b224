// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// What other threads hand to the GUI thread: repaint requests, one per window however many
// arrive, and message boxes to show. A post says when the GUI thread must be woken, and the GUI
// thread then takes what is due. Repaints come at most once a frame: a game asks for one every
// 10 ms, and painting each would cost twice the time for motion the eye hardly tells. Frames keep
// a fixed cadence while they run, so that a wake's lateness delays one frame and not all that
// follow. When the application ends the queue closes: it completes the boxes it holds and refuses
// every post until it opens again.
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

// How far apart the frames are: half the game's pace, 50 a second.
inline constexpr std::chrono::milliseconds kFrameInterval{20};

class GuiQueue {
public:
    struct Repaint {
        RECT rect;  // the union of the requests
        bool erase;
        int requests;  // how many requests it stands for
    };

    struct Repaints {
        std::map<HWND, Repaint> windows;
        // Take again after this long: the repaints of the next frame wait until then.
        std::optional<std::chrono::milliseconds> takeAgainAfter;
    };

    // --- Any thread. Each post returns whether the caller must wake the GUI thread. ---

    // Null pRect: the whole client area. Refused (false) while closed.
    bool PostRepaint(HWND hWnd, const RECT* pRect, bool bErase);
    // Every box wakes the GUI thread: a thread waits for it. While closed the box is refused and
    // completed at once with 0.
    bool PostMessageBox(std::shared_ptr<MessageBoxRequest> request);
    // The window is gone: its repaints are dropped.
    void Forget(HWND hWnd);
    // What waits for the GUI thread: the requests behind a window's repaint, the boxes.
    int WaitingRepaintRequests(HWND hWnd);
    std::size_t WaitingMessageBoxes();

    // --- The GUI thread ---

    // The repaints due at `now`, with frames `frameInterval` apart (0: every take delivers what
    // waits). After a frame the wake stays pending and a later take (at takeAgainAfter) stands in
    // for it, so that the requests of a running game only add to the next frame; a take with no
    // repaint ends the run of frames and opens the wake again, so that the next request is
    // delivered at once. Within a run each frame is due one interval after the one before it was
    // due, however late the take that delivered it; a take so late that it missed whole frames
    // skips them rather than delivering them one after another.
    Repaints TakeRepaints(std::chrono::steady_clock::time_point now,
                          std::chrono::milliseconds frameInterval);
    std::deque<std::shared_ptr<MessageBoxRequest>> TakeMessageBoxes();

    // The application ends: the repaints are dropped, the boxes completed with 0, and posts
    // refused until Open.
    void Close();
    // The application starts: posts are taken again. Returns whether something already waits,
    // posted before there was a GUI thread to wake.
    bool Open();

private:
    bool WakeLocked();
    std::chrono::steady_clock::time_point FrameAfter(std::chrono::steady_clock::time_point now,
                                                     std::chrono::milliseconds frameInterval) const;

    std::mutex m_mutex;
    bool m_bClosed = false;
    bool m_bWakePending = false;
    std::map<HWND, Repaint> m_repaints;
    std::deque<std::shared_ptr<MessageBoxRequest>> m_boxes;
    // When the next frame of a run is due; none between runs. The GUI thread's own.
    std::optional<std::chrono::steady_clock::time_point> m_nextFrame;
};

}  // namespace platform
