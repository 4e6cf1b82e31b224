#include "platform/types.h"

BOOL SetRect(RECT* prc, int left, int top, int right, int bottom) {
    if (prc == nullptr) {
        return FALSE;
    }
    *prc = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL InflateRect(RECT* prc, int dx, int dy) {
    if (prc == nullptr) {
        return FALSE;
    }
    prc->left -= dx;
    prc->top -= dy;
    prc->right += dx;
    prc->bottom += dy;
    return TRUE;
}

BOOL OffsetRect(RECT* prc, int dx, int dy) {
    if (prc == nullptr) {
        return FALSE;
    }
    prc->left += dx;
    prc->right += dx;
    prc->top += dy;
    prc->bottom += dy;
    return TRUE;
}

BOOL PtInRect(const RECT* prc, POINT pt) {
    return prc != nullptr && pt.x >= prc->left && pt.x < prc->right && pt.y >= prc->top &&
           pt.y < prc->bottom;
}

BOOL IsRectEmpty(const RECT* prc) {
    return prc == nullptr || prc->right <= prc->left || prc->bottom <= prc->top;
}
