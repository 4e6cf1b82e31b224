// CSprite: a positioned box, given by its centre in double precision and an integer size, from
// which the integer rectangle and point used for wall tests, hit tests and drawing derive.
// The centre is atomic (relaxed) because one thread moves a sprite while another reads it.
#pragma once

#include <atomic>

#include "platform/types.h"

class CDC;

class CSprite {
public:
    CSprite() = default;
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    virtual ~CSprite();

    // Stretches bitmap resource nIDBitmap over GetRect(); draws nothing when there is none.
    virtual void DrawBitmap(CDC* pDC, UINT nIDBitmap);
    virtual RECT GetRect();
    virtual POINT GetPoint();
    virtual double GetX();
    virtual double GetY();
    virtual double GetTop();
    virtual double GetBottom();
    virtual double GetLeft();
    virtual double GetRight();
    virtual void SetPos(double x, double y);
    virtual void SetPos(int x, int y);
    virtual void SetX(double x);
    virtual void SetY(double y);
    virtual void MoveBy(double dx, double dy);
    virtual void StepLeft();
    virtual void StepRight();
    virtual void StepUp();
    virtual void StepDown();
    virtual void StepBoth();
    virtual int GetWidth();
    virtual void SetWidth(int n);
    virtual int GetHeight();
    virtual void SetHeight(int n);

    // Half-open, through the virtual GetRect so that a derived rectangle takes effect.
    BOOL HitTest(int x, int y);

    std::atomic<double> m_x{0.0};
    std::atomic<double> m_y{0.0};
    int m_nWidth = 10;
    int m_nHeight = 10;
    double m_dSpeed = 0.0;
    double m_dStepX = 1.0;
    double m_dStepY = 1.0;
    int m_nFrame = 0;
};
