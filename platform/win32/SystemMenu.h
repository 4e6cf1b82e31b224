// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The window's real system menu, with the items that the program appended to its own.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win32/NativeTypes.h"

namespace win32 {

// Appends to the native menu what `items` gained since `mirrored` of them were appended; a menu
// that the program put back to the standard one is rebuilt. The program's menu starts with the
// standard items, which the native menu has of its own.
void MirrorSystemMenu(HWND__* window, const std::vector<MenuEntry>& items, std::size_t& mirrored);

// Shows the native menu at a screen point; the chosen command comes as WM_SYSCOMMAND.
void TrackSystemMenu(HWND__* window, Point screen);

}  // namespace win32
