// Presenting the client buffer: the layer's client pixels as the dialog widget shows them. The
// pixels stay the layer's; presenting a part asks Qt to paint it again, and the widget's paint
// draws it from the buffer.
#pragma once

#include <cstdint>

#include <QImage>

#include "platform/types.h"

class QRect;
class QWidget;

namespace qtbackend {

class ClientBuffer {
public:
    ClientBuffer(std::uint32_t* pixels, SIZE size);

    // The layer frees the pixels after the window: from then on there is nothing to show.
    void Detach() { m_image = QImage(); }

    // Draws the part of the buffer under `area` onto the widget.
    void Paint(QWidget& widget, const QRect& area) const;

private:
    QImage m_image;
};

// The client pixels of the widget changed in rc: Qt paints them at its next paint.
void PresentClient(QWidget& widget, const RECT& rc);

}  // namespace qtbackend
