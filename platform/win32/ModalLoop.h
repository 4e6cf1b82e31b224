// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The GUI thread's message loops: the pump that gives the dialog manager its keys (Escape, Enter,
// Tab) and every other message to its window, a dialog's modal loop and the application's loop.
// The outermost of them shows the boxes that other threads wait for, between two messages
// (LayerSink::OpenWaitingMessageBoxes): a box runs a loop of its own, under which a modal loop
// started before it (the About box's) could not end. GUI thread only.
#pragma once

#include "platform/win32/NativeTypes.h"

namespace win32 {

// Runs messages until EndModalLoop for the dialog, its owner disabled meanwhile. An EndModalLoop,
// or the dialog's destruction, that comes first makes it return at once.
void RunModalLoop(LayerHandle dialog);
void EndModalLoop(LayerHandle dialog);
// Runs messages until the last dialog is gone.
void RunApplicationLoop();
// Handles the messages that wait and returns, as a loop of the caller's own (the tests') that
// counts as one of ours; false on WM_QUIT, which stays posted.
bool HandleWaitingMessages();

}  // namespace win32
