// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "render/ShapeDrawer.h"

#include "render/GdiScope.h"

// Draws each shape in a scope that ends with the method.
CShapeDrawer::CShapeDrawer(CDC* pDC) : m_pDC(pDC) {}

CShapeDrawer::~CShapeDrawer() = default;

void CShapeDrawer::Rectangle(RECT rc, COLORREF crPen, COLORREF crBrush) {
    CPenBrushScope scope(m_pDC, crPen, crBrush);
    m_pDC->Rectangle(rc.left, rc.top, rc.right, rc.bottom);
}

void CShapeDrawer::Circle(int x, int y, int nRadius, COLORREF crPen, COLORREF crBrush) {
    CPenBrushScope scope(m_pDC, crPen, crBrush);
    // Starts as a point and grows on every side: x = 10 with nRadius = 2 gives left 8 and right
    // 12.
    RECT rc{x, y, x, y};
    InflateRect(&rc, nRadius, nRadius);
    m_pDC->Ellipse(&rc);
}
