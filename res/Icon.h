// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The application icon IDR_MAINFRAME: three overlapping black discs in a diagonal row, like an
// ant seen from above, on a transparent ground. The images are computed from that geometry.
#pragma once

#include <array>

#include "platform/resources.h"

struct IconDisc {
    double x;  // centre, in pixels from the image's upper left corner
    double y;
    double radius;
};

// The figure as drawn in a 32 x 32 image; res/varnel.svg draws the same circles.
constexpr std::array<IconDisc, 3> kIconDiscs = {{{10, 8, 5}, {16, 15, 5}, {23, 21, 5}}};

constexpr std::uint32_t kIconInk = 0xFF000000;
constexpr std::uint32_t kIconGround = 0x00000000;

// The figure scaled to a square image of `size` pixels.
platform::IconImage MakeIconImage(int size);

// The sizes of the icon group's images, largest first: 32 and 16 at 100 %, and what the title bar
// (16, 20, 24, 32) and the task bar and task switcher (32, 40, 48, 64) ask for at 125, 150 and
// 200 %, each drawn at its size rather than stretched from another.
constexpr std::array<int, 7> kMainIconSizes = {64, 48, 40, 32, 24, 20, 16};

// The icon group: an image of each of kMainIconSizes.
platform::IconResource MakeMainIcon();
