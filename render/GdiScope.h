// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// CGdiScope keeps a DC's pen and brush to put back; CPenBrushScope selects a solid pen and brush
// of given colours into the DC for the life of one shape.
#pragma once

#include "platform/gdi.h"
#include "platform/types.h"

class CGdiScope {
public:
    explicit CGdiScope(CDC* pDC);
    CGdiScope(const CGdiScope&) = delete;
    CGdiScope& operator=(const CGdiScope&) = delete;
    // Puts back the pen and brush, frees the scope's own and leaves the DC in R2_COPYPEN.
    virtual ~CGdiScope();

protected:
    CBrush* m_pOldBrush = nullptr;
    CPen* m_pOldPen = nullptr;
    CBrush m_brush;
    CPen m_pen;
    CDC* m_pDC;
};

class CPenBrushScope : public CGdiScope {
public:
    // Also sets the DC's background colour to black, which the scope does not restore.
    CPenBrushScope(CDC* pDC, COLORREF crPen, COLORREF crBrush);
    ~CPenBrushScope() override;
};
