// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Native icons made from the layer's icon images, kept until the application ends.
#pragma once

#include "platform/win32/NativeTypes.h"

namespace win32 {

// The same image always gives the same icon.
HICON__* NativeIcon(const IconPixels& image);

void ReleaseIcons();

}  // namespace win32
