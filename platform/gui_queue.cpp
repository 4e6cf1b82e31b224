// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/gui_queue.h"

namespace platform {

// Collects work from many threads for one taker, all of it under one mutex except the frame clock,
// which only the taker uses. Posts merge into m_repaints or append to m_boxes, and the takes swap
// the whole container out, so the taker works through it unlocked. m_bWakePending joins the two
// sides: the first repaint post sets it and asks for a wake, and later ones stay silent until a
// due take finds no repaint. Close empties both containers and turns posts away; Open lets them in
// again.
bool GuiQueue::PostRepaint(HWND hWnd, const RECT* pRect, bool bErase) {
    RECT rc = pRect != nullptr ? *pRect : RECT{0, 0, 0x7FFF, 0x7FFF};
    std::lock_guard lock(m_mutex);
    if (m_bClosed) {
        return false;
    }
    auto [it, inserted] = m_repaints.try_emplace(hWnd, Repaint{rc, bErase, 1});
    if (!inserted) {
        Repaint& repaint = it->second;
        UnionRect(&repaint.rect, &repaint.rect, &rc);
        repaint.erase = repaint.erase || bErase;
        ++repaint.requests;
    }
    return WakeLocked();
}

bool GuiQueue::PostMessageBox(std::shared_ptr<MessageBoxRequest> request) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_bClosed) {
            m_boxes.push_back(std::move(request));
            return true;
        }
    }
    // Reached only when the request was not moved from, and after the lock is released, so that
    // completing it does not hold up the queue.
    request->Complete(0);
    return false;
}

void GuiQueue::Forget(HWND hWnd) {
    std::lock_guard lock(m_mutex);
    m_repaints.erase(hWnd);
}

int GuiQueue::WaitingRepaintRequests(HWND hWnd) {
    std::lock_guard lock(m_mutex);
    auto it = m_repaints.find(hWnd);
    return it == m_repaints.end() ? 0 : it->second.requests;
}

std::size_t GuiQueue::WaitingMessageBoxes() {
    std::lock_guard lock(m_mutex);
    return m_boxes.size();
}

GuiQueue::Repaints GuiQueue::TakeRepaints(std::chrono::steady_clock::time_point now,
                                          std::chrono::milliseconds frameInterval) {
    const bool bFrameDue = !m_nextFrame || now >= *m_nextFrame;
    Repaints due;
    if (bFrameDue) {
        std::lock_guard lock(m_mutex);
        due.windows.swap(m_repaints);
        // Stays set after a frame although nobody was woken: the taker comes back by itself at
        // takeAgainAfter.
        m_bWakePending = !due.windows.empty();
    }
    if (!due.windows.empty()) {
        m_nextFrame = FrameAfter(now, frameInterval);
    } else if (bFrameDue) {
        m_nextFrame.reset();
        return due;
    }
    // Rounded up: a wake that comes before its frame only costs another one.
    due.takeAgainAfter = std::chrono::ceil<std::chrono::milliseconds>(*m_nextFrame - now);
    return due;
}

std::chrono::steady_clock::time_point GuiQueue::FrameAfter(
    std::chrono::steady_clock::time_point now, std::chrono::milliseconds frameInterval) const {
    if (!m_nextFrame || frameInterval == std::chrono::milliseconds::zero()) {
        return now + frameInterval;
    }
    // Due at 100 ms with an interval of 20 and taken at 145: 45 / 20 gives 2 missed, so the next
    // is due at 100 + 3 * 20 = 160. Taken on time at 100, the next is due at 120.
    const auto missed = (now - *m_nextFrame) / frameInterval;
    return *m_nextFrame + (missed + 1) * frameInterval;
}

std::deque<std::shared_ptr<MessageBoxRequest>> GuiQueue::TakeMessageBoxes() {
    std::lock_guard lock(m_mutex);
    std::deque<std::shared_ptr<MessageBoxRequest>> boxes;
    boxes.swap(m_boxes);
    return boxes;
}

void GuiQueue::Close() {
    std::deque<std::shared_ptr<MessageBoxRequest>> boxes;
    {
        std::lock_guard lock(m_mutex);
        m_bClosed = true;
        m_bWakePending = false;
        m_repaints.clear();
        boxes.swap(m_boxes);
    }
    // Nobody is left to show them.
    for (const auto& request : boxes) {
        request->Complete(0);
    }
}

bool GuiQueue::Open() {
    std::lock_guard lock(m_mutex);
    m_bClosed = false;
    // Boxes alone leave the flag clear, so the first repaint after them still asks for its own
    // wake.
    m_bWakePending = !m_repaints.empty();
    return m_bWakePending || !m_boxes.empty();
}

bool GuiQueue::WakeLocked() {
    if (m_bWakePending) {
        return false;
    }
    m_bWakePending = true;
    return true;
}

}  // namespace platform
