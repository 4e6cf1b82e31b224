// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The dialogs on screen: top-level windows whose client area shows the layer's pixels, with
// native controls on top, each at the resolution of its monitor (Dpi.h): what the layer sees of
// them and hears from them, sizes, rectangles, positions, is in logical pixels. The loops that run
// them are in ModalLoop.h. GUI thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/NativeTypes.h"

namespace win32 {

// A dialog's native window, from its creation to its destruction.
struct Frame {
    LayerHandle handle = 0;
    HWND__* hwnd = nullptr;
    HWND__* owner = nullptr;
    bool modal = false;
    unsigned dpi = 96;  // of the monitor the window is on
    FontSpec font;
    Size client;  // logical pixels
    const std::uint32_t* pixels = nullptr;
    std::vector<HWND__*> controls;
    std::vector<ControlSpec> controlSpecs;  // of each of the controls, in logical pixels
    IconSet icons[2];                       // the small icon, the big one
    HWND__* focus = nullptr;                // the control to focus when the dialog becomes active
    bool shown = false;
    bool loopEnded = false;  // EndModalLoop came
    std::size_t mirroredMenuItems = 0;
};

// False, with the system's reason, when the dialogs' window class cannot be registered.
bool StartFrames(LayerSink& sink, std::string* pReason);
void StopFrames();

// Where the native windows report to the layer.
LayerSink& Sink();

// The frame of a dialog, or of its own native window; nullptr for anything else.
Frame* FrameOf(LayerHandle dialog);
Frame* FrameOf(HWND__* window);
bool HasFrames();
// While set, destroying the last frame posts WM_QUIT, which ends the application's loop and every
// loop of the system's that runs under it.
void QuitWithLastFrame(bool quit);

// The colour of dialog faces, 0x00BBGGRR.
std::uint32_t FaceColour();

// Created hidden, sized from its client size, with its controls; false, with the system's reason
// and nothing left behind, when the window or a control cannot be made.
bool CreateFrame(const DialogSpec& dialog, std::string* pReason);
// Destroys the dialog with its controls and the windows it owns.
void DestroyFrame(LayerHandle dialog);

// The native window of a dialog or control, or nullptr; and back (0 when unknown).
HWND__* NativeWindow(LayerHandle window);
LayerHandle LayerWindow(HWND__* window);

// A dialog is centred (over its owner, else in the work area) when it is first shown.
void ShowNative(LayerHandle window, bool show);
void EnableNative(LayerHandle window, bool enable);
void SetNativeText(LayerHandle window, std::string_view text);
void FocusNative(LayerHandle window);
LayerHandle NativeFocus();
// In the layer's screen coordinates: the device's divided by the window's scale.
Rect FrameRect(LayerHandle dialog);
Point ClientOrigin(LayerHandle dialog);
bool IsMinimised(LayerHandle dialog);
// The window shows the image of the icon's group that fits its title bar (small) or its task-bar
// button and task switcher (big) at its resolution.
void SetFrameIcon(LayerHandle dialog, const IconSet& icon, bool big);

void StartFrameTimer(LayerHandle dialog, std::uintptr_t id, unsigned milliseconds);
void StopFrameTimer(LayerHandle dialog, std::uintptr_t id);

// The client pixels in `rect` changed: the next WM_PAINT puts them on screen.
void PresentPixels(LayerHandle dialog, const Rect& rect);

// `screen` in the layer's screen coordinates.
void ShowSystemMenuAt(LayerHandle dialog, const std::vector<MenuEntry>& items, Point screen);

}  // namespace win32
