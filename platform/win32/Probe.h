// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// What the tests of the Windows backend look at and do on the native side, in plain types, so
// that no test includes <windows.h>: the real windows' classes, styles and places, the screen's
// pixels, the system menu, message boxes, and input posted as the system would deliver it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/NativeTypes.h"

namespace win32::probe {

struct WindowFacts {
    bool exists = false;
    std::string className;
    std::string text;  // UTF-8
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    Rect frame;   // screen coordinates, device pixels
    Rect client;  // screen coordinates, device pixels
    bool visible = false;
    bool enabled = false;
    LayerHandle owner = 0;
};

WindowFacts Facts(LayerHandle window);

// The primary monitor's work area, in screen coordinates.
Rect WorkArea();

// Runs the calling thread's messages, as a loop of the backend's (ModalLoop.h), until `done`
// holds; false when `timeout` passed first.
bool RunMessagesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// The next window of the class (as CreateWindowEx names it, case aside) that the calling thread
// makes after `allowed` of them is refused, as a window system short of resources refuses one.
void RefuseWindowCreation(const std::string& className, int allowed);
// How many windows of the class this process has.
std::size_t CountWindows(const std::string& className);

// Restarts the GUI thread's frame pacing (FramePacing.h) as on a system without a
// high-resolution timer (Windows 10 before 1803) when `withoutHighResolution`, else as the system
// offers. From the GUI thread.
void RestartFramePacing(bool withoutHighResolution);
// The timer period in milliseconds that the frame pacing holds now (timeBeginPeriod), 0 for
// none: Wine says nothing of the periods that a program asks for.
unsigned HeldTimerPeriod();

// Moves the dialog's frame to the screen position, as a drag of its title bar would.
void MoveFrame(LayerHandle dialog, Point screen);

// Posts a message to the native window, as input would arrive.
void Post(LayerHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

// The texts of the native system menu's items, separators as "".
std::vector<std::string> SystemMenuTexts(LayerHandle dialog);

// The screen's pixel, 0x00BBGGRR.
std::uint32_t ScreenPixel(Point screen);

// The resolution that the system gives its monitors (the display scale: 96 is 100 %).
unsigned SystemDpi();

// What the screen shows of a dialog's client area, in device pixels, 0x00RRGGBB row by row.
struct DevicePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};
DevicePixels ClientPixels(LayerHandle dialog);

// The height of a control's font in pixels, as CreateFont takes it (negative: the characters').
int FontHeight(LayerHandle control);
// The width in pixels of the image that a dialog shows as its big or small icon, or that an icon
// static shows; 0 for none.
int WindowIconSize(LayerHandle dialog, bool big);
int StaticIconSize(LayerHandle control);

// Tells the dialog that its monitor's resolution is now `dpi`, as the system does when it moves
// to another monitor, with the system's suggestion for its frame (screen coordinates).
void ChangeDpi(LayerHandle dialog, unsigned dpi, Rect suggested);

// The message boxes of this process on screen, from any thread.
struct MessageBoxFacts {
    std::string caption;
    std::string text;
    LayerHandle owner = 0;  // 0 when the owner is not a dialog of the layer
    int fontHeight = 0;     // of the text, as FontHeight gives it
    bool owned = false;     // it has an owner window, whoever's
};
// The height of the font that the system's message boxes use at `dpi`, as FontHeight gives it.
int MessageFontHeight(unsigned dpi);
std::vector<MessageBoxFacts> MessageBoxes();
// Presses the button `id` (IDOK...) of the first box; false when there is none.
bool AnswerMessageBox(int id);

// While it lives, the process has no standard error, as a GUI program started from Explorer.
class WithoutStandardError {
public:
    WithoutStandardError();
    ~WithoutStandardError();
    WithoutStandardError(const WithoutStandardError&) = delete;
    WithoutStandardError& operator=(const WithoutStandardError&) = delete;

private:
    void* m_saved;
};

// Reads what the process sends to the debugger's output (OutputDebugString), as a debug monitor
// does, from construction on. One monitor at a time.
class DebugOutput {
public:
    DebugOutput();
    ~DebugOutput();
    DebugOutput(const DebugOutput&) = delete;
    DebugOutput& operator=(const DebugOutput&) = delete;

    // The next string sent, waiting up to `timeout`; "" when none came.
    std::string Next(std::chrono::milliseconds timeout);

private:
    void* m_bufferReady;
    void* m_dataReady;
    void* m_mapping;
    const char* m_view;
};

// What Explorer shows of an executable (a Unix path, which Wine maps to drive Z:): the fixed
// part of its version block, a value of one of its string tables, and its icon group's images.
struct FixedVersion {
    bool found = false;
    std::uint16_t fileVersion[4] = {};
    std::uint16_t productVersion[4] = {};
    std::uint32_t fileFlagsMask = 0;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOS = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    std::vector<std::uint32_t> translations;  // language in the low word, code page in the high
};
FixedVersion ReadFixedVersion(const std::string& path);
// nullopt-like: `found` false when the table or key is missing.
struct VersionString {
    bool found = false;
    std::string value;  // UTF-8
};
VersionString ReadVersionString(const std::string& path, const std::string& block,
                                const std::string& key);
// The sizes of the images of icon group `id`, e.g. {32, 16}.
std::vector<int> IconGroupSizes(const std::string& path, unsigned id);

}  // namespace win32::probe
