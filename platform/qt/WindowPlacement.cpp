// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/placement.h"

namespace qtbackend {

namespace {

// The window manager's frame as it says it (_NET_FRAME_EXTENTS on X11). Not the difference of the
// frame and client rectangles: the client's may not have caught up yet with the framing.
QMargins FrameOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

platform::ScreenRect ToScreen(const QRect& rc) {
    return platform::ScreenRect{rc.left(), rc.top(), rc.left() + rc.width(),
                                rc.top() + rc.height()};
}

}  // namespace

void WindowPlacement::CentreWhenShown(QWidget& window) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    window.installEventFilter(new WindowPlacement(window));
}

WindowPlacement::WindowPlacement(QWidget& window) : QObject(&window), m_window(window) {}

void WindowPlacement::Centre(const QMargins& frame) {
    // Where the layer puts it (platform/placement.h), inside the work area of the owner's screen.
    const QWidget* owner = m_window.parentWidget();
    const QScreen* screen = owner != nullptr ? owner->screen() : m_window.screen();
    const platform::ScreenRect ownerFrame =
        owner != nullptr ? ToScreen(owner->frameGeometry()) : platform::ScreenRect{};
    const QSize size = m_window.size().grownBy(frame);
    const platform::ScreenPoint at = platform::CentredFrame(
        size.width(), size.height(), owner != nullptr ? &ownerFrame : nullptr,
        ToScreen(screen->availableGeometry()));
    // The client area's position, through the window, not the widget: the widget's idea of its
    // frame may be late, and a position that counts the frame is the window manager's to read.
    m_window.windowHandle()->setPosition(QPoint(at.x + frame.left(), at.y + frame.top()));
}

QMargins WindowPlacement::GuessedFrame() const {
    const QWidget* owner = m_window.parentWidget();
    return owner != nullptr ? FrameOf(*owner) : QMargins();
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    const bool onWidget = watched == &m_window;
    if (m_step == Step::Unshown && onWidget && event->type() == QEvent::Show) {
        // Created, not mapped yet: the window manager has not framed it.
        m_step = Step::Shown;
        m_window.windowHandle()->installEventFilter(this);
        Centre(GuessedFrame());
    } else if (m_step == Step::Shown && onWidget && event->type() == QEvent::Resize) {
        // A message box takes its size as it is shown.
        Centre(GuessedFrame());
    } else if (m_step == Step::Shown && !onWidget && event->type() == QEvent::Expose &&
               m_window.windowHandle()->isExposed()) {
        // Mapped, and framed by the window manager if there is one.
        m_step = Step::Placed;
        Centre(FrameOf(m_window));
    } else if (m_step == Step::Placed && onWidget && event->type() == QEvent::Resize) {
        // The window system may report a size the window had before it laid itself out, and the
        // right one after the window was exposed: centred for each.
        Centre(FrameOf(m_window));
    }
    return false;
}

}  // namespace qtbackend
