// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The GUI thread's wake-up: an eventfd that any thread writes to wake the GUI thread's event loop,
// and a timer for a wake at a later time. Woken, the GUI thread takes what the layer's queue holds
// for it (platform/gui_thread.h).
#pragma once

#include <memory>

class QSocketNotifier;
class QTimer;

namespace qtbackend {

class GuiWakeup {
public:
    GuiWakeup();
    ~GuiWakeup();
    GuiWakeup(const GuiWakeup&) = delete;
    GuiWakeup& operator=(const GuiWakeup&) = delete;

    // On the GUI thread while its QApplication exists: from Start, wakes reach it, also those
    // that came before.
    void Start();
    void Stop();

    // Any thread; returns at once.
    void Wake();
    // The GUI thread.
    void WakeAfter(unsigned milliseconds);

private:
    void Woken();

    const int m_wakeFd;

    // GUI thread only.
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QTimer> m_timer;
};

}  // namespace qtbackend
