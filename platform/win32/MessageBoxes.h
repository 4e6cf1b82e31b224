// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The system's message box, owned by a dialog.
#pragma once

#include <string_view>

#include "platform/win32/NativeTypes.h"

namespace win32 {

// Runs the box modally (its owner disabled meanwhile) and returns the button pressed, or 0
// when the box was closed by CloseMessageBoxesOf. Its buttons speak `language` (a LANGID).
int RunMessageBox(HWND__* owner, std::string_view text, std::string_view caption, unsigned type,
                  unsigned short language);

// Ends every box of this thread that `owner` owns, at once.
void CloseMessageBoxesOf(HWND__* owner);

}  // namespace win32
