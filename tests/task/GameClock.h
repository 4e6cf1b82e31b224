// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The tick count as the game tests drive it: frozen, so that only the test moves it.
#pragma once

#include "platform/clock.h"

namespace testing_clock {

// From now on GetTickCount() reads `ticks`, as long as the clock is frozen.
inline void SetTicks(DWORD ticks) {
    DWORD real = GetTickCount() - platform::GetTickCountOffset();
    platform::SetTickCountOffset(ticks - real);
}

inline void AdvanceTicks(DWORD ms) {
    SetTicks(GetTickCount() + ms);
}

}  // namespace testing_clock
