// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "res/Icon.h"

platform::IconImage MakeIconImage(int size) {
    platform::IconImage image{
        size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size, kIconGround)};
    const double scale = size / 32.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // A pixel is ink when its centre lies within a disc, so a disc of radius r covers
            // 2r pixels across at any size.
            const double px = (x + 0.5) / scale;
            const double py = (y + 0.5) / scale;
            for (const IconDisc& disc : kIconDiscs) {
                const double dx = px - disc.x;
                const double dy = py - disc.y;
                if (dx * dx + dy * dy <= disc.radius * disc.radius) {
                    image.pixels[y * size + x] = kIconInk;
                    break;
                }
            }
        }
    }
    return image;
}

platform::IconResource MakeMainIcon() {
    platform::IconResource icon;
    for (int size : kMainIconSizes) {
        icon.images.push_back(MakeIconImage(size));
    }
    return icon;
}
