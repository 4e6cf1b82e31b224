// Window icons: the images of the resources as Qt's, and each dialog's big and small icon, which
// together make the icon that the window system shows.
#pragma once

#include <unordered_map>

#include <QImage>

#include "platform/resources.h"
#include "platform/types.h"

class QWidget;

namespace qtbackend {

QImage IconToImage(const platform::IconImage& icon);

class WindowIcons {
public:
    // Gives the widget of hWnd its big or small icon (none for a null hIcon), keeping the other.
    void Set(QWidget& widget, HWND hWnd, HICON hIcon, bool bBig);

private:
    std::unordered_map<HWND, QImage> m_big;
    std::unordered_map<HWND, QImage> m_small;
};

}  // namespace qtbackend
