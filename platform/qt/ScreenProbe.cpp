// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/ScreenProbe.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/gui_thread.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/WindowInput.h"

namespace qtbackend {

// Puts dialogs on screens of chosen scale and reads back their pixels. The platform and scale
// factors go into environment variables, which Qt reads as the application is constructed, so they
// have to be set before ScreenScaleFactors or other code makes it. The later functions find a
// widget by its handle; those that go through windowHandle() need a widget that already has a
// native window. Both grabs end in PixelsOf, which reads 32-bit images.
void UseOffscreenScreens(const char* configFile, const char* scaleFactors) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + configFile);
    qputenv("QT_SCREEN_SCALE_FACTORS", scaleFactors);
}

std::vector<double> ScreenScaleFactors() {
    // Qt has no screens to list until the application exists.
    platform::EnsureApplication();
    std::vector<double> factors;
    for (const QScreen* screen : QGuiApplication::screens()) {
        factors.push_back(screen->devicePixelRatio());
    }
    return factors;
}

void MoveToScreen(HWND hWnd, std::size_t index) {
    QWidget* widget = WidgetOf(hWnd);
    const QList<QScreen*> screens = QGuiApplication::screens();
    // An unknown window or an index past the last screen leaves everything where it is.
    if (widget == nullptr || index >= static_cast<std::size_t>(screens.size())) {
        return;
    }
    QScreen* screen = screens[static_cast<qsizetype>(index)];
    QWindow* window = widget->windowHandle();
    // Its size stays the same in logical pixels, as a real window system keeps it: the offscreen
    // platform alone would keep the device size.
    const QSize size = window->size();
    window->setScreen(screen);
    // A window of 400 x 300 logical pixels that goes from scale 1 to 1.25 covers 500 x 375 device
    // pixels afterwards.
    window->setGeometry(QRect(screen->availableGeometry().topLeft(), size));
}

double ScaleFactorOf(HWND hWnd) {
    const QWidget* widget = WidgetOf(hWnd);
    return widget != nullptr ? widget->devicePixelRatioF() : 0;
}

void ClickDevicePixel(HWND hWnd, POINT device) {
    if (QWidget* widget = WidgetOf(hWnd)) {
        QWindow& window = *widget->windowHandle();
        // At scale 1.25 the device pixel (50, 25) is the logical point (40, 20); QPointF keeps
        // fractions, so that device x 51 arrives as 40.8.
        ClickLeft(window, QPointF(device.x, device.y) / window.devicePixelRatio());
    }
}

namespace {

DevicePixels PixelsOf(const QImage& image) {
    DevicePixels grabbed{image.width(), image.height(), {}};
    grabbed.pixels.reserve(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        // The cast holds for 32-bit formats only, so callers hand over Format_RGB32.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Format_RGB32 keeps 0xFF in the top byte; the mask clears it, so 0xFF102030 is stored
            // as 0x00102030.
            grabbed.pixels.push_back(row[x] & 0xFFFFFFu);
        }
    }
    return grabbed;
}

}  // namespace

DevicePixels GrabDevicePixels(HWND hWnd) {
    QWidget* widget = WidgetOf(hWnd);
    if (widget == nullptr) {
        return {};
    }
    // Drawn as the window's backing store is, at the window's scale.
    const qreal scale = widget->windowHandle()->devicePixelRatio();
    // Rounded to whole pixels: 101 x 50 at scale 1.25 makes an image of 126 x 63.
    QImage image(QSizeF(widget->size() * scale).toSize(), QImage::Format_RGB32);
    // Has to come before render: with the ratio set, painting is in logical coordinates and fills
    // the image. Without it the widget would be drawn at scale 1 in the top left part.
    image.setDevicePixelRatio(scale);
    widget->render(&image);
    return PixelsOf(image);
}

std::vector<StaticPicture> GrabStaticTexts(HWND hDialog, int moreHeight) {
    std::vector<StaticPicture> pictures;
    QWidget* dialog = WidgetOf(hDialog);
    if (dialog == nullptr) {
        return pictures;
    }
    for (QLabel* label : dialog->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // isHidden tells of the label itself, so labels count even while their dialog is not
        // shown.
        if (label->isHidden() || label->text().isEmpty()) {
            continue;
        }
        StaticPicture picture;
        picture.text = label->text().toStdString();
        picture.shown = PixelsOf(label->grab().toImage().convertToFormat(QImage::Format_RGB32));
        const QSize size = label->size();
        // moreHeight is in logical pixels but the grabs are in device pixels: 10 more at scale 1.5
        // add 15 rows. The old size is put back after the second grab.
        label->resize(size.width(), size.height() + moreHeight);
        picture.roomy = PixelsOf(label->grab().toImage().convertToFormat(QImage::Format_RGB32));
        label->resize(size);
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

}  // namespace qtbackend
