// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The player's screen at a scale factor, for tests of dialogs on the Qt backend: which screens
// there are, a click at a device pixel as the window system delivers it, and the pixels that a
// window shows. GUI thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace qtbackend {

// Before the application is made: the offscreen platform with the screens of a configuration
// file, at the scale factors listed ("1;1.25", in the screens' order).
void UseOffscreenScreens(const char* configFile, const char* scaleFactors);

// The scale factor of every screen, in Qt's order (the application is made if need be).
std::vector<double> ScreenScaleFactors();

// Moves the top-level window onto the screen at `index`; Qt scales it once events have run.
void MoveToScreen(HWND hWnd, std::size_t index);

// The scale factor that the window is drawn at now; 0 for no window.
double ScaleFactorOf(HWND hWnd);

// Presses and releases the left button at a device pixel of the window, as the window system
// reports it: Qt hands the window the device position divided by the scale factor.
void ClickDevicePixel(HWND hWnd, POINT device);

// The window as it is drawn at its scale, in device pixels, 0x00RRGGBB row by row.
struct DevicePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};
DevicePixels GrabDevicePixels(HWND hWnd);

// A static text of a dialog, drawn as it shows, and drawn again given `moreHeight` more pixels
// below it, where nothing of its lines is cut at its bottom edge.
struct StaticPicture {
    std::string text;
    DevicePixels shown;
    DevicePixels roomy;
};
// Every static text of the dialog that is not hidden, in creation order.
std::vector<StaticPicture> GrabStaticTexts(HWND hDialog, int moreHeight);

}  // namespace qtbackend
