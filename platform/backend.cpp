// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/backend.h"

#include "platform/sync.h"

namespace platform {

// Lets a thread wait for a message box's answer from another, and turns a dialog font's
// measurements into base units.
void MessageBoxRequest::Complete(int result) {
    {
        std::lock_guard lock(m_mutex);
        if (m_bComplete) {
            return;
        }
        m_bComplete = true;
        m_nResult = result;
    }
    m_done.notify_all();
}

bool MessageBoxRequest::IsComplete() const {
    std::lock_guard lock(m_mutex);
    return m_bComplete;
}

SIZE BaseUnits(const DialogFontMetrics& metrics) {
    // An advance of 364 gives 364 / 26 = 14, then (14 + 1) / 2 = 7.
    return SIZE{(metrics.alphabetAdvance / 26 + 1) / 2, metrics.height};
}

SIZE WindowBackend::DialogBaseUnits(const DialogTemplate& dialogTemplate) {
    return BaseUnits(MeasureDialogFont(dialogTemplate));
}

int MessageBoxRequest::Wait() {
    std::unique_lock lock(m_mutex);
    // Tests the flag, not the result, because 0 is also a valid result.
    WaitUntil(m_done, lock, [this] { return m_bComplete; });
    return m_nResult;
}

}  // namespace platform
