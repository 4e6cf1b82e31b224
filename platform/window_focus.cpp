// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/window_focus.h"

#include "platform/backend.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "platform/window_internal.h"
#include "platform/window_registry.h"

namespace platform {

namespace {

// Keeps track of which control in a dialog has the focus and passes the focus and the resulting
// default button to the backend. The remembered control is WindowState::pFocus of the dialog;
// FocusMoved writes it, whether the move came from SetFocus or from the backend through
// DeliverFocus, and then refreshes the default look. EnableWindow calls HandOnFocus before it
// disables a window, and that finds a successor with NextTabStop and gives it the focus through
// SetFocus.
bool IsPushButton(const CWnd& wnd) {
    return WindowAccess::State(wnd)->kind == ControlKind::PushButton;
}

bool TakesTheFocus(const CWnd& wnd) {
    constexpr DWORD kMask = WS_TABSTOP | WS_VISIBLE | WS_DISABLED;
    return (wnd.GetStyle() & kMask) == (WS_TABSTOP | WS_VISIBLE);
}

}  // namespace

CWnd* DefaultButton(const CWnd& dialog) {
    const WindowState* state = WindowAccess::State(dialog);
    if (state == nullptr) {
        return nullptr;
    }
    // A focused control of another kind falls through to the template's default button.
    if (state->pFocus != nullptr && IsPushButton(*state->pFocus)) {
        return state->pFocus;
    }
    for (const auto& child : state->children) {
        if (IsPushButton(*child) && (child->GetStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            return child.get();
        }
    }
    return nullptr;
}

CWnd* NextTabStop(const CWnd& dialog, const CWnd* after) {
    const WindowState* state = WindowAccess::State(dialog);
    if (state == nullptr || state->children.empty()) {
        return nullptr;
    }
    const auto& children = state->children;
    // Stays 0 when `after` is nullptr or not a child. If `after` is the last of three children,
    // start is 3 and the modulo below wraps it to index 0.
    std::size_t start = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i].get() == after) {
            start = i + 1;
        }
    }
    for (std::size_t n = 0; n < children.size(); ++n) {
        CWnd* candidate = children[(start + n) % children.size()].get();
        if (candidate != after && TakesTheFocus(*candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

void FocusMoved(CWnd& wnd) {
    CWnd* pDialog = TopLevelOf(&wnd);
    WindowState* state = pDialog != nullptr ? WindowAccess::State(*pDialog) : nullptr;
    if (state == nullptr) {
        return;
    }
    // The dialog itself is stored as nullptr, so pFocus only ever names a control.
    state->pFocus = pDialog != &wnd ? &wnd : nullptr;
    ShowDefaultButton(*pDialog);
}

void ShowDefaultButton(CWnd& dialog) {
    const CWnd* pButton = DefaultButton(dialog);
    Backend().ShowDefaultButton(dialog.m_hWnd,
                                pButton != nullptr ? pButton->m_hWnd.load() : nullptr);
}

void HandOnFocus(CWnd& control) {
    CWnd* pDialog = control.GetParent();
    WindowState* state = pDialog != nullptr ? WindowAccess::State(*pDialog) : nullptr;
    if (state == nullptr || state->pFocus != &control) {
        return;
    }
    CWnd* pNext = NextTabStop(*pDialog, &control);
    (pNext != nullptr ? pNext : pDialog)->SetFocus();
}

void DeliverFocus(HWND hWnd) {
    if (CWnd* pWnd = FromHandle(hWnd)) {
        FocusMoved(*pWnd);
    }
}

}  // namespace platform

BOOL CWnd::EnableWindow(BOOL bEnable) {
    if (m_pState == nullptr) {
        return FALSE;
    }
    BOOL wasDisabled = (m_pState->dwStyle & WS_DISABLED) != 0;
    if (bEnable) {
        m_pState->dwStyle &= ~WS_DISABLED;
    } else {
        // Must run while this control is still enabled, so that the focus has left it before the
        // backend disables it. NextTabStop skips it by pointer, not by style.
        platform::HandOnFocus(*this);
        m_pState->dwStyle |= WS_DISABLED;
    }
    platform::Backend().EnableWindow(m_hWnd, bEnable != FALSE);
    return wasDisabled;
}

CWnd* CWnd::SetFocus() {
    // Read before the backend moves the focus; afterwards it would name the new window.
    CWnd* pPrevious = GetFocus();
    if (m_pState != nullptr) {
        platform::Backend().SetFocus(m_hWnd);
        platform::FocusMoved(*this);
    }
    return pPrevious;
}

CWnd* CWnd::GetFocus() {
    return platform::FromHandle(platform::Backend().GetFocus());
}
