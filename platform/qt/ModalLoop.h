// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// A dialog's modal loop: Qt's events run until the loop is ended. An end that comes before the
// loop runs (the dialog ended while it was being initialised, or was destroyed) makes Run return
// at once.
#pragma once

class QEventLoop;

namespace qtbackend {

class ModalLoop {
public:
    void Run();
    void End();

private:
    QEventLoop* m_loop = nullptr;
    bool m_bEnded = false;
};

}  // namespace qtbackend
