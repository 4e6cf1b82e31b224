// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The GUI thread's wake-up: what other threads hand over to it (repaint requests, and message
// boxes that a worker waits for) waits in a GuiQueue, and an eventfd wakes the GUI thread's event
// loop to take it; a frame timer takes the repaints that wait for the next frame.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/gui_queue.h"
#include "platform/types.h"

class QSocketNotifier;
class QTimer;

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
    void Wake();
    // On the GUI thread: everything the other threads asked for since the last wake.
    void Drain();

    const BoxOpener m_openBox;
    const Repainter m_repaint;
    int m_wakeFd = -1;
    platform::GuiQueue m_queue;

    // GUI thread only.
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QTimer> m_frameTimer;
};

}  // namespace qtbackend
