// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "model/AntScene.h"

#include <cstdint>
#include <ctime>
#include <memory>

#include "platform/crt.h"

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

// A place on one axis from one draw of the generator. Extents are 64-bit so that extreme bounds
// cannot overflow; an axis without a positive extent puts the ant on its low edge, but the number
// is still drawn so that the sequence does not depend on the bounds.
int RandomPlace(LONG low, LONG high) {
    const int r = crt::rand();
    const std::int64_t extent = static_cast<std::int64_t>(high) - low;
    if (extent <= 0) {
        return low;
    }
    return static_cast<int>(r % extent + low);
}

}  // namespace

CScene::~CScene() = default;

void CScene::SetBounds(int left, int top, int right, int bottom) {
    m_rcBounds = RECT{left, top, right, bottom};
}

CAntScene::CAntScene() {
    crt::srand(static_cast<unsigned>(std::time(nullptr)));
}

CAntScene::~CAntScene() {
    Clear();
}

void CAntScene::Spawn() {
    auto pAnt = std::make_unique<CAnt>();
    const int x = RandomPlace(m_rcBounds.left, m_rcBounds.right);
    const int y = RandomPlace(m_rcBounds.top, m_rcBounds.bottom);
    pAnt->SetPos(static_cast<double>(x), static_cast<double>(y));
    // Placed before it joins the field, where the dialog's thread may find it at once.
    m_ants.Add(std::move(pAnt));
}

void CAntScene::StepAll() {
    ForEachAnt([this](CAnt& ant) {
        ant.Move();
        // Strict: a point on a boundary line is inside. Reflection never moves the ant, so the
        // same point serves both tests.
        const POINT p = ant.GetPoint();
        if (p.x < m_rcBounds.left || p.x > m_rcBounds.right) {
            ant.BounceX();
        }
        if (p.y < m_rcBounds.top || p.y > m_rcBounds.bottom) {
            ant.BounceY();
        }
    });
}

void CAntScene::Hit(int x, int y) {
    ForEachAnt([x, y](CAnt& ant) {
        if (ant.HitTest(x, y)) {
            ant.m_bDead.store(TRUE, kRelaxed);
        }
    });
}

int CAntScene::CountAlive() {
    int nAlive = 0;
    ForEachAnt([&nAlive](CAnt& ant) {
        if (!ant.m_bDead.load(kRelaxed)) {
            ++nAlive;
        }
    });
    return nAlive;
}

void CAntScene::Clear() {
    m_ants.RemoveAll();
}
