// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Where a dialog first appears, one rule for every backend: its frame centred over its owner's
// frame, else in the work area, then moved as little as keeps it inside the work area. The backend
// reports what the window system knows (the frame's size, the owner's frame, the work area) and
// puts the window where this says. Plain, so that a backend's native code can include it beside
// its window system's headers.
#pragma once

namespace platform {

// Screen pixels; right and bottom are outside.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The top-left corner of a frame `width` x `height` pixels: centred over `owner`, the owner's
// frame (nullptr: over the work area), halves truncated toward zero; then kept inside `workArea`,
// the work area of the monitor that the owner is on (else of the primary monitor). A frame larger
// than the work area keeps its top-left corner in it, where its title bar stays in reach.
ScreenPoint CentredFrame(int width, int height, const ScreenRect* owner,
                         const ScreenRect& workArea);

}  // namespace platform
