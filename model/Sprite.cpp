// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "model/Sprite.h"

#include <cassert>

#include "platform/crt.h"
#include "platform/gdi.h"

namespace {

// Keeps a box's centre in two atomic words and derives the integer rectangle and point, the double
// edges and the bitmap's destination from it. A mover opens a CMoveScope, which makes the move
// count odd, stores the words through Publish or Add, and leaves the count even again as the scope
// closes. GetCentre takes both words as one snapshot by way of ReadWhole, while the getters of a
// single coordinate or edge read one word and skip the count.
constexpr auto kRelaxed = std::memory_order_relaxed;

}  // namespace

CSprite::~CSprite() = default;

void CSprite::DrawBitmap(CDC* pDC, UINT nIDBitmap) {
    CDC dcMem;
    CBitmap bitmap;
    dcMem.CreateCompatibleDC(pDC);
    if (bitmap.LoadBitmap(nIDBitmap)) {
        BITMAP bm{};
        bitmap.GetObject(sizeof(bm), &bm);
        dcMem.SelectObject(&bitmap);
        const RECT r = GetRect();
        pDC->StretchBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, &dcMem, 0, 0, bm.bmWidth,
                        bm.bmHeight, SRCCOPY);
    }
    // A bitmap still selected into a DC cannot be deleted, so the DC goes first.
    dcMem.DeleteDC();
    bitmap.DeleteObject();
}

RECT CSprite::GetRect() {
    // Integer halves: an odd size loses its odd pixel.
    const int hw = m_nWidth / 2;
    const int hh = m_nHeight / 2;
    const Centre c = GetCentre();
    // All four edges come from one snapshot of the centre. At x 50.5 and width 11, hw is 5, so
    // 45.5 and 55.5 are converted.
    return RECT{crt::TruncToInt(c.x - hw), crt::TruncToInt(c.y - hh), crt::TruncToInt(c.x + hw),
                crt::TruncToInt(c.y + hh)};
}

POINT CSprite::GetPoint() {
    const Centre c = GetCentre();
    return POINT{crt::TruncToInt(c.x), crt::TruncToInt(c.y)};
}

double CSprite::GetX() {
    return m_x.load(kRelaxed);
}

double CSprite::GetY() {
    return m_y.load(kRelaxed);
}

double CSprite::GetTop() {
    return m_y.load(kRelaxed) - m_nHeight * 0.5;
}

double CSprite::GetBottom() {
    return m_y.load(kRelaxed) + m_nHeight * 0.5;
}

// Unlike GetRect, this keeps an odd size's half: x 20 and width 11 give 14.5.
double CSprite::GetLeft() {
    return m_x.load(kRelaxed) - m_nWidth * 0.5;
}

double CSprite::GetRight() {
    return m_x.load(kRelaxed) + m_nWidth * 0.5;
}

void CSprite::SetPos(double x, double y) {
    CMoveScope move(*this);
    Publish(m_x, x);
    Publish(m_y, y);
}

void CSprite::SetPos(int x, int y) {
    SetPos(static_cast<double>(x), static_cast<double>(y));
}

void CSprite::SetX(double x) {
    CMoveScope move(*this);
    Publish(m_x, x);
}

void CSprite::SetY(double y) {
    CMoveScope move(*this);
    Publish(m_y, y);
}

void CSprite::MoveBy(double dx, double dy) {
    CMoveScope move(*this);
    Add(m_x, dx);
    Add(m_y, dy);
}

void CSprite::StepLeft() {
    CMoveScope move(*this);
    Add(m_x, -m_dStepX);
}

void CSprite::StepRight() {
    CMoveScope move(*this);
    Add(m_x, m_dStepX);
}

void CSprite::StepUp() {
    CMoveScope move(*this);
    Add(m_y, -m_dStepY);
}

void CSprite::StepDown() {
    CMoveScope move(*this);
    Add(m_y, m_dStepY);
}

void CSprite::StepBoth() {
    CMoveScope move(*this);
    Add(m_x, m_dStepX);
    Add(m_y, m_dStepY);
}

int CSprite::GetWidth() {
    return m_nWidth;
}

void CSprite::SetWidth(int n) {
    m_nWidth = n;
}

int CSprite::GetHeight() {
    return m_nHeight;
}

void CSprite::SetHeight(int n) {
    m_nHeight = n;
}

BOOL CSprite::HitTest(int x, int y) {
    const RECT rc = GetRect();
    return PtInRect(&rc, POINT{x, y});
}

// The mover reads its own words, so its loads need no ordering.
void CSprite::Add(std::atomic<double>& word, double delta) {
    Publish(word, word.load(kRelaxed) + delta);
}

CSprite::Centre CSprite::GetCentre() const {
    // Snap's acquire loads keep ReadWhole's second look at the count behind them; a word taken
    // from a move under way also brings its odd count into view.
    return ReadWhole([this] { return Centre{Snap(m_x), Snap(m_y)}; });
}

// One for every cooperative thread where threads are cooperative, as Sprite.h says why.
thread_local const CSprite::CMoveScope* CSprite::t_pInnermostMove = nullptr;

bool CSprite::IsMovedHere() const {
    for (const CMoveScope* pScope = t_pInnermostMove; pScope != nullptr;
         pScope = pScope->m_pOuter) {
        if (&pScope->m_sprite == this) {
            return true;
        }
    }
    return false;
}

// IsMovedHere runs before this scope is linked, so it finds only earlier ones. A nested scope
// leaves the count alone: a second increment would make it even in mid-move.
CSprite::CMoveScope::CMoveScope(CSprite& sprite)
    : m_sprite(sprite), m_pOuter(t_pInnermostMove), m_bOutermost(!sprite.IsMovedHere()) {
    if (m_bOutermost) {
        const unsigned nMoves = m_sprite.m_nMoves.load(kRelaxed);
        assert(nMoves % 2 == 0 && "a sprite is moved by one thread at a time");
        m_sprite.m_nMoves.store(nMoves + 1, kRelaxed);
    }
    t_pInnermostMove = this;
}

CSprite::CMoveScope::~CMoveScope() {
    t_pInnermostMove = m_pOuter;
    if (m_bOutermost) {
        // Release pairs with ReadWhole's acquire: a reader that sees this even count also sees the
        // words stored before it.
        m_sprite.m_nMoves.store(m_sprite.m_nMoves.load(kRelaxed) + 1, std::memory_order_release);
    }
}
