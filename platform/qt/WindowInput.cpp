// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/WindowInput.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

namespace qtbackend {

// Sends a left click straight to a window, at a point in its logical coordinates; both events are
// handled before it returns, so the window has to outlive the press.
void ClickLeft(QWindow& window, const QPointF& local) {
    const QPointF global = window.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QGuiApplication::sendEvent(&window, &press);
    // The buttons still held are none by now, unlike in the press.
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QGuiApplication::sendEvent(&window, &release);
}

}  // namespace qtbackend
