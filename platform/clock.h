// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Time as the game reads it: a wrapping 32-bit millisecond tick count and Sleep.
#pragma once

#include "platform/types.h"

// Milliseconds of a monotonic clock as an unsigned 32-bit count that wraps around.
DWORD GetTickCount();
void Sleep(DWORD dwMilliseconds);

namespace platform {

// Test seams. The offset is added to every reading (so a wrap can be brought near); while the
// clock is frozen the real part of the count stands still and only the offset moves it.
void SetTickCountOffset(DWORD offset);
DWORD GetTickCountOffset();
void FreezeTickCount(bool frozen);

}  // namespace platform
