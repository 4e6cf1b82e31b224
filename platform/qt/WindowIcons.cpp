#include "platform/qt/WindowIcons.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include "platform/gdi.h"

namespace qtbackend {

QImage IconToImage(const platform::IconImage& icon) {
    return QImage(reinterpret_cast<const uchar*>(icon.pixels.data()), icon.width, icon.height,
                  static_cast<qsizetype>(icon.width) * 4, QImage::Format_ARGB32)
        .copy();
}

void WindowIcons::Set(QWidget& widget, HWND hWnd, HICON hIcon, bool bBig) {
    QImage& slot = bBig ? m_big[hWnd] : m_small[hWnd];
    const platform::IconImage* image = platform::IconImageFromHandle(hIcon);
    slot = image != nullptr ? IconToImage(*image) : QImage();
    QIcon icon;
    for (const QImage* each : {&m_big[hWnd], &m_small[hWnd]}) {
        if (!each->isNull()) {
            icon.addPixmap(QPixmap::fromImage(*each));
        }
    }
    widget.setWindowIcon(icon);
}

}  // namespace qtbackend
