// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/GuiWakeup.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "platform/gui_thread.h"

namespace qtbackend {

// Gets the GUI thread to take its queued work, at once or after a delay. Wake adds to an eventfd's
// counter, the notifier sees the descriptor become readable, and Woken empties it and delivers the
// queued repaints and message boxes; WakeAfter reaches Woken through a one-shot timer. Open has to
// succeed before Start, which hands the descriptor to the notifier.
GuiWakeup::GuiWakeup() = default;

GuiWakeup::~GuiWakeup() {
    Stop();
}

bool GuiWakeup::Open(std::string* reason) {
    std::lock_guard lock(m_fdMutex);
    if (m_wakeFd >= 0) {
        return true;
    }
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wakeFd < 0) {
        *reason = std::generic_category().message(errno);
        return false;
    }
    return true;
}

void GuiWakeup::Start() {
    m_notifier = std::make_unique<QSocketNotifier>(m_wakeFd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { Woken(); });
    m_timer = std::make_unique<QTimer>();
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { Woken(); });
}

void GuiWakeup::Stop() {
    // The notifier goes before the descriptor it watches is closed.
    m_notifier.reset();
    m_timer.reset();
    std::lock_guard lock(m_fdMutex);
    if (m_wakeFd >= 0) {
        ::close(m_wakeFd);
        m_wakeFd = -1;
    }
}

void GuiWakeup::Wake() {
    std::lock_guard lock(m_fdMutex);
    if (m_wakeFd >= 0) {
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t written = ::write(m_wakeFd, &one, sizeof one);
    }
}

void GuiWakeup::WakeAfter(unsigned milliseconds) {
    if (m_timer != nullptr) {
        m_timer->start(static_cast<int>(milliseconds));
    }
}

void GuiWakeup::Woken() {
    std::uint64_t count = 0;
    // One read takes the whole count, so several wakes may end in one call; left unread, the
    // descriptor would keep the notifier firing.
    [[maybe_unused]] ssize_t got = ::read(m_wakeFd, &count, sizeof count);
    platform::DeliverQueuedRepaints();
    platform::OpenQueuedMessageBoxes();
}

}  // namespace qtbackend
