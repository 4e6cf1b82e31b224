// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// CWnd::DefWindowProc: what a window does with a message that its message map does not take.
#include "platform/backend.h"
#include "platform/mainwnd.h"
#include "platform/window.h"
#include "platform/window_internal.h"

using platform::WindowAccess;
using platform::WindowState;

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    WindowState* state = m_pState.get();
    switch (message) {
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case SC_CLOSE:
                    SendMessage(WM_CLOSE);
                    break;
                case SC_KEYMENU:
                    if (state != nullptr && state->pParent == nullptr) {
                        ShowSystemMenu(platform::Backend().ClientOrigin(m_hWnd));
                    }
                    break;
                default:
                    break;
            }
            return 0;
        case WM_CLOSE:
            DestroyWindow();
            return 0;
        case WM_RBUTTONUP: {
            // As on the original platform, the context menu follows the release of the button.
            CPoint pt(lParam);
            ClientToScreen(&pt);
            SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd.load()),
                        MAKELPARAM(pt.x, pt.y));
            return 0;
        }
        case WM_CONTEXTMENU: {
            if (state == nullptr || state->pParent != nullptr) {
                return 0;
            }
            bool fromKeyboard = GET_X_LPARAM(lParam) == -1 && GET_Y_LPARAM(lParam) == -1;
            CPoint pt =
                fromKeyboard ? CPoint(platform::Backend().ClientOrigin(m_hWnd)) : CPoint(lParam);
            if (!fromKeyboard) {
                // No menu over a control, hidden ones included: a hidden control marks a region
                // the program draws in itself.
                CPoint client = pt;
                ScreenToClient(&client);
                for (const auto& child : state->children) {
                    if (PtInRect(&WindowAccess::State(*child)->rect, client)) {
                        return 0;
                    }
                }
            }
            ShowSystemMenu(pt);
            return 0;
        }
        case WM_ICONERASEBKGND:
            if (state != nullptr && !state->pixels.empty()) {
                platform::FillClient(*state, RECT{0, 0, state->client.cx, state->client.cy},
                                     platform::Backend().FaceColor());
            }
            return 1;
        case WM_COMMAND:
            // Commands no window takes go to the application, as the framework routes them.
            if (CCmdTarget* pApp = platform::ApplicationCommandTarget()) {
                pApp->OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
            }
            return 0;
        default:
            return 0;
    }
}

void CWnd::ShowSystemMenu(POINT ptScreen) {
    if (CMenu* pMenu = GetSystemMenu(FALSE)) {
        platform::Backend().TrackSystemMenu(m_hWnd, pMenu->Items(), ptScreen);
    }
}
