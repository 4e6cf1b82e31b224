// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/WindowIcons.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/gdi.h"

namespace qtbackend {

namespace {

// Adds the icon's image, or every image of its group when it comes from one, to those not yet
// in `images`.
void AddImagesOf(HICON hIcon, std::vector<const platform::IconImage*>& images) {
    // Images are compared by address, so a big and a small icon from the same group add its images
    // once.
    auto add = [&images](const platform::IconImage* image) {
        if (image != nullptr && std::find(images.begin(), images.end(), image) == images.end()) {
            images.push_back(image);
        }
    };
    const platform::IconImage* image = platform::IconImageFromHandle(hIcon);
    const platform::IconResource* group = platform::FindIconGroup(image);
    // An image outside any group stands alone; a null one is left out by `add`.
    if (group == nullptr) {
        add(image);
        return;
    }
    for (const platform::IconImage& each : group->images) {
        add(&each);
    }
}

}  // namespace

QImage IconToImage(const platform::IconImage& icon) {
    // This QImage only wraps the icon's pixels, at four bytes each (a row of 16 takes 64); copy()
    // gives the result memory of its own, independent of the icon's.
    return QImage(reinterpret_cast<const uchar*>(icon.pixels.data()), icon.width, icon.height,
                  static_cast<qsizetype>(icon.width) * 4, QImage::Format_ARGB32)
        .copy();
}

void WindowIcons::Set(QWidget& widget, HWND hWnd, HICON hIcon, bool bBig) {
    (bBig ? m_big : m_small)[hWnd] = hIcon;
    std::vector<const platform::IconImage*> images;
    // Looking up a size that was never set enters a null handle for it. The icon is built anew
    // from both handles, so setting one size keeps the other.
    AddImagesOf(m_big[hWnd], images);
    AddImagesOf(m_small[hWnd], images);
    QIcon icon;
    for (const platform::IconImage* image : images) {
        icon.addPixmap(QPixmap::fromImage(IconToImage(*image)));
    }
    // With no images the QIcon is null, which takes away the widget's own icon.
    widget.setWindowIcon(icon);
}

}  // namespace qtbackend
