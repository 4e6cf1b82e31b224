// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The native controls of a dialog: push buttons and statics (text or icon).
#pragma once

#include "platform/win32/NativeTypes.h"

namespace win32 {

// A child of `parent` at the control's rectangle, drawn in `font`, with the template's styles.
HWND__* CreateControl(HWND__* parent, const ControlSpec& spec, HFONT__* font);

}  // namespace win32
