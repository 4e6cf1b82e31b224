// What the window layer asks of a window-system backend. The executable links the Qt backend
// (platform/qt/), the unit tests the headless one (platform/headless/); each defines Backend().
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "platform/types.h"

namespace platform {

// A message box that some thread waits for. Completed once: by the player's answer, or at once
// with 0 when its owner window is destroyed first.
class MessageBoxRequest {
public:
    MessageBoxRequest(std::string text, std::string caption, UINT type, HWND owner)
        : m_text(std::move(text)), m_caption(std::move(caption)), m_type(type), m_owner(owner) {}

    const std::string& Text() const { return m_text; }
    const std::string& Caption() const { return m_caption; }
    UINT Type() const { return m_type; }
    HWND Owner() const { return m_owner; }

    // The first completion wins; later ones are ignored.
    void Complete(int result);
    bool IsComplete() const;
    int Wait();

private:
    const std::string m_text;
    const std::string m_caption;
    const UINT m_type;
    const HWND m_owner;
    mutable std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_bComplete = false;
    int m_nResult = 0;
};

class WindowBackend {
public:
    virtual ~WindowBackend() = default;

    // Any thread, with the handle registry locked (so hWnd exists): ask for a repaint of the
    // window's client area (all of it when pRect is null). Must return at once.
    virtual void PostRepaint(HWND hWnd, const RECT* pRect, bool bErase) = 0;

    // Any thread: show the box, completing the request when the player answers. The caller then
    // waits for the request; the backend must not block a thread other than its GUI thread.
    virtual void ShowMessageBox(const std::shared_ptr<MessageBoxRequest>& request) = 0;

    // The window is gone from the handle registry; pending boxes it owned are already complete.
    virtual void WindowDestroyed(HWND hWnd) = 0;
};

WindowBackend& Backend();

}  // namespace platform
