// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// CPaintDC: the DC that a WM_PAINT handler draws the window's client area with.
#pragma once

#include "platform/backend.h"
#include "platform/gdi.h"
#include "platform/window.h"

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

// Draws into the client-area pixels of the window (of its dialog, for a control); the part that
// it drew on is put on screen when the WM_PAINT handler returns.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd = nullptr;
};

namespace platform {

// A backend's call on the GUI thread: paints the part rcDirty of the client area (nothing for a
// handle that is gone): erases it (with the face colour) if asked, sends WM_PAINT, whose paint DC
// keeps inside rcDirty, then presents what the paint changed. The paint draws into the window's
// own client buffer, or into `target` when the backend lends one.
void DeliverRepaint(HWND hWnd, const RECT& rcDirty, bool bErase,
                    const ClientSurface* target = nullptr);

}  // namespace platform
