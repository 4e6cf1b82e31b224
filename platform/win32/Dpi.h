// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The display scale. The layer and the game see logical pixels, 96 to the inch, at every scale;
// only the native windows of this folder are in the device pixels of their monitor. A logical
// pixel becomes a block of whole device pixels, one or two wide at 125 % and 150 %, two at 200 %:
// device pixel d shows logical pixel ToLogical(d), which is also where a click on it lands, so what
// the player sees under the pointer is what the click hits.
#pragma once

#include <vector>

#include "platform/win32/NativeTypes.h"

namespace win32 {

constexpr unsigned kLogicalDpi = 96;

// The logical pixel that device pixel `device` shows and that a click on it reaches: the device
// position over the scale, truncated toward zero.
int ToLogical(int device, unsigned dpi);
// The first device pixel that shows logical pixel `logical`, so that logical pixel x is shown by
// the device pixels from ToDevice(x) up to ToDevice(x + 1), its edges on whole device pixels.
int ToDevice(int logical, unsigned dpi);
Rect ToLogical(const Rect& device, unsigned dpi);
Rect ToDevice(const Rect& logical, unsigned dpi);

// A window's client size at the scale, rounded to the nearest pixel as Windows scales sizes.
Size ScaledSize(const Size& logical, unsigned dpi);

// The image of `images` to show `size` pixels across, by the layer's rule (platform/icon_choice.h);
// none when there are no images.
IconPixels NearestImage(const std::vector<IconPixels>& images, int size);

// The resolution of the monitor that the window is on.
unsigned WindowDpi(HWND__* window);

}  // namespace win32
