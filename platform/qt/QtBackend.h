// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The product's window-system backend over Qt 6 Widgets: the object behind platform::Backend(),
// which owns the QApplication and finds each window's widget by its handle. Its pieces, one to a
// file: the dialog widget, its controls, the client buffer, the modal loop, the GUI thread's
// wake-up, the system menu, message boxes, icons and the dialog font. Declared here is what tests
// need to reach it.
#pragma once

#include <cstddef>

#include <QWidget>

#include "platform/types.h"

namespace qtbackend {

// Creates the QApplication once, on the calling thread, which becomes the GUI thread.
void EnsureApplication();

// Ends the QApplication made by EnsureApplication, before the process's static objects go.
void DestroyApplication();

// The widget of a dialog or control, or nullptr once it is gone.
QWidget* WidgetOf(HWND hWnd);

// How many message boxes from other threads wait for the GUI thread to show them.
std::size_t PendingMessageBoxes();

}  // namespace qtbackend
