#include "platform/qt/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qtbackend {

namespace {

bool CompositorPlacesWindows() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QMargins FrameOf(const QWidget& window) {
    QRect frame = window.frameGeometry();
    QRect client = window.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

// Where the frame's top-left corner goes so that the frame is centred.
QPoint CentredFrameOrigin(const QWidget& window, const QMargins& frame) {
    const QWidget* owner = window.parentWidget();
    QRect area = owner != nullptr ? owner->frameGeometry() : window.screen()->availableGeometry();
    QSize size = window.size().grownBy(frame);
    return area.topLeft() +
           QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

}  // namespace

void WindowPlacement::PlaceBeforeShow(QWidget& window) {
    if (m_step != Step::Unplaced || CompositorPlacesWindows()) {
        return;
    }
    m_step = Step::Placed;
    const QWidget* owner = window.parentWidget();
    // A top-level window's position is its frame's, so only the size of the frame is guessed.
    window.move(CentredFrameOrigin(window, owner != nullptr ? FrameOf(*owner) : QMargins()));
}

void WindowPlacement::Shown() {
    if (m_step == Step::Placed) {
        m_step = Step::AwaitingFrame;
    }
}

void WindowPlacement::Moved(QWidget& window) {
    if (m_step != Step::AwaitingFrame || !window.isVisible()) {
        return;
    }
    m_step = Step::Done;
    QPoint origin = CentredFrameOrigin(window, FrameOf(window));
    if (window.pos() != origin) {
        window.move(origin);
    }
}

}  // namespace qtbackend
