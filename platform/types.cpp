// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/types.h"

#include <algorithm>
#include <cstdlib>

// Does arithmetic on rectangles held as four edges, and scales integers with rounding. The helpers
// that write a rectangle return FALSE and write nothing when the destination is null. IsRectEmpty
// decides for the union and the intersection what counts as empty, and both store an empty result
// as all zeros.
BOOL SetRect(RECT* prc, int left, int top, int right, int bottom) {
    if (prc == nullptr) {
        return FALSE;
    }
    *prc = RECT{left, top, right, bottom};
    return TRUE;
}

// Negative amounts shrink and may cross the edges: left 0 and right 10 with dx -6 become 6 and 4,
// which IsRectEmpty takes as empty.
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

BOOL UnionRect(RECT* prcDst, const RECT* prcSrc1, const RECT* prcSrc2) {
    if (prcDst == nullptr) {
        return FALSE;
    }
    // A null source counts as empty here, whereas IntersectRect refuses it and leaves the
    // destination alone.
    if (IsRectEmpty(prcSrc1)) {
        *prcDst = IsRectEmpty(prcSrc2) ? RECT{} : *prcSrc2;
    } else if (IsRectEmpty(prcSrc2)) {
        *prcDst = *prcSrc1;
    } else {
        *prcDst = RECT{std::min(prcSrc1->left, prcSrc2->left), std::min(prcSrc1->top, prcSrc2->top),
                       std::max(prcSrc1->right, prcSrc2->right),
                       std::max(prcSrc1->bottom, prcSrc2->bottom)};
    }
    return !IsRectEmpty(prcDst);
}

BOOL IntersectRect(RECT* prcDst, const RECT* prcSrc1, const RECT* prcSrc2) {
    if (prcDst == nullptr || prcSrc1 == nullptr || prcSrc2 == nullptr) {
        return FALSE;
    }
    // Rectangles that only touch share nothing: 0..10 and 10..20 give left 10 and right 10.
    RECT common{std::max(prcSrc1->left, prcSrc2->left), std::max(prcSrc1->top, prcSrc2->top),
                std::min(prcSrc1->right, prcSrc2->right),
                std::min(prcSrc1->bottom, prcSrc2->bottom)};
    *prcDst = IsRectEmpty(&common) ? RECT{} : common;
    return !IsRectEmpty(prcDst);
}

int MulDiv(int nNumber, int nNumerator, int nDenominator) {
    if (nDenominator == 0) {
        return -1;
    }
    // Widened before multiplying, as the product of two ints may not fit in one.
    std::int64_t product = static_cast<std::int64_t>(nNumber) * nNumerator;
    std::int64_t half = std::abs(static_cast<std::int64_t>(nDenominator)) / 2;
    // Round half away from zero: bias toward the sign of the quotient.
    bool negative = (product < 0) != (nDenominator < 0);
    // For 5 * 1 / 2, half is 1 and (5 + 1) / 2 gives 3; for -5 the sign comes back afterwards,
    // giving -3.
    std::int64_t magnitude =
        (std::abs(product) + half) / std::abs(static_cast<std::int64_t>(nDenominator));
    return static_cast<int>(negative ? -magnitude : magnitude);
}
