// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The game's colours as the tests look for them on the field: the field itself, a live ant, a
// dead ant.
#pragma once

#include "platform/types.h"

namespace testing_support {

constexpr COLORREF kFieldColor = RGB(0xFA, 0xFA, 0xFA);
constexpr COLORREF kLiveAntColor = RGB(0x26, 0x26, 0x26);
constexpr COLORREF kDeadAntColor = RGB(0x8C, 0x8C, 0x8C);

}  // namespace testing_support
