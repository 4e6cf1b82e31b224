#include "platform/qt/ClientBuffer.h"

#include <QPainter>
#include <QWidget>

namespace qtbackend {

ClientBuffer::ClientBuffer(std::uint32_t* pixels, SIZE size)
    : m_image(reinterpret_cast<uchar*>(pixels), size.cx, size.cy,
              static_cast<qsizetype>(size.cx) * 4, QImage::Format_RGB32) {}

void ClientBuffer::Paint(QWidget& widget, const QRect& area) const {
    if (m_image.isNull()) {
        return;
    }
    // No smoothing: on a scaled screen the client pixels grow as blocks.
    QPainter painter(&widget);
    painter.drawImage(area, m_image, area);
}

void PresentClient(QWidget& widget, const RECT& rc) {
    widget.update(QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top));
}

}  // namespace qtbackend
