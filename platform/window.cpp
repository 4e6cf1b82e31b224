// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/window.h"

#include <memory>

#include "platform/backend.h"
#include "platform/gdi_raster.h"
#include "platform/mainwnd.h"
#include "platform/system_words.h"
#include "platform/window_internal.h"
#include "platform/window_registry.h"

namespace platform {

// Climbs the parent links to the first window without a parent. A window that has no state yet, or
// no longer, counts as its own top level; only a null argument gives null.
CWnd* TopLevelOf(CWnd* pWnd) {
    while (pWnd != nullptr) {
        WindowState* state = WindowAccess::State(*pWnd);
        if (state == nullptr || state->pParent == nullptr) {
            return pWnd;
        }
        pWnd = state->pParent;
    }
    return nullptr;
}

// Takes the handles out of the registry, the controls' first, while the state that lists them
// still exists. Each exchange leaves the member null, so a later pass, such as the one in the
// destructor, finds no old handle to unregister again.
void UnregisterWithControls(CWnd& wnd) {
    if (WindowState* state = WindowAccess::State(wnd)) {
        for (const auto& child : state->children) {
            UnregisterWindow(child->m_hWnd.exchange(nullptr));
        }
    }
    UnregisterWindow(wnd.m_hWnd.exchange(nullptr));
}

// Fills a rectangle in client coordinates, either in the paint target, while one is set, or in the
// window's own pixels, whose rows are client.cx wide. The rectangle is first cut to the target's
// clip: in a 200 by 100 client without a paint target, {190, 90, 220, 120} becomes {190, 90, 200,
// 100}.
void FillClient(WindowState& state, RECT rc, COLORREF color) {
    const bool painting = state.paintTarget.pixels != nullptr;
    const ClientSurface target = painting
                                     ? state.paintTarget
                                     : ClientSurface{state.pixels.data(), state.client.cx,
                                                     RECT{0, 0, state.client.cx, state.client.cy}};
    if (!IntersectRect(&rc, &rc, &target.clip)) {
        return;
    }
    raster::Fill(raster::Surface{target.pixels, state.client.cx, state.client.cy, target.stride},
                 rc, raster::ToPixel(color));
    // Only fills made during painting are recorded, and with the clipped rectangle, so `changed`
    // names no pixels outside the clip.
    if (painting) {
        state.changed.push_back(rc);
    }
}

// A handle that no longer belongs to a window gives 0, so a message that comes after unregistering
// is dropped.
LRESULT DeliverMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = FromHandle(hWnd);
    return pWnd != nullptr ? WindowAccess::Dispatch(*pWnd, message, wParam, lParam) : 0;
}

}  // namespace platform

using platform::WindowAccess;
using platform::WindowState;

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // A control goes with its dialog, which owns it.
    if (m_pState != nullptr && m_pState->pParent == nullptr) {
        // The derived parts are already gone here, so virtual calls made on the way resolve to
        // CWnd's versions. A derived class that must see its own WM_DESTROY handling has to be
        // destroyed by a DestroyWindow call before this.
        CWnd::DestroyWindow();
    }
    // Still needed for a control, which skips the branch above; after DestroyWindow the handle is
    // already null.
    platform::UnregisterWindow(m_hWnd.exchange(nullptr));
    platform::ForgetMainWnd(this);
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    return platform::FromHandle(hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

// Offers the message to the message map first and falls back to DefWindowProc. A handler may send
// further messages to the same window, so the current one is saved and put back; otherwise
// Default(), called after such a nested send, would repeat the inner message.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CurrentMessage saved = m_current;
    m_current = {message, wParam, lParam};
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    m_current = saved;
    return result;
}

// The return value says whether a handler was found, not what it answered; that goes to `pResult`,
// which may be null.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, wParam);
    if (entry == nullptr) {
        return FALSE;
    }
    LRESULT result = entry->pfnThunk(this, wParam, lParam);
    if (pResult != nullptr) {
        *pResult = result;
    }
    return TRUE;
}

