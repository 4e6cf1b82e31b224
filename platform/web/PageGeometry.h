// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The page's geometry that needs no browser: the window's frame, where the field's canvas sits,
// which pixels a present puts on it, where a pointer lands, and how far a window shrinks to fit
// the viewport. One CSS pixel is one logical pixel; the page only ever scales whole windows.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/types.h"

namespace webbackend {

// The frame that the page draws around a dialog's client area, in CSS pixels: its one home, which
// the page's stylesheet takes from varnel_page_start.
inline constexpr int kFrameBorder = 1;
inline constexpr int kCaptionHeight = 24;
// The caption's icon, in CSS pixels.
inline constexpr int kCaptionIconSize = 16;

// The frame of a dialog whose client area has its corner at (0, 0).
RECT FrameRect(SIZE client);

// The part of the client area that the page shows as a canvas: the bounds of the hidden controls,
// which mark where the program draws itself; empty when the dialog has none.
RECT CanvasRect(const std::vector<platform::ControlLayout>& controls);

// What a present of rc puts on the canvas: rc clipped to the canvas and the client area, in
// client coordinates; empty when the canvas shows none of it.
RECT PatchRect(SIZE client, const RECT& canvas, const RECT& rc);
// The pixels of `rect`, which lies within the client area, as the canvas takes them: RGBA row
// after row, opaque, 4 bytes a pixel from `rgba` on. pixels: the client area, 0xFFRRGGBB,
// client.cx pixels a row.
void CopyPatchRgba(const std::uint32_t* pixels, SIZE client, const RECT& rect, std::uint8_t* rgba);

// The client point under a pointer `x`, `y` CSS pixels from the client area's corner on a window
// shown at `scale`: divided and truncated downwards, so that every device pixel of a logical pixel
// maps back to it, and a point left of or above the area stays outside it.
POINT ClientPointAt(double x, double y, double scale);

// The largest scale, at most 1, at which a window of `outerWidth` x `outerHeight` CSS pixels fits
// whole in the viewport.
double FitScale(double viewportWidth, double viewportHeight, double outerWidth, double outerHeight);

}  // namespace webbackend
