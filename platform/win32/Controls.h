// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The native controls of a dialog: push buttons and statics (text or icon), and which push button
// looks like the default one.
#pragma once

#include "platform/win32/NativeTypes.h"

namespace win32 {

// A child of `parent` with the template's styles, laid out at `dpi` in `font`.
HWND__* CreateControl(HWND__* parent, const ControlSpec& item, HFONT__* font, unsigned dpi);

// The control laid out again at another resolution: its place, its font and its icon's image.
void ScaleControl(HWND__* control, const ControlSpec& item, HFONT__* font, unsigned dpi);

// `button` looks like the dialog's default push button and no other push button of the dialog
// does; nullptr: none does.
void ShowDefaultButton(HWND__* dialog, HWND__* button);

}  // namespace win32
