// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The GUI thread's message loops: the pump that gives the dialog manager its keys (Escape, Enter,
// Tab) and every other message to its window, a dialog's modal loop and the application's loop.
// GUI thread only.
#pragma once

#include "platform/win32/NativeTypes.h"

namespace win32 {

// Runs messages until EndModalLoop for the dialog, its owner disabled meanwhile. An EndModalLoop,
// or the dialog's destruction, that comes first makes it return at once.
void RunModalLoop(LayerHandle dialog);
void EndModalLoop(LayerHandle dialog);
// Runs messages until the last dialog is gone.
void RunApplicationLoop();

}  // namespace win32
