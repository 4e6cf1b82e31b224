// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The window registry: every live window by its handle, for the operations that any thread may
// call on a handle, and the message boxes that wait for a window's answer. One lock guards both,
// so that a box can never slip in between its owner's destruction and the completion of its boxes.
#pragma once

#include <memory>

#include "platform/types.h"

class CWnd;

namespace platform {
class MessageBoxRequest;
}

// Whether the handle names a window that still exists. Safe on any thread.
BOOL IsWindow(HWND hWnd);

// Any thread: asks for a repaint and returns at once; does nothing on a handle that is gone.
// Requests that arrive before the window's thread gets to them make one WM_PAINT.
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);

namespace platform {

// A new handle for the window, never used before, known to the registry from now on; the window
// keeps it in m_hWnd.
HWND RegisterWindow(CWnd* pWnd);

// The handle is gone: repaint requests on it do nothing from now on, and every pending message
// box owned by it completes at once. Nothing for nullptr.
void UnregisterWindow(HWND hWnd);

// The window object behind a handle, or nullptr. Only meaningful on the thread that owns it.
CWnd* FromHandle(HWND hWnd);

// Keeps a box that waits for its answer, to complete it at once if its owner goes first; false
// (and not kept) when the owner is already gone.
bool AddPendingMessageBox(const std::shared_ptr<MessageBoxRequest>& request);
void RemovePendingMessageBox(const std::shared_ptr<MessageBoxRequest>& request);

}  // namespace platform
