#include "model/Sprite.h"

#include "platform/crt.h"
#include "platform/gdi.h"

namespace {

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
    dcMem.DeleteDC();
    bitmap.DeleteObject();
}

RECT CSprite::GetRect() {
    // Integer halves: an odd size loses its odd pixel.
    const int hw = m_nWidth / 2;
    const int hh = m_nHeight / 2;
    const double x = m_x.load(kRelaxed);
    const double y = m_y.load(kRelaxed);
    return RECT{crt::TruncToInt(x - hw), crt::TruncToInt(y - hh), crt::TruncToInt(x + hw),
                crt::TruncToInt(y + hh)};
}

POINT CSprite::GetPoint() {
    return POINT{crt::TruncToInt(m_x.load(kRelaxed)), crt::TruncToInt(m_y.load(kRelaxed))};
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

double CSprite::GetLeft() {
    return m_x.load(kRelaxed) - m_nWidth * 0.5;
}

double CSprite::GetRight() {
    return m_x.load(kRelaxed) + m_nWidth * 0.5;
}

void CSprite::SetPos(double x, double y) {
    m_x.store(x, kRelaxed);
    m_y.store(y, kRelaxed);
}

void CSprite::SetPos(int x, int y) {
    SetPos(static_cast<double>(x), static_cast<double>(y));
}

void CSprite::SetX(double x) {
    m_x.store(x, kRelaxed);
}

void CSprite::SetY(double y) {
    m_y.store(y, kRelaxed);
}

void CSprite::MoveBy(double dx, double dy) {
    m_x.fetch_add(dx, kRelaxed);
    m_y.fetch_add(dy, kRelaxed);
}

void CSprite::StepLeft() {
    m_x.fetch_sub(m_dStepX, kRelaxed);
}

void CSprite::StepRight() {
    m_x.fetch_add(m_dStepX, kRelaxed);
}

void CSprite::StepUp() {
    m_y.fetch_sub(m_dStepY, kRelaxed);
}

void CSprite::StepDown() {
    m_y.fetch_add(m_dStepY, kRelaxed);
}

void CSprite::StepBoth() {
    m_x.fetch_add(m_dStepX, kRelaxed);
    m_y.fetch_add(m_dStepY, kRelaxed);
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
