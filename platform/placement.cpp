// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/placement.h"

#include <algorithm>

namespace platform {

namespace {

// Centred over [start, end), then inside [workStart, workEnd), its start first.
int Centred(int size, int start, int end, int workStart, int workEnd) {
    const int centred = start + (end - start - size) / 2;
    return std::max(workStart, std::min(centred, workEnd - size));
}

}  // namespace

ScreenPoint CentredFrame(int width, int height, const ScreenRect* owner,
                         const ScreenRect& workArea) {
    const ScreenRect& over = owner != nullptr ? *owner : workArea;
    return ScreenPoint{Centred(width, over.left, over.right, workArea.left, workArea.right),
                       Centred(height, over.top, over.bottom, workArea.top, workArea.bottom)};
}

}  // namespace platform
