// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The backend for unit tests: windows without a screen. The test's thread stands in for the GUI
// thread: it delivers the repaints that wait in the layer's queue when it asks, and takes every
// message box, which it reads and answers. Dialogs exist as state only; a test drives a modal
// dialog through the modal driver.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/window.h"
#include "platform/window_registry.h"

namespace headless {

// How many repaint requests wait for the window in the layer's queue: those since the last
// ProcessRepaints.
int RepaintRequests(HWND hWnd);

// The bounds of what the window put on screen during the last ProcessRepaints (empty if nothing).
RECT Presented(HWND hWnd);

// Delivers the repaints that wait (one WM_PAINT per window) on the calling thread.
void ProcessRepaints();

// How many message boxes have been shown in this process.
int MessageBoxesShown();

// The oldest box that no test has taken yet, waiting up to `timeout` for one; nullptr if none.
// The test answers it with Complete().
std::shared_ptr<platform::MessageBoxRequest> TakeMessageBox(std::chrono::milliseconds timeout);

// What a modal loop runs in place of events: the driver is called with the dialog once; if the
// dialog has not ended when it returns, it gets Escape. Without a driver, Escape at once.
void SetModalDriver(std::function<void(HWND)> driver);

// The next `count` dialogs cannot be made, as when the window system refuses their windows.
void FailDialogCreation(int count);

// The period of the window's timer `id`, or 0 when it has none.
UINT TimerPeriod(HWND hWnd, UINT_PTR id);

// Whether the dialog or control is shown / enabled on the (imaginary) screen.
bool IsShown(HWND hWnd);
bool IsEnabled(HWND hWnd);

// The push button of the dialog that looks like the default button, or nullptr.
HWND ShownDefaultButton(HWND hDialog);

// The items of the last menu shown for the window.
std::vector<platform::MenuItem> LastMenu(HWND hWnd);

// A window with a handle and nothing else; Destroy() makes its handle go away.
class TestWindow : public CWnd {
public:
    TestWindow() { m_hWnd = platform::RegisterWindow(this); }
    void Destroy() { platform::UnregisterWindow(m_hWnd.exchange(nullptr)); }
};

}  // namespace headless
