// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/win32/Dpi.h"

#include <windows.h>

#include "platform/icon_choice.h"

namespace win32 {

namespace {

// Integer division truncates toward zero; these round toward minus and plus infinity.
long long FloorDiv(long long a, long long b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

long long CeilDiv(long long a, long long b) {
    return -FloorDiv(-a, b);
}

}  // namespace

int ToLogical(int device, unsigned dpi) {
    return static_cast<int>(FloorDiv(static_cast<long long>(device) * kLogicalDpi, dpi));
}

int ToDevice(int logical, unsigned dpi) {
    // The smallest d with ToLogical(d) == logical: the logical position times the scale, rounded
    // up.
    return static_cast<int>(CeilDiv(static_cast<long long>(logical) * dpi, kLogicalDpi));
}

Rect ToLogical(const Rect& device, unsigned dpi) {
    return Rect{ToLogical(device.left, dpi), ToLogical(device.top, dpi),
                ToLogical(device.right, dpi), ToLogical(device.bottom, dpi)};
}

Rect ToDevice(const Rect& logical, unsigned dpi) {
    return Rect{ToDevice(logical.left, dpi), ToDevice(logical.top, dpi),
                ToDevice(logical.right, dpi), ToDevice(logical.bottom, dpi)};
}

Size ToDevice(const Size& logical, unsigned dpi) {
    return Size{ToDevice(logical.cx, dpi), ToDevice(logical.cy, dpi)};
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
