// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Painting the dialog's client area. The layer's paints draw straight into the window's backing
// store, so that the field reaches Qt without a second copy: a repaint that the layer asks for is
// painted at once and only the rectangles it changed are flushed to the screen; a repaint that the
// window system asks for (the window exposed, restored, uncovered) becomes the layer's WM_PAINT
// inside the widget's paint. Where the backing store cannot be drawn on as client pixels (a scaled
// screen), the paints go to the layer's client buffer, which the widget then draws from.
#pragma once

#include <cstdint>

#include <QImage>
#include <QRegion>

#include "platform/backend.h"

class QPainter;
class QPaintEvent;
class QWidget;

namespace qtbackend {

class ClientBuffer {
public:
    ClientBuffer(QWidget& widget, const platform::DialogLayout& layout);
    ClientBuffer(const ClientBuffer&) = delete;
    ClientBuffer& operator=(const ClientBuffer&) = delete;

    // The layer freed the window: from then on there is nothing to paint or show.
    void Detach();

    // The layer asks for a repaint of rc (platform::WindowBackend::PostRepaint, delivered).
    void Repaint(const RECT& rc, bool erase);
    // A paint of the layer changed rc (platform::WindowBackend::PresentClient).
    void Present(const RECT& rc);
    // The widget's paint event.
    void Paint(QPaintEvent* event);

private:
    class ExposeWatch;
    enum class Painting { None, Direct, InPaintEvent };

    // Paints rc into the backing store and flushes what changed; false when it cannot now.
    bool PaintNow(const RECT& rc);
    // The window system asks for all of the client area again.
    void Exposed();
    void DeliverEach(const QRegion& asked, const platform::ClientSurface* target);
    void ShowWhatIsOnScreen(QPainter& painter, const QRegion& region);
    void DrawBuffer(QPainter& painter, const QRegion& region);
    // Where the visible controls are; those under changed pixels are drawn again on top.
    QRegion ControlsRegion() const;
    void RepaintControlsOver(const QRegion& region);

    QWidget& m_widget;
    HWND m_hWnd;
    QImage m_buffer;  // the layer's client buffer
    Painting m_painting = Painting::None;
    QRegion m_presented;  // by the direct paint under way
    // Asked for and not painted yet, and the part of it to be erased first.
    QRegion m_asked;
    QRegion m_erase;
};

}  // namespace qtbackend
