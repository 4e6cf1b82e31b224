// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The dialog manager's focus, shared by every backend: which control of a dialog has the focus,
// which push button therefore looks like the default one (the one Enter presses), and where the
// focus goes when its control is disabled; CWnd's SetFocus, GetFocus and EnableWindow, which move
// it, are defined with these rules. The backends only show what is decided here.
#pragma once

#include "platform/types.h"

class CWnd;

namespace platform {

// The push button that Enter presses in the dialog, and the only one that looks like the default
// button: the push button with the dialog's focus, else the template's default push button
// (BS_DEFPUSHBUTTON); nullptr when there is neither.
CWnd* DefaultButton(const CWnd& dialog);

// The first tab stop after `after` in tab order (from the start when it is nullptr), wrapping
// round, that is visible and enabled and is not `after` itself; nullptr when there is none.
CWnd* NextTabStop(const CWnd& dialog, const CWnd* after);

// The focus is now on wnd, a control or the dialog itself: the dialog remembers it, also while
// another window is active, and the default look follows it.
void FocusMoved(CWnd& wnd);

// Shows the default look on DefaultButton(dialog) alone.
void ShowDefaultButton(CWnd& dialog);

// The control is being disabled. If it has its dialog's focus, the focus moves on to the next
// tab stop (the dialog itself when there is none), so that the keyboard never goes dead.
void HandOnFocus(CWnd& control);

// A backend's call on the GUI thread: the window system moved the keyboard focus to hWnd, a dialog
// or one of its controls (Tab, a click on a button); the layer's own SetFocus needs no report.
// Nothing for a handle that is gone.
void DeliverFocus(HWND hWnd);

}  // namespace platform
