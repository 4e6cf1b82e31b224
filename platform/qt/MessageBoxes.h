// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Message boxes on screen: a request becomes a QMessageBox modal to its owner's dialog (a transient
// dialog of it, with no task-bar entry of its own), whose answer completes the request. A box asked
// for on the GUI thread runs its own modal loop; one that a worker waits for is opened without
// blocking the GUI thread. Boxes close with their owner. GUI thread only.
#pragma once

#include <memory>
#include <vector>

#include <QPointer>

#include "platform/types.h"

class QMessageBox;
class QWidget;

namespace platform {
class MessageBoxRequest;
}

namespace qtbackend {

class MessageBoxes {
public:
    // Shows the box and returns once the player has answered it (or its owner has gone).
    void Run(const std::shared_ptr<platform::MessageBoxRequest>& request, QWidget* owner);
    // Opens the box and returns at once; the answer completes the request later.
    void Open(const std::shared_ptr<platform::MessageBoxRequest>& request, QWidget* owner);
    // The owner window is gone: its boxes on screen close, answered 0.
    void CloseOwnedBy(HWND hWnd);
    // The application ends: every box on screen closes, answered 0, those without an owner too,
    // so that no thread waits for an answer that would never come.
    void CloseAll();

private:
    // A message box on screen, until it is answered or its owner goes.
    struct OpenBox {
        HWND owner;
        QPointer<QMessageBox> box;
    };

    QMessageBox* Make(const platform::MessageBoxRequest& request, QWidget* owner);
    void Forget(QMessageBox* box);
    // Closes the open boxes of `owner`, or all of them when `all`.
    void Close(HWND owner, bool all);

    std::vector<OpenBox> m_open;
};

}  // namespace qtbackend
