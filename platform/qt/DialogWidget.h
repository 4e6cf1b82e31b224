// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The dialog widget: a top-level window whose client area shows the layer's pixel buffer, with
// the native controls on top. Its input (mouse, the dialog manager's keys, the close box, timers)
// becomes window messages to the layer.
#pragma once

#include <map>

#include <QWidget>

#include "platform/backend.h"
#include "platform/qt/ClientBuffer.h"
#include "platform/qt/ModalLoop.h"

class QKeyEvent;

namespace qtbackend {

class DialogWidget : public QWidget {
public:
    DialogWidget(const platform::DialogLayout& layout, QWidget* owner);

    HWND Handle() const { return m_hWnd; }
    ModalLoop& Loop() { return m_loop; }
    ClientBuffer& Client() { return m_client; }

    // The window is gone from the layer: no more messages, no more pixels, no loop.
    void Detach();

    void SetTimer(UINT_PTR id, UINT elapse);
    void KillTimer(UINT_PTR id);

    // Shows and activates the dialog; the first time, centred over its owner, else in the work
    // area (WindowPlacement).
    void Show();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override { Mouse(event, true); }
    void mouseReleaseEvent(QMouseEvent* event) override { Mouse(event, false); }
    void keyPressEvent(QKeyEvent* event) override;
    // The controls see the system keys only after the dialog: a focused button would take
    // Alt+Space for its own Space.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // The system keys of the original platform; true when the key was one of them.
    bool HandleKey(QKeyEvent* event);
    void Mouse(QMouseEvent* event, bool press);

    HWND m_hWnd;
    ClientBuffer m_client;
    std::map<int, UINT_PTR> m_timers;  // Qt's timer id → the window's
    ModalLoop m_loop;
};

}  // namespace qtbackend
