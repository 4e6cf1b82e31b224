// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "model/Ant.h"

#include <cmath>

#include "platform/crt.h"

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

}  // namespace

CAnt::CAnt() {
    m_dSpeed = 7.0;
    m_nWidth = 30;
    m_nHeight = 30;
}

CAnt::~CAnt() = default;

void CAnt::Move() {
    if (m_bDead.load(kRelaxed)) {
        return;
    }
    // One move for readers: the step and the turn that follows it.
    CMoveScope move(*this);
    const double dHeading = m_dHeading.load(kRelaxed);
    const int dx = crt::TruncToInt(std::cos(dHeading) * m_dSpeed);
    const int dy = crt::TruncToInt(std::sin(dHeading) * m_dSpeed);
    MoveBy(dx, dy);
    // Wraps instead of overflowing after 2^31 steps.
    m_nFrame = static_cast<int>(static_cast<unsigned>(m_nFrame) + 1u);
    if (m_nFrame % 3 == 0) {
        const int r = crt::rand();
        Publish(m_dHeading, dHeading + (r % 10) * 0.0175);
    }
}

void CAnt::BounceX() {
    CMoveScope move(*this);
    Publish(m_dHeading, 3.14 - m_dHeading.load(kRelaxed));
}

void CAnt::BounceY() {
    CMoveScope move(*this);
    Publish(m_dHeading, 6.28 - m_dHeading.load(kRelaxed));
}

CAnt::Pose CAnt::GetPose() const {
    return ReadWhole([this] { return Pose{Snap(m_x), Snap(m_y), Snap(m_dHeading)}; });
}
