// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The GUI thread's wake-up: an eventfd that any thread writes to wake the GUI thread's event loop,
// and a timer for a wake at a later time. Woken, the GUI thread takes what the layer's queue holds
// for it (platform/gui_thread.h).
#pragma once

#include <memory>
#include <mutex>
#include <string>

class QSocketNotifier;
class QTimer;

namespace qtbackend {

class GuiWakeup {
public:
    GuiWakeup();
    ~GuiWakeup();
    GuiWakeup(const GuiWakeup&) = delete;
    GuiWakeup& operator=(const GuiWakeup&) = delete;

    // The GUI thread, before its QApplication is made: makes the eventfd; false, with the
    // system's reason, when the system refuses it.
    bool Open(std::string* reason);
    // On the GUI thread while its QApplication exists: from Start, wakes reach it, also those
    // that came after Open.
    void Start();
    // Stops listening and closes the eventfd: a later wake is lost.
    void Stop();

    // Any thread; returns at once.
    void Wake();
    // The GUI thread.
    void WakeAfter(unsigned milliseconds);

private:
    void Woken();

    // Held only to write to the eventfd, and to make or close it, so that no wake writes to a
    // descriptor that has been closed (and perhaps reused).
    std::mutex m_fdMutex;
    int m_wakeFd = -1;

    // GUI thread only.
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QTimer> m_timer;
};

}  // namespace qtbackend
