// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "render/GdiScope.h"

// Selects a temporary pen and brush into a DC and puts the previous ones back on destruction.
CGdiScope::CGdiScope(CDC* pDC) : m_pDC(pDC) {}

CGdiScope::~CGdiScope() {
    // The old objects go back first, so the scope's own are no longer selected when deleted.
    m_pDC->SelectObject(m_pOldPen);
    m_pDC->SelectObject(m_pOldBrush);
    m_pen.DeleteObject();
    m_brush.DeleteObject();
    m_pDC->SetROP2(R2_COPYPEN);
}

CPenBrushScope::CPenBrushScope(CDC* pDC, COLORREF crPen, COLORREF crBrush) : CGdiScope(pDC) {
    m_pDC->SetBkColor(RGB(0, 0, 0));
    m_pen.CreatePen(PS_SOLID, 1, crPen);
    m_brush.CreateSolidBrush(crBrush);
    m_pOldPen = m_pDC->SelectObject(&m_pen);
    m_pOldBrush = m_pDC->SelectObject(&m_brush);
}

CPenBrushScope::~CPenBrushScope() = default;