// Uses the message as WindowProc received it, so arguments that a handler changed for itself have
// no effect here.
LRESULT CWnd::Default() {
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

// This and the handlers after it ignore their parameters, since Default() takes the message from
// m_current. They therefore make sense only while WindowProc is running a message.
void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
HCURSOR CWnd::OnQueryDragIcon() {
    return reinterpret_cast<HCURSOR>(Default());
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnClose() {
    Default();
}

// Only a top-level window is really destroyed. WM_DESTROY goes first, while handle, controls and
// state can still be used; then the handles are unregistered, the native window goes, and the
// state is released last. A second call finds no state and returns FALSE.
BOOL CWnd::DestroyWindow() {
    if (m_pState == nullptr) {
        return FALSE;
    }
    // Copied because unregistering clears m_hWnd before the backend needs the handle.
    HWND hWnd = m_hWnd;
    if (m_pState->pParent != nullptr) {
        // A control goes with its dialog; on its own it only disappears.
        ShowWindow(SW_HIDE);
        return TRUE;
    }
    SendMessage(WM_DESTROY);
    platform::UnregisterWithControls(*this);
    platform::Backend().DestroyDialog(hWnd);
    m_pState.reset();
    return TRUE;
}

// Searches the direct children only, and the first match wins when several share an ID. The
// window's state keeps owning the control, so the pointer must not be deleted.
CWnd* CWnd::GetDlgItem(int nID) const {
    if (m_pState == nullptr) {
        return nullptr;
    }
    for (const auto& child : m_pState->children) {
        if (WindowAccess::State(*child)->nID == nID) {
            return child.get();
        }
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const {
    return m_pState != nullptr ? m_pState->nID : 0;
}

CWnd* CWnd::GetParent() const {
    return m_pState != nullptr ? m_pState->pParent : nullptr;
}

DWORD CWnd::GetStyle() const {
    return m_pState != nullptr ? m_pState->dwStyle : 0;
}

BOOL CWnd::IsWindowEnabled() const {
    return m_pState != nullptr && (m_pState->dwStyle & WS_DISABLED) == 0;
}

// Returns whether the window was visible before, not whether the call succeeded. Any command other
// than SW_HIDE counts as plain showing, as the backend is told only yes or no.
BOOL CWnd::ShowWindow(int nCmdShow) {
    if (m_pState == nullptr) {
        return FALSE;
    }
    BOOL wasVisible = (m_pState->dwStyle & WS_VISIBLE) != 0;
    if (nCmdShow == SW_HIDE) {
        m_pState->dwStyle &= ~WS_VISIBLE;
    } else {
        m_pState->dwStyle |= WS_VISIBLE;
    }
    platform::Backend().ShowWindow(m_hWnd, nCmdShow != SW_HIDE);
    return wasVisible;
}

// Looks at the window's own flag alone: a control in a hidden dialog can still report TRUE.
BOOL CWnd::IsWindowVisible() const {
    return m_pState != nullptr && (m_pState->dwStyle & WS_VISIBLE) != 0;
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    if (m_pState == nullptr) {
        return;
    }
    m_pState->text = CString(lpszString);
    platform::Backend().SetWindowText(m_hWnd, m_pState->text.str());
}

void CWnd::GetWindowText(CString& rString) const {
    rString = m_pState != nullptr ? m_pState->text : CString();
}

// The backend knows where a top-level window is; a control's rectangle is kept relative to its
// parent's client area and is moved to the screen through the parent. Without state the caller's
// rectangle stays untouched.
void CWnd::GetWindowRect(LPRECT lpRect) const {
    if (m_pState == nullptr || lpRect == nullptr) {
        return;
    }
    if (m_pState->pParent == nullptr) {
        *lpRect = platform::Backend().WindowRect(m_hWnd);
        return;
    }
    *lpRect = m_pState->rect;
    m_pState->pParent->ClientToScreen(lpRect);
}

// The result starts at 0, 0 in either case: a control at {10, 20, 60, 34} gives {0, 0, 50, 14}.
void CWnd::GetClientRect(LPRECT lpRect) const {
    if (m_pState == nullptr || lpRect == nullptr) {
        return;
    }
    if (m_pState->pParent == nullptr) {
        *lpRect = RECT{0, 0, m_pState->client.cx, m_pState->client.cy};
    } else {
        *lpRect = RECT{0, 0, m_pState->rect.right - m_pState->rect.left,
                       m_pState->rect.bottom - m_pState->rect.top};
    }
}

namespace {

// Where the window's client area starts on the screen.
POINT ClientOriginOf(const CWnd& wnd) {
    // Adds up the offsets from the control to its top-level window, where the backend ends the
    // recursion. A control at 10, 20 in a dialog whose client area starts at 100, 150 gives 110,
    // 170.
    WindowState* state = WindowAccess::State(wnd);
    if (state == nullptr) {
        return POINT{0, 0};
    }
    if (state->pParent == nullptr) {
        return platform::Backend().ClientOrigin(wnd.m_hWnd);
    }
    POINT origin = ClientOriginOf(*state->pParent);
    return POINT{origin.x + state->rect.left, origin.y + state->rect.top};
}

}  // namespace

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    POINT origin = ClientOriginOf(*this);
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    POINT origin = ClientOriginOf(*this);
    OffsetRect(lpRect, -origin.x, -origin.y);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    POINT origin = ClientOriginOf(*this);
    lpPoint->x += origin.x;
    lpPoint->y += origin.y;
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
    POINT origin = ClientOriginOf(*this);
    OffsetRect(lpRect, origin.x, origin.y);
}

// Timers belong to top-level windows and report through messages; a control or a callback function
// is refused with 0.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    if (m_pState == nullptr || m_pState->pParent != nullptr || lpfnTimer != nullptr) {
        return 0;
    }
    platform::Backend().SetTimer(m_hWnd, nIDEvent, nElapse);
    // Success is any non-zero value, also for timer 0.
    return nIDEvent != 0 ? nIDEvent : 1;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    if (m_pState == nullptr || m_pState->pParent != nullptr) {
        return FALSE;
    }
    platform::Backend().KillTimer(m_hWnd, nIDEvent);
    return TRUE;
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

// TRUE means only that DoDataExchange has returned; the base version moves no data, so a dialog
// overrides it.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::IsIconic() const {
    return m_pState != nullptr && m_pState->pParent == nullptr &&
           platform::Backend().IsIconic(m_hWnd);
}

// Returns the icon that was set before in the same slot, big or small. Nothing here destroys it.
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    if (m_pState == nullptr) {
        return nullptr;
    }
    HICON& slot = bBigIcon ? m_pState->hIconBig : m_pState->hIconSmall;
    HICON previous = slot;
    slot = hIcon;
    platform::Backend().SetIcon(m_hWnd, hIcon, bBigIcon != FALSE);
    return previous;
}

HICON CWnd::GetIcon(BOOL bBigIcon) const {
    if (m_pState == nullptr) {
        return nullptr;
    }
    return bBigIcon ? m_pState->hIconBig : m_pState->hIconSmall;
}

// The menu is made on first use, holding just the Close item. Reverting builds a fresh one, which
// frees the old menu and leaves pointers from earlier calls dangling. It returns null even so; the
// new menu comes from a further call with FALSE.
CMenu* CWnd::GetSystemMenu(BOOL bRevert) {
    if (m_pState == nullptr || (m_pState->dwStyle & WS_SYSMENU) == 0) {
        return nullptr;
    }
    if (bRevert || m_pState->pSysMenu == nullptr) {
        m_pState->pSysMenu = std::make_unique<CMenu>();
        m_pState->pSysMenu->AppendMenu(MF_STRING, SC_CLOSE,
                                       platform::SystemWordText(platform::SystemWord::CloseItem));
    }
    return bRevert ? nullptr : m_pState->pSysMenu.get();
}
