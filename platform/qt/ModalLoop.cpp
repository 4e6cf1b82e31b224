// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/ModalLoop.h"

#include <QEventLoop>

namespace qtbackend {

// Holds the caller in a nested Qt event loop until End; the ended flag is never reset, so later
// runs return at once.
void ModalLoop::Run() {
    QEventLoop loop;
    m_loop = &loop;
    if (!m_bEnded) {
        loop.exec(QEventLoop::DialogExec);
    }
    m_loop = nullptr;
}

void ModalLoop::End() {
    m_bEnded = true;
    if (m_loop != nullptr) {
        m_loop->exit();
    }
}

}  // namespace qtbackend
