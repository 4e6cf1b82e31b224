// The GUI thread's wake-up: what other threads hand over to it (repaint requests, and message
// boxes that a worker waits for) waits here, and an eventfd wakes the GUI thread's event loop to
// take it. Repaints are coalesced per window and delivered at most once a frame.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/types.h"

class QSocketNotifier;
class QTimer;

namespace platform {
class MessageBoxRequest;
}

namespace qtbackend {

class GuiWakeup {
public:
    // Called on the GUI thread with each box that is still waiting for its answer.
    using BoxOpener = std::function<void(const std::shared_ptr<platform::MessageBoxRequest>&)>;
    // Called on the GUI thread with each window's repaint, at most once a frame.
    using Repainter = std::function<void(HWND hWnd, const RECT& rect, bool erase)>;

    GuiWakeup(BoxOpener openBox, Repainter repaint);
    ~GuiWakeup();
    GuiWakeup(const GuiWakeup&) = delete;
    GuiWakeup& operator=(const GuiWakeup&) = delete;

    // On the GUI thread while its QApplication exists: from Start, hand-overs wake it.
    void Start();
    void Stop();

    // Any thread; they return at once.
    void PostRepaint(HWND hWnd, const RECT* pRect, bool bErase);
    void PostMessageBox(const std::shared_ptr<platform::MessageBoxRequest>& request);
    // Drops the window's pending repaint.
    void ForgetWindow(HWND hWnd);
    std::size_t PendingMessageBoxes();

private:
    struct Repaint {
        RECT rect;
        bool erase;
    };

    void WakeLocked();
    // On the GUI thread: everything the other threads asked for since the last wake.
    void Drain();

    const BoxOpener m_openBox;
    const Repainter m_repaint;
    int m_wakeFd = -1;

    // GUI thread only.
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QTimer> m_frameTimer;
    static constexpr std::chrono::milliseconds kFrameInterval{20};
    std::chrono::steady_clock::time_point m_nextFrame{};

    // Shared with the other threads.
    std::mutex m_mutex;
    bool m_bWakePending = false;
    std::map<HWND, Repaint> m_repaints;
    std::deque<std::shared_ptr<platform::MessageBoxRequest>> m_boxes;
};

}  // namespace qtbackend
