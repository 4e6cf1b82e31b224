// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The painting side of the world model: the scene's back buffer, the field and the ant figure.
#include <cmath>

#include "model/Ant.h"
#include "model/AntScene.h"
#include "platform/crt.h"
#include "platform/gdi.h"
#include "render/ShapeDrawer.h"

namespace {

constexpr COLORREF kFieldColor = 0xFAFAFA;
constexpr COLORREF kLiveAntColor = 0x262626;
constexpr COLORREF kDeadAntColor = 0x8C8C8C;
constexpr int kDiscRadius = 2;
constexpr double kSecondDisc = 5.0;
constexpr double kThirdDisc = 10.0;

}  // namespace

void CScene::Paint(CDC* pDC) {
    if (m_bBackDirty) {
        // The buffer is in client coordinates, so it reaches from the origin to the field's
        // far corner.
        m_bmBack.DeleteObject();
        m_bmBack.CreateCompatibleBitmap(pDC, m_rcBounds.right, m_rcBounds.bottom);
        m_dcBack.DeleteDC();
        m_dcBack.CreateCompatibleDC(pDC);
        m_dcBack.SelectObject(&m_bmBack);
        m_bBackDirty = FALSE;
    }
    Draw(&m_dcBack);
    pDC->BitBlt(m_rcBounds.left, m_rcBounds.top, m_rcBounds.right - m_rcBounds.left,
                m_rcBounds.bottom - m_rcBounds.top, &m_dcBack, m_rcBounds.left, m_rcBounds.top,
                SRCCOPY);
}

void CAntScene::Draw(CDC* pDC) {
    FillBackground(pDC, kFieldColor);
    DrawAnts(pDC);
}

void CAntScene::FillBackground(CDC* pDC, COLORREF cr) {
    CShapeDrawer drawer(pDC);
    drawer.Rectangle(m_rcBounds, cr, cr);
}

void CAntScene::DrawAnts(CDC* pDC) {
    ForEachAnt([pDC](CAnt& ant) { ant.Draw(pDC); });
}

void CAnt::Draw(CDC* pDC) {
    const COLORREF c = m_bDead.load(std::memory_order_relaxed) ? kDeadAntColor : kLiveAntColor;
    const auto [x, y, h] = GetPose();
    CShapeDrawer drawer(pDC);
    drawer.Circle(crt::TruncToInt(x), crt::TruncToInt(y), kDiscRadius, c, c);
    drawer.Circle(crt::TruncToInt(std::cos(h) * kSecondDisc + x),
                  crt::TruncToInt(std::sin(h) * kSecondDisc + y), kDiscRadius, c, c);
    drawer.Circle(crt::TruncToInt(std::cos(h) * kThirdDisc + x),
                  crt::TruncToInt(std::sin(h) * kThirdDisc + y), kDiscRadius, c, c);
}
