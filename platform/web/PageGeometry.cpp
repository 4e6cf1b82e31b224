// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/web/PageGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/styles.h"

namespace webbackend {

RECT FrameRect(SIZE client) {
    return RECT{-kFrameBorder, -kFrameBorder - kCaptionHeight, client.cx + kFrameBorder,
                client.cy + kFrameBorder};
}

RECT CanvasRect(const std::vector<platform::ControlLayout>& controls) {
    RECT bounds{};
    for (const platform::ControlLayout& control : controls) {
        if ((control.style & WS_VISIBLE) == 0) {
            UnionRect(&bounds, &bounds, &control.rect);
        }
    }
    return bounds;
}

CanvasPatch PatchToPresent(const std::uint32_t* pixels, SIZE client, const RECT& canvas,
                           const RECT& rc) {
    CanvasPatch patch;
    const RECT clientRect{0, 0, client.cx, client.cy};
    RECT shown{};
    if (!IntersectRect(&shown, &canvas, &clientRect) || !IntersectRect(&patch.rect, &shown, &rc)) {
        patch.rect = RECT{};
        return patch;
    }
    const int width = patch.rect.right - patch.rect.left;
    const int height = patch.rect.bottom - patch.rect.top;
    patch.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    std::uint8_t* out = patch.rgba.data();
    for (int y = patch.rect.top; y < patch.rect.bottom; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * client.cx;
        for (int x = patch.rect.left; x < patch.rect.right; ++x) {
            const std::uint32_t pixel = row[x];
            *out++ = static_cast<std::uint8_t>(pixel >> 16);
            *out++ = static_cast<std::uint8_t>(pixel >> 8);
            *out++ = static_cast<std::uint8_t>(pixel);
            *out++ = 0xFF;
        }
    }
    return patch;
}

POINT ClientPointAt(double x, double y, double scale) {
    if (!(scale > 0)) {
        scale = 1;
    }
    return POINT{static_cast<LONG>(std::floor(x / scale)),
                 static_cast<LONG>(std::floor(y / scale))};
}

double FitScale(double viewportWidth, double viewportHeight, double outerWidth,
                double outerHeight) {
    double scale = 1;
    if (outerWidth > 0 && viewportWidth > 0) {
        scale = std::min(scale, viewportWidth / outerWidth);
    }
    if (outerHeight > 0 && viewportHeight > 0) {
        scale = std::min(scale, viewportHeight / outerHeight);
    }
    return scale;
}

}  // namespace webbackend
