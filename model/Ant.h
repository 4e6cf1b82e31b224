// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// CAnt: the game's creature, a 30 x 30 sprite that walks along its heading at a fixed speed,
// drifts clockwise by a random turn on every third step and can be reflected and killed.
// The worker steps ants while the dialog's thread draws and hits them: the heading moves with the
// centre (see CSprite), and the dead flag is an atomic word of its own.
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

    struct Pose {
        double x;
        double y;
        double dHeading;
    };
    // The centre and the heading from between two moves.
    Pose GetPose() const;

    std::atomic<double> m_dHeading{0.0};
    std::atomic<BOOL> m_bDead{FALSE};
};
