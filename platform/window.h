// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// CWnd: a window as the game sees it, behind its handle. Its default processing of messages
// (DefWindowProc) is in platform/defwndproc.cpp; its focus and enabling (SetFocus, GetFocus,
// EnableWindow), which follow the dialog manager's rules, in window_focus.cpp; the registry of
// handles in window_registry.h.
#pragma once

#include <atomic>
#include <memory>

#include "platform/cpoint.h"
#include "platform/crect.h"
#include "platform/cstring.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/msgmap.h"
#include "platform/styles.h"
#include "platform/types.h"

namespace platform {
struct WindowState;
class WindowAccess;
}  // namespace platform

class CWnd;

// Moves data between a dialog's controls and its members; nothing is bound in this program.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// A window: a top-level dialog or one of its controls. Its messages go through WindowProc: the
// message map first, the default processing (DefWindowProc) for what no entry takes. Everything
// but m_hWnd belongs to the thread that made the window.
class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    HWND GetSafeHwnd() const { return m_hWnd.load(); }
    static CWnd* FromHandle(HWND hWnd);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual BOOL DestroyWindow();

    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    DWORD GetStyle() const;

    // Returns whether the window was disabled before.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    // Returns whether the window was visible before.
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const;
    CWnd* SetFocus();
    static CWnd* GetFocus();

    // Screen coordinates; a top-level window's rectangle includes its frame.
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;

    // WM_TIMER every nElapse ms until KillTimer or the window's end. No callback is supported.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
    BOOL KillTimer(UINT_PTR nIDEvent);

    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void Invalidate(BOOL bErase = TRUE) { InvalidateRect(nullptr, bErase); }

    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    BOOL IsIconic() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;

    // FALSE: the window's own system menu (created with its Close item on first use), or NULL
    // for a window without WS_SYSMENU. TRUE: puts back the standard menu and returns NULL.
    CMenu* GetSystemMenu(BOOL bRevert);

    // Atomic because the worker thread reads it while the window's own thread may destroy it.
    std::atomic<HWND> m_hWnd{nullptr};

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Looks the message up in the message maps; FALSE when no entry takes it.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The default processing of a message that no handler took.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled.
    LRESULT Default();

    virtual void DoDataExchange(CDataExchange* pDX);

    // Handlers that a message map can name; each gives the default processing.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnClose();

    DECLARE_MESSAGE_MAP()

private:
    friend class platform::WindowAccess;

    void ShowSystemMenu(POINT ptScreen);

    // Present while the window exists.
    std::unique_ptr<platform::WindowState> m_pState;
    struct CurrentMessage {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    } m_current;
};

namespace platform {

// A backend's call on the GUI thread: the window system's input as messages to a dialog (its
// handle, never a control's; nothing for a handle that is gone): mouse buttons over the client
// area outside the push buttons as WM_LBUTTONDOWN/UP, WM_RBUTTONDOWN/UP (MK_* flags, client
// coordinates in MAKELPARAM); the close box and Alt+F4 as WM_SYSCOMMAND SC_CLOSE; Alt+Space as
// WM_SYSCOMMAND SC_KEYMENU; Shift+F10 and the Menu key as WM_CONTEXTMENU at (-1, -1); Escape and
// Enter as WM_KEYDOWN VK_ESCAPE, VK_RETURN; timers as WM_TIMER; push buttons as WM_COMMAND. It
// returns the result.
LRESULT DeliverMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform
