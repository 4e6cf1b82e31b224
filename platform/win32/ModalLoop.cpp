// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/win32/ModalLoop.h"

#include <windows.h>

#include "platform/win32/Frames.h"
#include "platform/win32/Waker.h"

namespace win32 {

namespace {

// How many of our loops run on the GUI thread, one inside another; 1: the outermost runs.
int g_nLoops = 0;

class LoopScope {
public:
    LoopScope() { ++g_nLoops; }
    ~LoopScope() { --g_nLoops; }
    LoopScope(const LoopScope&) = delete;
    LoopScope& operator=(const LoopScope&) = delete;
};

// Handles the keys that the dialog manager owns: Escape and Enter go to the layer's dialog,
// Tab and the arrows move the focus. True when the message needs nothing more.
bool DialogKey(MSG& msg) {
    if (msg.hwnd == nullptr) {
        return false;
    }
    Frame* frame = FrameOf(GetAncestor(msg.hwnd, GA_ROOT));
    if (frame == nullptr) {
        return false;
    }
    // With no window focused, the active one gets every key as a system key; only Alt's own
    // keystrokes carry the context bit.
    const bool plainKey = msg.message == WM_KEYDOWN ||
                          (msg.message == WM_SYSKEYDOWN && (msg.lParam & (1 << 29)) == 0);
    if (plainKey && (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN)) {
        Sink().Deliver(frame->handle, WM_KEYDOWN, msg.wParam, 0);
        return true;
    }
    return IsDialogMessageW(frame->hwnd, &msg) != FALSE;
}

// Tells the layer where the focus went when the system moved it (Tab, a click on a button), so
// that the default look can follow it.
void ReportFocus() {
    static HWND reported = nullptr;
    HWND focus = GetFocus();
    if (focus == reported) {
        return;
    }
    reported = focus;
    if (LayerHandle window = LayerWindow(focus)) {
        Sink().FocusMoved(window);
    }
}

void Handle(MSG& msg) {
    if (!DialogKey(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    ReportFocus();
    // A box runs a loop of its own: from an inner loop, that loop could not end before the box.
    if (g_nLoops == 1) {
        Sink().OpenWaitingMessageBoxes();
        // Boxes asked for while those ran their loops woke the GUI thread inside them, where they
        // could not open; with no other message to come to this loop, they would wait for the
        // player's next move. The wake comes again, to this loop.
        if (Sink().MessageBoxesWait()) {
            PostWake();
        }
    }
}

// Waits for one message and handles it; false on WM_QUIT, which stays posted for the outer loops.
bool PumpMessage() {
    MSG msg{};
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
        }
        return false;
    }
    Handle(msg);
    return true;
}

}  // namespace

void RunModalLoop(LayerHandle dialog) {
    Frame* frame = FrameOf(dialog);
    if (frame == nullptr || frame->loopEnded) {
        return;
    }
    // As the dialog manager does: the owner takes no input while the dialog runs, and is
    // enabled again before the dialog goes, so that it becomes the active window.
    HWND owner = frame->owner;
    const bool disableOwner = frame->modal && owner != nullptr && IsWindowEnabled(owner);
    if (disableOwner) {
        EnableWindow(owner, FALSE);
    }
    LoopScope scope;
    while ((frame = FrameOf(dialog)) != nullptr && !frame->loopEnded && PumpMessage()) {
    }
    if (disableOwner && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
    }
}

void EndModalLoop(LayerHandle dialog) {
    if (Frame* frame = FrameOf(dialog)) {
        frame->loopEnded = true;
        // Wakes the loop should it be waiting.
        PostMessageW(frame->hwnd, WM_NULL, 0, 0);
    }
}

void RunApplicationLoop() {
    QuitWithLastFrame(true);
    LoopScope scope;
    while (HasFrames() && PumpMessage()) {
    }
    QuitWithLastFrame(false);
}

bool HandleWaitingMessages() {
    LoopScope scope;
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        Handle(msg);
    }
    return true;
}

}  // namespace win32
