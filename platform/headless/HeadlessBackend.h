// The backend for unit tests: windows without a screen. It counts the repaint requests that reach
// each window and hands every message box to the test, which reads and answers it.
#pragma once

#include <chrono>
#include <memory>

#include "platform/backend.h"
#include "platform/window.h"

namespace headless {

// How many repaint requests have reached the window since it was registered.
int RepaintRequests(HWND hWnd);

// How many message boxes have been shown in this process.
int MessageBoxesShown();

// The oldest box that no test has taken yet, waiting up to `timeout` for one; nullptr if none.
// The test answers it with Complete().
std::shared_ptr<platform::MessageBoxRequest> TakeMessageBox(std::chrono::milliseconds timeout);

// A window with a handle and nothing else; Destroy() makes its handle go away.
class TestWindow : public CWnd {
public:
    TestWindow() { platform::RegisterWindow(this); }
    void Destroy() { platform::UnregisterWindow(this); }
};

}  // namespace headless
