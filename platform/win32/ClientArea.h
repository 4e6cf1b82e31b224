// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// A dialog's client area on screen: the layer's pixels, which are logical, in the device pixels of
// the window's resolution. Each device pixel shows the logical pixel that ToLogical gives
// (Dpi.h), with no colour of its own: no smoothing, the field's edges on whole device pixels.
// GUI thread only.
#pragma once

#include <cstdint>

#include "platform/win32/NativeTypes.h"

namespace win32 {

// Answers WM_PAINT: puts each rectangle of the window's update region on screen from `pixels`,
// 0xFFRRGGBB, logical.cx a row.
void PaintClient(HWND__* window, const std::uint32_t* pixels, Size logical, unsigned dpi);

}  // namespace win32
