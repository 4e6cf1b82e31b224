// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The narrow interface between the window layer and the Win32 code of this folder: plain types
// only, so that neither side's names meet the other's. The layer names a window by its handle
// value (LayerHandle); the native side keeps the real window behind it. Native code passes its
// own handles between its files as the opaque HWND__* and friends, whose definitions only
// <windows.h> gives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HWND__;
struct HFONT__;
struct HICON__;

namespace win32 {

// A window as the layer names it; 0 for none.
using LayerHandle = std::uintptr_t;

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct Point {
    int x = 0;
    int y = 0;
};

struct Size {
    int cx = 0;
    int cy = 0;
};

// Rows from the top, 0xAARRGGBB with alpha 0 (transparent) or 255.
struct IconPixels {
    int width = 0;
    int height = 0;
    const std::uint32_t* pixels = nullptr;
};

// An icon as the layer chose it, at `size` logical pixels, with every image of its group: the
// native side shows the image nearest to the size at its scale.
struct IconSet {
    int size = 0;
    std::vector<IconPixels> images;
};

struct FontSpec {
    std::string face;  // UTF-8
    int pointSize = 9;
    int weight = 0;
    bool italic = false;
    int charset = 1;  // DEFAULT_CHARSET
};

enum class ControlKind { PushButton, Text, Icon };

struct ControlSpec {
    LayerHandle handle = 0;
    int id = 0;
    ControlKind kind = ControlKind::Text;
    std::string text;  // UTF-8
    Rect rect;         // in the dialog's logical client pixels
    std::uint32_t style = 0;
    IconSet icon;  // for ControlKind::Icon
};

struct DialogSpec {
    LayerHandle handle = 0;
    LayerHandle owner = 0;
    bool appWindow = false;  // has a task-bar button of its own
    bool modal = false;
    std::string caption;  // UTF-8
    FontSpec font;
    Size client;                            // logical pixels
    const std::uint32_t* pixels = nullptr;  // 0xFFRRGGBB, client.cx a row, owned by the layer
    std::vector<ControlSpec> controls;      // in tab order
};

struct MenuEntry {
    unsigned flags = 0;  // MF_SEPARATOR, MF_GRAYED, ...
    std::uintptr_t id = 0;
    std::string text;  // UTF-8, "&" marks the access key
};

// What the native windows hand to the layer. Called on the GUI thread only.
class LayerSink {
public:
    virtual ~LayerSink() = default;
    // A window message for the layer's window, with handles and positions in wParam/lParam
    // already the layer's (positions in logical pixels).
    virtual std::intptr_t Deliver(LayerHandle window, unsigned message, std::uintptr_t wParam,
                                  std::intptr_t lParam) = 0;
    // The keyboard focus moved to the window (a dialog or a control) by the system's own doing.
    virtual void FocusMoved(LayerHandle window) = 0;
    // Another thread asked for the GUI thread (PostWake), or a delay asked for with WakeAfter
    // has passed.
    virtual void Woken() = 0;
    // The outermost message loop is between two messages: the boxes that other threads wait for
    // may run their own loops now.
    virtual void OpenWaitingMessageBoxes() = 0;
    // Whether boxes that other threads wait for are still to be opened.
    virtual bool MessageBoxesWait() = 0;
    // The items of the window's system menu as the program made it, the standard ones first.
    virtual std::vector<MenuEntry> SystemMenu(LayerHandle window) = 0;
};

}  // namespace win32
