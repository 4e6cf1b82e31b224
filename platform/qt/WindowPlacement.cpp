#include "platform/qt/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace qtbackend {

namespace {

QMargins FrameOf(const QWidget& window) {
    QRect frame = window.frameGeometry();
    QRect client = window.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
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
    const QWidget* owner = m_window.parentWidget();
    QRect area = owner != nullptr ? owner->frameGeometry() : m_window.screen()->availableGeometry();
    QSize size = m_window.size().grownBy(frame);
    // A top-level window's position is its frame's.
    QPoint origin = area.topLeft() +
                    QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
    if (m_window.pos() != origin) {
        m_window.move(origin);
    }
}

QMargins WindowPlacement::GuessedFrame() const {
    const QWidget* owner = m_window.parentWidget();
    return owner != nullptr ? FrameOf(*owner) : QMargins();
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window && event->type() == QEvent::Show && !m_bShown) {
        // Created, not mapped yet: the window manager has not framed it.
        m_bShown = true;
        m_window.windowHandle()->installEventFilter(this);
        Centre(GuessedFrame());
    } else if (watched == &m_window && event->type() == QEvent::Resize && m_bShown) {
        // A message box takes its size as it is shown.
        Centre(GuessedFrame());
    } else if (watched == m_window.windowHandle() && event->type() == QEvent::Expose &&
               m_window.windowHandle()->isExposed()) {
        // Mapped, and framed by the window manager if there is one.
        Centre(FrameOf(m_window));
        deleteLater();
    }
    return false;
}

}  // namespace qtbackend
