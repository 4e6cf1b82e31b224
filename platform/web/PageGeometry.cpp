// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/web/PageGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/styles.h"

namespace webbackend {

// Stateless arithmetic on rectangles, pixels and scales. CanvasRect bounds what PatchRect lets
// through, and CopyPatchRgba converts such a patch. A 200 by 100 client gets the frame (-1, -25,
// 201, 101).
RECT FrameRect(SIZE client) {
    return RECT{-kFrameBorder, -kFrameBorder - kCaptionHeight, client.cx + kFrameBorder,
                client.cy + kFrameBorder};
}

RECT CanvasRect(const std::vector<platform::ControlLayout>& controls) {
    RECT bounds{};
    for (const platform::ControlLayout& control : controls) {
        if ((control.style & WS_VISIBLE) == 0) {
            // UnionRect passes over an empty rectangle, so the zero start does not stretch the
            // bounds to the origin.
            UnionRect(&bounds, &bounds, &control.rect);
        }
    }
    return bounds;
}

RECT PatchRect(SIZE client, const RECT& canvas, const RECT& rc) {
    const RECT clientRect{0, 0, client.cx, client.cy};
    RECT shown{};
    RECT patch{};
    if (!IntersectRect(&shown, &canvas, &clientRect) || !IntersectRect(&patch, &shown, &rc)) {
        return RECT{};
    }
    return patch;
}

void CopyPatchRgba(const std::uint32_t* pixels, SIZE client, const RECT& rect, std::uint8_t* rgba) {
    for (int y = rect.top; y < rect.bottom; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * client.cx;
        for (int x = rect.left; x < rect.right; ++x) {
            // 0xFF102030 becomes the bytes 10 20 30 FF; the source's top byte is not read.
            const std::uint32_t pixel = row[x];
            *rgba++ = static_cast<std::uint8_t>(pixel >> 16);
            *rgba++ = static_cast<std::uint8_t>(pixel >> 8);
            *rgba++ = static_cast<std::uint8_t>(pixel);
            *rgba++ = 0xFF;
        }
    }
}

POINT ClientPointAt(double x, double y, double scale) {
    // Negated so that NaN falls back to 1 too, as zero and negatives do.
    if (!(scale > 0)) {
        scale = 1;
    }
    // A bare cast would round towards zero: x = -0.25 at scale 0.5 must give -1, not 0.
    return POINT{static_cast<LONG>(std::floor(x / scale)),
                 static_cast<LONG>(std::floor(y / scale))};
}

double FitScale(double viewportWidth, double viewportHeight, double outerWidth,
                double outerHeight) {
    double scale = 1;
    // A size that is not positive sets no limit and is never divided by. 800 over 1000 gives 0.8.
    if (outerWidth > 0 && viewportWidth > 0) {
        scale = std::min(scale, viewportWidth / outerWidth);
    }
    if (outerHeight > 0 && viewportHeight > 0) {
        scale = std::min(scale, viewportHeight / outerHeight);
    }
    return scale;
}

}  // namespace webbackend
