#include "platform/qt/GuiWakeup.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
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
    RECT rc = pRect != nullptr ? *pRect : RECT{0, 0, 0x7FFF, 0x7FFF};
    std::lock_guard lock(m_mutex);
    auto [it, inserted] = m_repaints.try_emplace(hWnd, Repaint{rc, bErase});
    if (!inserted) {
        RECT& u = it->second.rect;
        u = RECT{std::min(u.left, rc.left), std::min(u.top, rc.top), std::max(u.right, rc.right),
                 std::max(u.bottom, rc.bottom)};
        it->second.erase = it->second.erase || bErase;
    }
    WakeLocked();
}

void GuiWakeup::PostMessageBox(const std::shared_ptr<platform::MessageBoxRequest>& request) {
    std::lock_guard lock(m_mutex);
    m_boxes.push_back(request);
    WakeLocked();
}

void GuiWakeup::ForgetWindow(HWND hWnd) {
    std::lock_guard lock(m_mutex);
    m_repaints.erase(hWnd);
}

std::size_t GuiWakeup::PendingMessageBoxes() {
    std::lock_guard lock(m_mutex);
    return m_boxes.size();
}

void GuiWakeup::WakeLocked() {
    if (m_bWakePending) {
        return;
    }
    m_bWakePending = true;
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

void GuiWakeup::Drain() {
    std::uint64_t count = 0;
    [[maybe_unused]] ssize_t got = ::read(m_wakeFd, &count, sizeof count);
    // Repaints come at most once a frame, fifty frames a second: a game asks for one every
    // 10 ms, and painting each would cost twice the time for motion the eye hardly tells. After
    // a frame the wake stays pending and the frame timer takes its place, so that the requests
    // of a running game only add to the next frame and never wake this thread on their own; a
    // frame with nothing to paint opens the wake again.
    auto now = std::chrono::steady_clock::now();
    std::map<HWND, Repaint> repaints;
    std::deque<std::shared_ptr<platform::MessageBoxRequest>> boxes;
    {
        std::lock_guard lock(m_mutex);
        boxes.swap(m_boxes);
        if (now >= m_nextFrame) {
            repaints.swap(m_repaints);
            m_bWakePending = !repaints.empty();
        }
    }
    if (!repaints.empty()) {
        m_nextFrame = now + kFrameInterval;
        m_frameTimer->start(kFrameInterval);
    } else if (now < m_nextFrame && !m_frameTimer->isActive()) {
        m_frameTimer->start(std::chrono::ceil<std::chrono::milliseconds>(m_nextFrame - now));
    }
    for (const auto& [hWnd, repaint] : repaints) {
        m_repaint(hWnd, repaint.rect, repaint.erase);
    }
    for (const auto& request : boxes) {
        // A box whose owner went meanwhile was completed already and is never shown.
        if (!request->IsComplete()) {
            m_openBox(request);
        }
    }
}

}  // namespace qtbackend
