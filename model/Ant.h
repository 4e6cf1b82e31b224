// CAnt: the game's creature, a 30 x 30 sprite that walks along its heading at a fixed speed,
// drifts clockwise by a random turn on every third step and can be reflected and killed.
// The heading and the dead flag are atomic (relaxed): the worker steps ants while the dialog's
// thread draws and hits them.
#pragma once

#include <atomic>

#include "model/Sprite.h"

class CDC;

class CAnt : public CSprite {
public:
    CAnt();
    ~CAnt() override;

    void Move();
    void BounceX();
    void BounceY();
    void Draw(CDC* pDC);

    std::atomic<double> m_dHeading{0.0};
    std::atomic<BOOL> m_bDead{FALSE};
};
