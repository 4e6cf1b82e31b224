// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The system menu as a popup: the window manager owns the real one on Linux, so the layer's own
// items (Close, and what the program appends) are shown beside the dialog instead.
#pragma once

#include <vector>

#include "platform/menu.h"
#include "platform/types.h"

class QWidget;

namespace qtbackend {

// Pops the menu up at a screen point over the window's widget and returns at once; the chosen
// item reaches the window as WM_SYSCOMMAND after the menu has closed.
void TrackSystemMenu(QWidget& widget, HWND hWnd, const std::vector<platform::MenuItem>& items,
                     POINT ptScreen);

}  // namespace qtbackend
