// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// CScene: an abstract drawing area with bounds. CAntScene: the game's world, the ants in a field,
// with the operations that place, move, hit, count and remove them.
#pragma once

#include "model/Ant.h"
#include "model/LockedPtrList.h"
#include "platform/gdi.h"
#include "platform/types.h"

class CScene {
public:
    CScene() = default;
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;

    virtual ~CScene();
    virtual void Draw(CDC* pDC) = 0;
    virtual void SetBounds(int left, int top, int right, int bottom);

    // Draws the picture into the back buffer, made at the first call and never resized, and
    // copies the field to pDC.
    void Paint(CDC* pDC);

    RECT m_rcBounds{0, 0, 0, 0};
    BOOL m_bBackDirty = TRUE;
    CDC m_dcBack;
    CBitmap m_bmBack;
};

class CAntScene : public CScene {
public:
    // Seeds the process-wide generator with the calendar time in whole seconds.
    CAntScene();
    ~CAntScene() override;

    void Draw(CDC* pDC) override;
    void FillBackground(CDC* pDC, COLORREF cr);
    void DrawAnts(CDC* pDC);

    // The game's operations; virtual so that a test can watch a game play.
    virtual void Spawn();
    virtual void StepAll();
    void Hit(int x, int y);
    virtual int CountAlive();
    virtual void Clear();

    // The shape of every pass over the ants: by index, with the count read again before each
    // step, skipping the indices that have gone, under a walk that keeps a concurrent Clear from
    // deleting the ant in hand.
    template <class Fn>
    void ForEachAnt(Fn fn) {
        CLockedPtrList<CAnt>::CWalk walk(m_ants);
        for (int i = 0; i < m_ants.GetCount(); ++i) {
            if (CAnt* pAnt = m_ants.GetAt(i)) {
                fn(*pAnt);
            }
        }
    }

    CLockedPtrList<CAnt> m_ants;
};
