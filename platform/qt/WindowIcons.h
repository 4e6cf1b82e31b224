// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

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
    // The window system gets every image of each icon's group, so that it has the size it draws
    // at in the title bar and the one of the task bar, not one of them scaled.
    void Set(QWidget& widget, HWND hWnd, HICON hIcon, bool bBig);

private:
    std::unordered_map<HWND, HICON> m_big;
    std::unordered_map<HWND, HICON> m_small;
};

}  // namespace qtbackend
