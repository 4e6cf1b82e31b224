// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/GuiWakeup.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cstdint>

#include "platform/backend.h"

namespace qtbackend {

GuiWakeup::GuiWakeup(BoxOpener openBox, Repainter repaint)
    : m_openBox(std::move(openBox)), m_repaint(std::move(repaint)) {}

GuiWakeup::~GuiWakeup() {
    if (m_wakeFd >= 0) {
        ::close(m_wakeFd);
    }
}

void GuiWakeup::Start() {
    if (m_wakeFd < 0) {
        m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_wakeFd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { Drain(); });
    m_frameTimer = std::make_unique<QTimer>();
    m_frameTimer->setSingleShot(true);
    m_frameTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_frameTimer.get(), &QTimer::timeout, [this] { Drain(); });
}

void GuiWakeup::Stop() {
    m_notifier.reset();
    m_frameTimer.reset();
}

void GuiWakeup::PostRepaint(HWND hWnd, const RECT* pRect, bool bErase) {
    if (m_queue.PostRepaint(hWnd, pRect, bErase)) {
        Wake();
    }
}

void GuiWakeup::PostMessageBox(const std::shared_ptr<platform::MessageBoxRequest>& request) {
    if (m_queue.PostMessageBox(request)) {
        Wake();
    }
}

void GuiWakeup::ForgetWindow(HWND hWnd) {
    m_queue.Forget(hWnd);
}

std::size_t GuiWakeup::PendingMessageBoxes() {
    return m_queue.PendingMessageBoxes();
}

void GuiWakeup::Wake() {
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

void GuiWakeup::Drain() {
    std::uint64_t count = 0;
    [[maybe_unused]] ssize_t got = ::read(m_wakeFd, &count, sizeof count);
    platform::GuiQueue::Batch batch = m_queue.Take(std::chrono::steady_clock::now());
    if (batch.takeAgainAfter) {
        m_frameTimer->start(*batch.takeAgainAfter);
    }
    for (const auto& [hWnd, repaint] : batch.repaints) {
        m_repaint(hWnd, repaint.rect, repaint.erase);
    }
    for (const auto& request : batch.boxes) {
        // A box whose owner went meanwhile was completed already and is never shown.
        if (!request->IsComplete()) {
            m_openBox(request);
        }
    }
}

}  // namespace qtbackend
