// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The product's window-system backend over Qt 6 Widgets: the object behind platform::Backend(),
// which owns the QApplication and finds each window's widget by its handle. Its pieces, one to a
// file: the dialog widget, its controls, the client buffer, the modal loop, the GUI thread's
// wake-up, the system menu, message boxes, icons and the dialog font. Declared here is what tests
// need to reach it.
#pragma once

#include <QWidget>

#include "platform/types.h"

namespace qtbackend {

// The widget of a dialog or control, or nullptr once it is gone.
QWidget* WidgetOf(HWND hWnd);

}  // namespace qtbackend
