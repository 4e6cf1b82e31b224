// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/ClientBuffer.h"
#include "platform/paintdc.h"

#include <optional>

#include <QBackingStore>
#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace qtbackend {

namespace {

QRect ToQRect(const RECT& rc) {
    return QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

RECT ToRect(const QRect& r) {
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The client area's pixels inside `device`, where the widget's top left is at `origin`: only
// an image of 0xFFRRGGBB pixels one to one with the client's, else nothing.
std::optional<platform::ClientSurface> Lend(QPaintDevice* device, QPoint origin,
                                            const QSize& client) {
    if (device == nullptr || device->devType() != QInternal::Image) {
        return std::nullopt;
    }
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    const bool pixelsAlike = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                             format == QImage::Format_ARGB32_Premultiplied;
    if (!pixelsAlike || image->devicePixelRatio() != 1.0 ||
        !image->rect().contains(QRect(origin, client))) {
        return std::nullopt;
    }
    const int stride = static_cast<int>(image->bytesPerLine() / 4);
    auto* pixels = reinterpret_cast<std::uint32_t*>(image->bits()) +
                   static_cast<std::ptrdiff_t>(origin.y()) * stride + origin.x();
    return platform::ClientSurface{pixels, stride, RECT{0, 0, client.width(), client.height()}};
}

// The widget's place on the painter's device, when the painter only moves it.
std::optional<QPoint> Origin(const QPainter& painter) {
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != qRound(t.dx()) ||
        t.dy() != qRound(t.dy())) {
        return std::nullopt;
    }
    return QPoint(qRound(t.dx()), qRound(t.dy()));
}

}  // namespace

// Every time the window system shows the window again (mapped, restored, uncovered) it sends an
// expose event, which Qt answers from its backing store alone. Here it asks the layer first.
class ClientBuffer::ExposeWatch : public QObject {
public:
    ExposeWatch(QWidget& widget, ClientBuffer& client) : QObject(&widget), m_client(client) {
        widget.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        QWidget& widget = m_client.m_widget;
        if (watched == &widget && event->type() == QEvent::Show && m_window == nullptr) {
            m_window = widget.windowHandle();
            m_window->installEventFilter(this);
        } else if (watched == m_window && event->type() == QEvent::Expose &&
                   m_window->isExposed()) {
            m_client.Exposed();
        }
        return false;
    }

private:
    ClientBuffer& m_client;
    QWindow* m_window = nullptr;
};

ClientBuffer::ClientBuffer(QWidget& widget, const platform::DialogLayout& layout)
    : m_widget(widget),
      m_hWnd(layout.hWnd),
      m_buffer(reinterpret_cast<uchar*>(layout.clientPixels), layout.client.cx, layout.client.cy,
               static_cast<qsizetype>(layout.client.cx) * 4, QImage::Format_RGB32) {
    new ExposeWatch(widget, *this);  // owned by the widget
}

void ClientBuffer::Detach() {
    m_hWnd = nullptr;
    m_buffer = QImage();
}

void ClientBuffer::Repaint(const RECT& rc, bool erase) {
    if (!erase && PaintNow(rc)) {
        return;
    }
    const QRect area = ToQRect(rc) & m_widget.rect();
    m_asked += area;
    if (erase) {
        m_erase += area;
    }
    m_widget.update(area);
}

void ClientBuffer::Present(const RECT& rc) {
    // Inside a paint event Qt flushes what it painted itself.
    if (m_painting == Painting::Direct) {
        m_presented += ToQRect(rc);
    }
}

bool ClientBuffer::PaintNow(const RECT& rc) {
    QWindow* window = m_widget.windowHandle();
    QBackingStore* store = m_widget.backingStore();
    if (m_hWnd == nullptr || window == nullptr || !window->isExposed() || store == nullptr ||
        store->size() != m_widget.size()) {
        return false;
    }
    const QRect area = ToQRect(rc) & m_widget.rect();
    store->beginPaint(area);
    std::optional<platform::ClientSurface> surface =
        Lend(store->paintDevice(), QPoint(), m_widget.size());
    if (surface) {
        m_painting = Painting::Direct;
        m_presented = QRegion();
        platform::DeliverRepaint(m_hWnd, rc, false, &*surface);
        m_painting = Painting::None;
    }
    store->endPaint();
    if (surface && m_hWnd != nullptr && !m_presented.isEmpty()) {
        store->flush(m_presented, window);
        RepaintControlsOver(m_presented);
    }
    return surface.has_value();
}

void ClientBuffer::Exposed() {
    m_asked = m_widget.rect();
    m_erase = m_widget.rect();
    m_widget.update();
}

void ClientBuffer::Paint(QPaintEvent* event) {
    if (m_hWnd == nullptr) {
        return;
    }
    const QRegion& region = event->region();
    QPainter painter(&m_widget);
    QPaintDevice* device = painter.paintEngine()->paintDevice();
    QBackingStore* store = m_widget.backingStore();
    if (store == nullptr || device != store->paintDevice()) {
        // A picture of the widget (QWidget::grab): what the screen shows, with no paint.
        ShowWhatIsOnScreen(painter, region);
        return;
    }
    const std::optional<QPoint> origin = Origin(painter);
    std::optional<platform::ClientSurface> surface;
    if (origin) {
        surface = Lend(device, *origin, m_widget.size());
    }
    if (!surface) {
        // The layer's buffer keeps what it painted: Qt's own repaints draw from it.
        DeliverEach(region & m_asked, nullptr);
        DrawBuffer(painter, region);
        return;
    }
    // Under a control that Qt draws again only the face shows. Anything else that the layer did
    // not ask for, the window system asks for, with erasing.
    const QRegion underControls = (region - m_asked) & ControlsRegion();
    const QRegion unasked = region - m_asked - underControls;
    m_asked += unasked;
    m_erase += unasked;
    for (const QRect& r : underControls) {
        painter.fillRect(r, m_widget.palette().color(QPalette::Window));
    }
    painter.end();
    DeliverEach(region & m_asked, &*surface);
}

void ClientBuffer::ShowWhatIsOnScreen(QPainter& painter, const QRegion& region) {
    QBackingStore* store = m_widget.backingStore();
    QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
    if (!Lend(device, QPoint(), m_widget.size())) {
        DrawBuffer(painter, region);
        return;
    }
    // The controls draw themselves on top.
    const auto* onScreen = static_cast<const QImage*>(device);
    for (const QRect& r : region - ControlsRegion()) {
        painter.drawImage(r, *onScreen, r);
    }
    for (const QRect& r : region& ControlsRegion()) {
        painter.fillRect(r, m_widget.palette().color(QPalette::Window));
    }
}

void ClientBuffer::DrawBuffer(QPainter& painter, const QRegion& region) {
    if (m_buffer.isNull()) {
        return;
    }
    // No smoothing: on a scaled screen the client pixels grow as blocks.
    for (const QRect& r : region) {
        painter.drawImage(r, m_buffer, r);
    }
}

void ClientBuffer::DeliverEach(const QRegion& asked, const platform::ClientSurface* target) {
    m_painting = Painting::InPaintEvent;
    for (const QRect& r : asked) {
        platform::DeliverRepaint(m_hWnd, ToRect(r), m_erase.intersects(r), target);
        if (m_hWnd == nullptr) {
            break;
        }
    }
    m_painting = Painting::None;
    m_asked -= asked;
    m_erase -= asked;
}

QRegion ClientBuffer::ControlsRegion() const {
    QRegion controls;
    for (const QObject* child : m_widget.children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (control != nullptr && !control->isWindow() && control->isVisible()) {
            controls += control->geometry();
        }
    }
    return controls;
}

void ClientBuffer::RepaintControlsOver(const QRegion& region) {
    for (QObject* child : m_widget.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control != nullptr && !control->isWindow() && control->isVisible() &&
            region.intersects(control->geometry())) {
            control->update();
        }
    }
}

}  // namespace qtbackend
