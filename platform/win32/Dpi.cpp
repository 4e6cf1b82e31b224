// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/win32/Dpi.h"

#include <windows.h>

#include "platform/icon_choice.h"

namespace win32 {

int ToLogical(int device, unsigned dpi) {
    // Integer division truncates toward zero, as the position over the scale must.
    return static_cast<int>(static_cast<long long>(device) * kLogicalDpi / dpi);
}

int ToDevice(int logical, unsigned dpi) {
    // The smallest d with ToLogical(d) == logical: the logical position times the scale, rounded
    // up (toward zero below it, where truncation runs the other way).
    const long long scaled = static_cast<long long>(logical) * dpi;
    const long long device = scaled >= 0 ? (scaled + kLogicalDpi - 1) / kLogicalDpi
                                         : scaled / static_cast<long long>(kLogicalDpi);
    return static_cast<int>(device);
}

Rect ToLogical(const Rect& device, unsigned dpi) {
    return Rect{ToLogical(device.left, dpi), ToLogical(device.top, dpi),
                ToLogical(device.right, dpi), ToLogical(device.bottom, dpi)};
}

Rect ToDevice(const Rect& logical, unsigned dpi) {
    return Rect{ToDevice(logical.left, dpi), ToDevice(logical.top, dpi),
                ToDevice(logical.right, dpi), ToDevice(logical.bottom, dpi)};
}

Size ScaledSize(const Size& logical, unsigned dpi) {
    const int scale = static_cast<int>(dpi);
    return Size{MulDiv(logical.cx, scale, kLogicalDpi), MulDiv(logical.cy, scale, kLogicalDpi)};
}

IconPixels NearestImage(const std::vector<IconPixels>& images, int size) {
    const IconPixels* nearest = platform::NearestImage(images, size);
    return nearest != nullptr ? *nearest : IconPixels{};
}

unsigned WindowDpi(HWND window) {
    const UINT dpi = GetDpiForWindow(window);
    return dpi != 0 ? dpi : kLogicalDpi;
}

}  // namespace win32
