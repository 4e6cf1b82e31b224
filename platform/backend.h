// What the window layer asks of a window-system backend, and what a backend calls back. The
// executable links the Qt backend (platform/qt/), the unit tests the headless one
// (platform/headless/); each defines Backend().
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/types.h"
#include "platform/window.h"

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

enum class ControlKind { PushButton, Text, Icon };

// One control of a dialog, laid out in the dialog's client pixels.
struct ControlLayout {
    HWND hWnd = nullptr;
    int id = 0;
    ControlKind kind = ControlKind::Text;
    std::string text;                 // UTF-8, as in the template
    RECT rect{};                      // client coordinates of the dialog
    DWORD style = 0;                  // WS_VISIBLE, WS_DISABLED, WS_BORDER, WS_TABSTOP, SS_*, BS_*
    const IconImage* icon = nullptr;  // for ControlKind::Icon
};

// A dialog as the backend shows it. The client area is the layer's pixel buffer, which outlives
// the native window; controls are listed in template order, which is the tab order.
struct DialogLayout {
    HWND hWnd = nullptr;
    HWND hWndOwner = nullptr;  // centred over it; nullptr: centred on the screen
    bool modal = false;        // takes the input of every other window while it is shown
    std::string caption;
    const DialogTemplate* dialogTemplate = nullptr;  // for the font
    SIZE client{};
    std::uint32_t* clientPixels = nullptr;  // 0xFFRRGGBB, client.cx pixels a row
    std::vector<ControlLayout> controls;
};

class WindowBackend {
public:
    virtual ~WindowBackend() = default;

    // --- Any thread ---

    // With the handle registry locked (so hWnd exists): ask for a repaint of the window's client
    // area (all of it when pRect is null). Must return at once; the backend later calls
    // DeliverRepaint on the window's thread, once for all requests that arrived meanwhile.
    virtual void PostRepaint(HWND hWnd, const RECT* pRect, bool bErase) = 0;

    // Show the box, completing the request when the player answers. The caller then waits for
    // the request; the backend must not block a thread other than its GUI thread. On the GUI
    // thread the box runs its own modal loop before this returns.
    virtual void ShowMessageBox(const std::shared_ptr<MessageBoxRequest>& request) = 0;

    // The window is gone from the handle registry; pending boxes it owned are already complete.
    // Boxes it owned that are on screen must close.
    virtual void WindowDestroyed(HWND hWnd) = 0;

    // --- The GUI thread ---

    // Creates the application; false (after saying why on stderr) when there is no display.
    virtual bool InitApplication(int& argc, char** argv) = 0;
    // Runs the application's event loop until its last window is gone.
    virtual int RunApplication() = 0;
    // Ends the application before the process's static objects go.
    virtual void ExitApplication() = 0;

    // Base units of the template's font in pixels: the average character width and height.
    virtual SIZE DialogBaseUnits(const DialogTemplate& dialogTemplate) = 0;
    virtual COLORREF FaceColor() = 0;

    // Creates the dialog hidden, with its controls; DestroyDialog takes all of them away.
    virtual void CreateDialog(const DialogLayout& layout) = 0;
    virtual void DestroyDialog(HWND hWnd) = 0;

    // hWnd names a dialog or one of its controls. A dialog is centred when it is first shown.
    virtual void ShowWindow(HWND hWnd, bool bShow) = 0;
    virtual void EnableWindow(HWND hWnd, bool bEnable) = 0;
    virtual void SetWindowText(HWND hWnd, const std::string& text) = 0;
    virtual void SetFocus(HWND hWnd) = 0;
    // The window with the keyboard focus, or nullptr.
    virtual HWND GetFocus() = 0;

    // Screen coordinates of a dialog: its frame, and the top-left corner of its client area.
    virtual RECT WindowRect(HWND hWnd) = 0;
    virtual POINT ClientOrigin(HWND hWnd) = 0;
    virtual bool IsIconic(HWND hWnd) = 0;
    virtual void SetIcon(HWND hWnd, HICON hIcon, bool bBig) = 0;

    // WM_TIMER with the id every `elapse` ms; setting an id again restarts it.
    virtual void SetTimer(HWND hWnd, UINT_PTR id, UINT elapse) = 0;
    virtual void KillTimer(HWND hWnd, UINT_PTR id) = 0;

    // The client pixels changed in rc: put them on screen.
    virtual void PresentClient(HWND hWnd, const RECT& rc) = 0;

    // Runs events until EndModalLoop for the dialog (or until the backend can run no longer).
    virtual void RunModalLoop(HWND hWnd) = 0;
    virtual void EndModalLoop(HWND hWnd) = 0;

    // Shows the menu at a screen point and returns at once; the chosen item's id reaches the
    // window later as WM_SYSCOMMAND.
    virtual void TrackSystemMenu(HWND hWnd, const std::vector<MenuItem>& items, POINT ptScreen) = 0;
};

WindowBackend& Backend();

// Calls from a backend into the window layer, on the GUI thread. Both do nothing for a handle
// that is gone.
LRESULT DeliverMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Erases (with the face colour) if asked, sends WM_PAINT, then presents the client area.
void DeliverRepaint(HWND hWnd, const RECT& rcDirty, bool bErase);

}  // namespace platform
