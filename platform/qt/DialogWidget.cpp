// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/DialogWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimerEvent>

#include "platform/messages.h"
#include "platform/qt/TaskbarEntry.h"
#include "platform/qt/WindowPlacement.h"
#include "platform/styles.h"
#include "platform/window.h"

namespace qtbackend {

namespace {

void Deliver(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    platform::DeliverMessage(hWnd, message, wParam, lParam);
}

// An owned dialog is a transient dialog of its owner's window; the title bar has what the style
// asks for, and never a minimise or maximise box.
Qt::WindowFlags WindowFlagsOf(const platform::DialogLayout& layout, bool owned) {
    Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
    if ((layout.style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
    }
    if ((layout.style & WS_SYSMENU) != 0) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    return flags;
}

}  // namespace

DialogWidget::DialogWidget(const platform::DialogLayout& layout, QWidget* owner)
    : QWidget(owner, WindowFlagsOf(layout, owner != nullptr)),
      m_hWnd(layout.hWnd),
      m_client(*this, layout) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QString::fromStdString(layout.caption));
    // The same minimum and maximum size: the window manager offers no resizing.
    setFixedSize(layout.client.cx, layout.client.cy);
    if (layout.modal) {
        setWindowModality(Qt::WindowModal);
    }
    WindowPlacement::CentreWhenShown(*this);
}

void DialogWidget::Detach() {
    m_client.Detach();
    m_hWnd = nullptr;
    for (const auto& [qtId, id] : m_timers) {
        killTimer(qtId);
    }
    m_timers.clear();
    m_loop.End();
}

void DialogWidget::SetTimer(UINT_PTR id, UINT elapse) {
    KillTimer(id);
    m_timers[startTimer(static_cast<int>(elapse))] = id;
}

void DialogWidget::KillTimer(UINT_PTR id) {
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->second == id) {
            killTimer(it->first);
            m_timers.erase(it);
            return;
        }
    }
}

void DialogWidget::Show() {
    if (parentWidget() != nullptr) {
        KeepOffTaskbar(*this);
    }
    show();
    activateWindow();
}

bool DialogWidget::HandleKey(QKeyEvent* event) {
    Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    int key = event->key();
    if (mods == Qt::AltModifier && key == Qt::Key_F4) {
        Deliver(m_hWnd, WM_SYSCOMMAND, SC_CLOSE);
    } else if (mods == Qt::AltModifier && key == Qt::Key_Space) {
        Deliver(m_hWnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    } else if ((mods == Qt::ShiftModifier && key == Qt::Key_F10) ||
               (mods == Qt::NoModifier && key == Qt::Key_Menu)) {
        Deliver(m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(-1, -1));
    } else if (mods == Qt::NoModifier && key == Qt::Key_Escape) {
        Deliver(m_hWnd, WM_KEYDOWN, VK_ESCAPE);
    } else if (mods == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        Deliver(m_hWnd, WM_KEYDOWN, VK_RETURN);
    } else {
        return false;
    }
    return true;
}

void DialogWidget::paintEvent(QPaintEvent* event) {
    m_client.Paint(event);
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event)) {
        QWidget::keyPressEvent(event);
    }
}

bool DialogWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        bool system = (key->modifiers() & Qt::AltModifier) != 0 || key->key() == Qt::Key_Menu ||
                      (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
        if (system && HandleKey(key)) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    // The close box is a system command; the dialog decides whether and how it ends.
    event->ignore();
    Deliver(m_hWnd, WM_SYSCOMMAND, SC_CLOSE);
}

void DialogWidget::timerEvent(QTimerEvent* event) {
    auto it = m_timers.find(event->timerId());
    if (it != m_timers.end()) {
        Deliver(m_hWnd, WM_TIMER, it->second);
    }
}

void DialogWidget::Mouse(QMouseEvent* event, bool press) {
    event->accept();
    // On a scaled screen Qt's position is the device position divided by the scale. Client
    // coordinates truncate it toward zero, as the layer's conversions do; the widget's own
    // position() has been rounded by Qt, the window's (the dialog is its window) has not.
    const QPointF exact = event->scenePosition();
    const QPoint pos(static_cast<int>(exact.x()), static_cast<int>(exact.y()));
    // A click on a disabled button ends there; statics are transparent to the mouse.
    if (QWidget* child = childAt(pos); child != nullptr && child != this) {
        return;
    }
    UINT message = 0;
    if (event->button() == Qt::LeftButton) {
        message = press ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    } else if (event->button() == Qt::RightButton) {
        message = press ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    } else {
        return;
    }
    UINT flags = 0;
    flags |= (event->buttons() & Qt::LeftButton) ? MK_LBUTTON : 0;
    flags |= (event->buttons() & Qt::RightButton) ? MK_RBUTTON : 0;
    flags |= (event->modifiers() & Qt::ShiftModifier) ? MK_SHIFT : 0;
    flags |= (event->modifiers() & Qt::ControlModifier) ? MK_CONTROL : 0;
    Deliver(m_hWnd, message, flags, MAKELPARAM(pos.x(), pos.y()));
}

}  // namespace qtbackend
