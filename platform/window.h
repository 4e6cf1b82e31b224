// Windows as the game sees them: CWnd with its handle, and the operations that any thread may
// call on a handle (IsWindow, InvalidateRect) or without one (AfxMessageBox).
#pragma once

#include <atomic>
#include <string>

#include "platform/types.h"

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONMASK = 0x000000F0;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    HWND GetSafeHwnd() const { return m_hWnd; }

    // Atomic because the worker thread reads it while the window's own thread may destroy it.
    std::atomic<HWND> m_hWnd{nullptr};
};

// Whether the handle names a window that still exists. Safe on any thread.
BOOL IsWindow(HWND hWnd);

// Any thread: asks for a repaint and returns at once; does nothing on a handle that is gone.
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);

// Any thread: shows a modal box owned by the main window and returns the player's answer. The
// box gets an exclamation icon when nType asks for none. Its caption is the application's title.
// If the owner is destroyed before the player answers, the call returns 0 at once.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);

// The application's main window, or nullptr.
CWnd* AfxGetMainWnd();

namespace platform {

// Gives the window a new handle, never used before, and makes it known to the handle registry.
HWND RegisterWindow(CWnd* pWnd);

// The handle is gone: repaint requests on it do nothing from now on, and every pending message
// box owned by it completes at once.
void UnregisterWindow(CWnd* pWnd);

// The window object behind a handle, or nullptr. Only meaningful on the thread that owns it.
CWnd* FromHandle(HWND hWnd);

// Until the application object exists: sets what AfxGetMainWnd returns.
void SetMainWnd(CWnd* pWnd);

// The executable's file name without its extension.
std::string ExecutableTitle();

}  // namespace platform
