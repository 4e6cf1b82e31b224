// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The dialogs on screen: top-level windows whose client area shows the layer's pixels, with
// native controls on top, and the message loops that run them. GUI thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/win32/NativeTypes.h"

namespace win32 {

void StartFrames(LayerSink& sink);
void StopFrames();

// The colour of dialog faces, 0x00BBGGRR.
std::uint32_t FaceColour();

// Created hidden, sized from its client size, with its controls.
void CreateFrame(const DialogSpec& spec);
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
// The button looks like the dialog's default button and no other push button of it does; 0: none.
void ShowDefaultLook(LayerHandle dialog, LayerHandle button);

Rect FrameRect(LayerHandle dialog);
Point ClientOrigin(LayerHandle dialog);
bool IsMinimised(LayerHandle dialog);
void SetFrameIcon(LayerHandle dialog, const IconPixels& image, bool big);

void StartFrameTimer(LayerHandle dialog, std::uintptr_t id, unsigned milliseconds);
void StopFrameTimer(LayerHandle dialog, std::uintptr_t id);

// The client pixels in `rect` changed: the next WM_PAINT puts them on screen.
void PresentPixels(LayerHandle dialog, const Rect& rect);

void ShowSystemMenuAt(LayerHandle dialog, const std::vector<MenuEntry>& items, Point screen);

// Runs messages until EndModalLoop for the dialog, its owner disabled meanwhile.
void RunModalLoop(LayerHandle dialog);
void EndModalLoop(LayerHandle dialog);
// Runs messages until the last dialog is gone.
void RunApplicationLoop();

}  // namespace win32
