// CPaintDC: the DC that a WM_PAINT handler draws the window's client area with.
#pragma once

#include "platform/gdi.h"
#include "platform/window.h"

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

// Draws into the client-area pixels of the window (of its dialog, for a control); what it draws
// is put on screen when the WM_PAINT handler returns.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd = nullptr;
};
