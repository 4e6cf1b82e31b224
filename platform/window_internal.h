// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// What the window layer keeps for a window while it exists, and the layer's own access to the
// parts of CWnd that the program does not see.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace platform {

struct WindowState {
    CWnd* pParent = nullptr;  // nullptr for a top-level window
    int nID = 0;
    DWORD dwStyle = 0;
    CString text;
    RECT rect{};  // a control's rectangle in its parent's client coordinates
    ControlKind kind = ControlKind::Text;
    // Top-level windows only.
    SIZE client{};
    std::vector<std::uint32_t> pixels;
    RECT rcPaint{};
    // During a paint: the pixels it draws on (the buffer above, or one the backend lent), and
    // the rectangles it changed, to be put on screen.
    ClientSurface paintTarget{};
    std::vector<RECT> changed;
    std::vector<std::unique_ptr<CWnd>> children;  // controls, in template order
    CWnd* pFocus = nullptr;  // the control with the focus (platform/window_focus.h), or nullptr
    std::unique_ptr<CMenu> pSysMenu;
    HICON hIconBig = nullptr;
    HICON hIconSmall = nullptr;
};

class WindowAccess {
public:
    static WindowState* State(const CWnd& wnd) { return wnd.m_pState.get(); }
    static void SetState(CWnd& wnd, std::unique_ptr<WindowState> state) {
        wnd.m_pState = std::move(state);
    }
    static LRESULT Dispatch(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
        return wnd.WindowProc(message, wParam, lParam);
    }
};

// The nearest top-level window: the window itself or the dialog that holds the control.
CWnd* TopLevelOf(CWnd* pWnd);

// The window and its controls leave the registry: their handles name nothing from now on.
void UnregisterWithControls(CWnd& wnd);

// Fills the part of rc inside a top-level window's client area with the colour: during a paint,
// inside the paint's clip on the pixels it draws on, as a change to put on screen.
void FillClient(WindowState& state, RECT rc, COLORREF color);

}  // namespace platform
