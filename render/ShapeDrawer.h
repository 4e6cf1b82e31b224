// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// CShapeDrawer draws filled rectangles and circles on a DC, each shape with its own outline and
// fill colour inside its own CPenBrushScope, so nothing outlives a shape.
#pragma once

#include "platform/gdi.h"
#include "platform/types.h"

class CShapeDrawer {
public:
    explicit CShapeDrawer(CDC* pDC);
    CShapeDrawer(const CShapeDrawer&) = delete;
    CShapeDrawer& operator=(const CShapeDrawer&) = delete;
    virtual ~CShapeDrawer();

    // Covers (left, top) .. (right - 1, bottom - 1): outline in crPen, inside in crBrush.
    void Rectangle(RECT rc, COLORREF crPen, COLORREF crBrush);
    // The ellipse inscribed in (x - nRadius, y - nRadius, x + nRadius, y + nRadius).
    void Circle(int x, int y, int nRadius, COLORREF crPen, COLORREF crBrush);

private:
    CDC* m_pDC;
};
