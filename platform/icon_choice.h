// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Which image of an icon shows at a size, one rule for the layer's resources and every backend:
// the image nearest to the size, the larger of two as near (shrinking loses less than growing).
// Plain, so that a backend's native code can include it beside its window system's headers.
#pragma once

#include <cstdlib>
#include <vector>

namespace platform {

// Of `images`, of any type with a `width` in pixels, the one to show `size` pixels across;
// nullptr when there are none.
template <class Image>
const Image* NearestImage(const std::vector<Image>& images, int size) {
    const Image* nearest = nullptr;
    for (const Image& image : images) {
        if (nearest == nullptr) {
            nearest = &image;
            continue;
        }
        const int off = std::abs(image.width - size);
        const int best = std::abs(nearest->width - size);
        if (off < best || (off == best && image.width > nearest->width)) {
            nearest = &image;
        }
    }
    return nearest;
}

}  // namespace platform
