// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/gui_queue.h"

namespace platform {

bool GuiQueue::PostRepaint(HWND hWnd, const RECT* pRect, bool bErase) {
    RECT rc = pRect != nullptr ? *pRect : RECT{0, 0, 0x7FFF, 0x7FFF};
    std::lock_guard lock(m_mutex);
    auto [it, inserted] = m_repaints.try_emplace(hWnd, Repaint{rc, bErase});
    if (!inserted) {
        UnionRect(&it->second.rect, &it->second.rect, &rc);
        it->second.erase = it->second.erase || bErase;
    }
    return WakeLocked();
}

bool GuiQueue::PostMessageBox(std::shared_ptr<MessageBoxRequest> request) {
    std::lock_guard lock(m_mutex);
    m_boxes.push_back(std::move(request));
    return WakeLocked();
}

void GuiQueue::Forget(HWND hWnd) {
    std::lock_guard lock(m_mutex);
    m_repaints.erase(hWnd);
}

std::size_t GuiQueue::PendingMessageBoxes() {
    std::lock_guard lock(m_mutex);
    return m_boxes.size();
}

GuiQueue::Batch GuiQueue::Take(std::chrono::steady_clock::time_point now) {
    Batch batch;
    {
        std::lock_guard lock(m_mutex);
        batch.boxes.swap(m_boxes);
        if (now >= m_nextFrame) {
            batch.repaints.swap(m_repaints);
            m_bWakePending = !batch.repaints.empty();
        }
    }
    if (!batch.repaints.empty()) {
        m_nextFrame = now + kFrameInterval;
        batch.takeAgainAfter = kFrameInterval;
    } else if (now < m_nextFrame) {
        batch.takeAgainAfter = std::chrono::ceil<std::chrono::milliseconds>(m_nextFrame - now);
    }
    return batch;
}

std::deque<std::shared_ptr<MessageBoxRequest>> GuiQueue::Close() {
    std::lock_guard lock(m_mutex);
    m_bWakePending = false;
    m_repaints.clear();
    std::deque<std::shared_ptr<MessageBoxRequest>> boxes;
    boxes.swap(m_boxes);
    return boxes;
}

bool GuiQueue::WakeLocked() {
    if (m_bWakePending) {
        return false;
    }
    m_bWakePending = true;
    return true;
}

}  // namespace platform
