// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Dialog fonts: made once per template font and resolution, kept until the application ends.
#pragma once

#include "platform/win32/NativeTypes.h"

namespace win32 {

// The font at `dpi` dots to the inch; the system's choice when the face is missing.
HFONT__* DialogFont(const FontSpec& wanted, unsigned dpi);

// The font's measures for dialog units in logical pixels (at 96 dpi, whatever the screen's scale):
// the width of "A-Z a-z" and the font's height.
struct AlphabetMetrics {
    int advance = 0;
    int height = 0;
};
AlphabetMetrics Measure(const FontSpec& wanted);

void ReleaseFonts();

}  // namespace win32
