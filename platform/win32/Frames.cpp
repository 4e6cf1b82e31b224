// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/win32/Frames.h"

#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/placement.h"
#include "platform/win32/ClientArea.h"
#include "platform/win32/Controls.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Icons.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/SystemMenu.h"
#include "platform/win32/Unicode.h"

namespace win32 {

namespace {

constexpr wchar_t kFrameClass[] = L"VarnelDialog";
// Asks the frame to show its system menu at the point in lParam, once the current message is done.
constexpr UINT kTrackMenuMessage = WM_APP + 1;
constexpr WPARAM kFirstSystemCommand = 0xF000;
constexpr DWORD kFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

struct State {
    LayerSink* sink = nullptr;
    std::unordered_map<LayerHandle, std::unique_ptr<Frame>> frames;
    std::unordered_map<LayerHandle, HWND> natives;  // dialogs and controls
    std::unordered_map<HWND, LayerHandle> layers;
    bool quitWithLastFrame = false;
};

State& S() {
    static State state;
    return state;
}

std::intptr_t Deliver(LayerHandle window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return S().sink->Deliver(window, message, wParam, lParam);
}

void MirrorMenu(Frame& frame) {
    MirrorSystemMenu(frame.hwnd, S().sink->SystemMenu(frame.handle), frame.mirroredMenuItems);
}

// The window's size around a client area of the logical size at the window's scale, whatever
// frame the system draws around it; the top-left corner stays.
void FitClient(const Frame& frame) {
    const Size device = ScaledSize(frame.client, frame.dpi);
    RECT window{};
    RECT client{};
    GetWindowRect(frame.hwnd, &window);
    GetClientRect(frame.hwnd, &client);
    const LONG width = window.right - window.left + device.cx - client.right;
    const LONG height = window.bottom - window.top + device.cy - client.bottom;
    SetWindowPos(frame.hwnd, nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowIcon(const Frame& frame, bool big) {
    const int size = GetSystemMetricsForDpi(big ? SM_CXICON : SM_CXSMICON, frame.dpi);
    const IconPixels image = NearestImage(frame.icons[big ? 1 : 0].images, size);
    HICON icon = image.pixels != nullptr ? NativeIcon(image) : nullptr;
    SendMessageW(frame.hwnd, WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                 reinterpret_cast<LPARAM>(icon));
}

// The monitor's resolution changed under the window (moved to another monitor, or the user
// changed the scale): it takes the size and place the system suggests, then fits its client area
// to the logical size at the new scale and lays its controls, fonts and icons out again. The
// layer sees none of it: its sizes and pixels stay as they were.
void Rescale(Frame& frame, unsigned dpi, const RECT& suggested) {
    frame.dpi = dpi;
    SetWindowPos(frame.hwnd, nullptr, suggested.left, suggested.top,
                 suggested.right - suggested.left, suggested.bottom - suggested.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    FitClient(frame);
    HFONT font = DialogFont(frame.font, dpi);
    for (std::size_t i = 0; i < frame.controls.size(); ++i) {
        ScaleControl(frame.controls[i], frame.controlSpecs[i], font, dpi);
    }
    ShowIcon(frame, false);
    ShowIcon(frame, true);
    InvalidateRect(frame.hwnd, nullptr, FALSE);
}

// A position in lParam in device pixels, as the layer's logical one.
LPARAM LogicalPosition(LPARAM lParam, unsigned dpi) {
    return MAKELPARAM(ToLogical(GET_X_LPARAM(lParam), dpi), ToLogical(GET_Y_LPARAM(lParam), dpi));
}

platform::ScreenRect ToScreen(const RECT& rc) {
    return platform::ScreenRect{rc.left, rc.top, rc.right, rc.bottom};
}

// Where the layer puts it (platform/placement.h), over the owner's frame inside the work area of
// the owner's monitor; without an owner, in the primary monitor's.
void Centre(const Frame& frame) {
    RECT window{};
    GetWindowRect(frame.hwnd, &window);
    RECT area{};
    if (frame.owner != nullptr) {
        GetWindowRect(frame.owner, &area);
    } else {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&area, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const platform::ScreenRect owner = ToScreen(area);
    const platform::ScreenPoint at =
        platform::CentredFrame(window.right - window.left, window.bottom - window.top,
                               frame.owner != nullptr ? &owner : nullptr, ToScreen(monitor.rcWork));
    SetWindowPos(frame.hwnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Centred where it belongs at its size there: a move onto a monitor of another resolution
// rescales the window on the way (WM_DPICHANGED).
void Place(const Frame& frame) {
    const unsigned dpi = frame.dpi;
    Centre(frame);
    if (frame.dpi != dpi) {
        Centre(frame);
    }
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Frame* frame = FrameOf(hwnd);
    if (frame == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    const LayerHandle handle = frame->handle;
    switch (message) {
        case WM_PAINT:
            PaintClient(hwnd, frame->pixels, frame->client, frame->dpi);
            return 0;
        case WM_ERASEBKGND:
            // The client pixels cover the whole client area.
            return 1;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            Deliver(handle, message, wParam, LogicalPosition(lParam, frame->dpi));
            return 0;
        case WM_TIMER:
            Deliver(handle, WM_TIMER, wParam);
            return 0;
        case WM_COMMAND:
            if (LayerHandle control = LayerWindow(reinterpret_cast<HWND>(lParam))) {
                Deliver(handle, WM_COMMAND, wParam, static_cast<LPARAM>(control));
            }
            return 0;
        case WM_SYSCOMMAND:
            // Closing and the program's own items are the program's to handle; moving, the
            // keyboard's menu and the rest stay the system's.
            if ((wParam & 0xFFF0) == SC_CLOSE || (wParam & 0xFFF0) < kFirstSystemCommand) {
                Deliver(handle, WM_SYSCOMMAND, wParam, lParam);
                return 0;
            }
            break;
        case WM_CLOSE:
            Deliver(handle, WM_CLOSE);
            return 0;
        case WM_CONTEXTMENU: {
            // (-1, -1): from the keyboard, no position.
            const bool fromKeyboard = GET_X_LPARAM(lParam) == -1 && GET_Y_LPARAM(lParam) == -1;
            Deliver(handle, WM_CONTEXTMENU, static_cast<WPARAM>(handle),
                    fromKeyboard ? lParam : LogicalPosition(lParam, frame->dpi));
            return 0;
        }
        case WM_DPICHANGED:
            Rescale(*frame, LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_INITMENUPOPUP:
            if (HIWORD(lParam) != 0) {
                MirrorMenu(*frame);
            }
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus != nullptr && GetParent(focus) == hwnd) {
                    frame->focus = focus;
                }
            } else if (frame->focus != nullptr && IsWindowEnabled(frame->focus)) {
                SetFocus(frame->focus);
                return 0;
            }
            break;
        case kTrackMenuMessage:
            TrackSystemMenu(hwnd, Point{static_cast<short>(LOWORD(lParam)),
                                        static_cast<short>(HIWORD(lParam))});
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

LayerSink& Sink() {
    return *S().sink;
}

Frame* FrameOf(LayerHandle dialog) {
    auto it = S().frames.find(dialog);
    return it == S().frames.end() ? nullptr : it->second.get();
}

Frame* FrameOf(HWND window) {
    auto it = S().layers.find(window);
    return it == S().layers.end() ? nullptr : FrameOf(it->second);
}

bool HasFrames() {
    return !S().frames.empty();
}

void QuitWithLastFrame(bool quit) {
    S().quitWithLastFrame = quit;
}

bool StartFrames(LayerSink& sink, std::string* pReason) {
    S().sink = &sink;
    // The manifest asks for version 6 of the common controls; loading them makes the buttons
    // and statics theirs.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FrameProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kFrameClass;
    if (RegisterClassExW(&windowClass) == 0) {
        *pReason = SystemErrorText(GetLastError());
        return false;
    }
    return true;
}

void StopFrames() {
    std::vector<LayerHandle> remaining;
    for (const auto& [handle, frame] : S().frames) {
        remaining.push_back(handle);
    }
    for (LayerHandle handle : remaining) {
        DestroyFrame(handle);
    }
    UnregisterClassW(kFrameClass, GetModuleHandleW(nullptr));
    ReleaseFonts();
    ReleaseIcons();
}

std::uint32_t FaceColour() {
    return GetSysColor(COLOR_BTNFACE);
}

bool CreateFrame(const DialogSpec& dialog, std::string* pReason) {
    auto frame = std::make_unique<Frame>();
    frame->handle = dialog.handle;
    frame->owner = NativeWindow(dialog.owner);
    frame->modal = dialog.modal;
    frame->font = dialog.font;
    frame->client = dialog.client;
    frame->pixels = dialog.pixels;

    // Sized first for the resolution it most likely opens at, its owner's or the system's, then
    // fitted to the monitor it is on.
    const DWORD exStyle = WS_EX_DLGMODALFRAME | (dialog.appWindow ? WS_EX_APPWINDOW : 0);
    const unsigned likelyDpi =
        frame->owner != nullptr ? WindowDpi(frame->owner) : GetDpiForSystem();
    const Size device = ScaledSize(dialog.client, likelyDpi);
    RECT bounds{0, 0, device.cx, device.cy};
    AdjustWindowRectExForDpi(&bounds, kFrameStyle, FALSE, exStyle, likelyDpi);
    HWND hwnd = CreateWindowExW(exStyle, kFrameClass, Widen(dialog.caption).c_str(), kFrameStyle,
                                CW_USEDEFAULT, CW_USEDEFAULT, bounds.right - bounds.left,
                                bounds.bottom - bounds.top, frame->owner, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    if (hwnd == nullptr) {
        *pReason = SystemErrorText(GetLastError());
        return false;
    }
    frame->hwnd = hwnd;
    frame->dpi = WindowDpi(hwnd);
    FitClient(*frame);
    HFONT font = DialogFont(dialog.font, frame->dpi);
    for (const ControlSpec& control : dialog.controls) {
        HWND child = CreateControl(hwnd, control, font, frame->dpi);
        if (child == nullptr) {
            *pReason = SystemErrorText(GetLastError());
            // Its controls go with it.
            DestroyWindow(hwnd);
            return false;
        }
        frame->controls.push_back(child);
        frame->controlSpecs.push_back(control);
    }
    State& state = S();
    state.natives[dialog.handle] = hwnd;
    state.layers[hwnd] = dialog.handle;
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
        state.natives[dialog.controls[i].handle] = frame->controls[i];
        state.layers[frame->controls[i]] = dialog.controls[i].handle;
    }
    state.frames[dialog.handle] = std::move(frame);
    return true;
}

void DestroyFrame(LayerHandle dialog) {
    State& state = S();
    auto it = state.frames.find(dialog);
    if (it == state.frames.end()) {
        return;
    }
    std::unique_ptr<Frame> frame = std::move(it->second);
    state.frames.erase(it);
    for (HWND window : frame->controls) {
        state.natives.erase(state.layers[window]);
        state.layers.erase(window);
    }
    state.natives.erase(dialog);
    state.layers.erase(frame->hwnd);
    // Gone from the maps first: the messages of its destruction find no frame to go to.
    DestroyWindow(frame->hwnd);
    if (state.frames.empty() && state.quitWithLastFrame) {
        PostQuitMessage(0);
    }
}

HWND NativeWindow(LayerHandle window) {
    auto it = S().natives.find(window);
    return it == S().natives.end() ? nullptr : it->second;
}

LayerHandle LayerWindow(HWND window) {
    auto it = S().layers.find(window);
    return it == S().layers.end() ? 0 : it->second;
}

void ShowNative(LayerHandle window, bool show) {
    HWND hwnd = NativeWindow(window);
    if (hwnd == nullptr) {
        return;
    }
    Frame* frame = FrameOf(window);
    if (frame == nullptr) {
        ShowWindow(hwnd, show ? SW_SHOWNA : SW_HIDE);
        return;
    }
    if (show && !frame->shown) {
        frame->shown = true;
        MirrorMenu(*frame);
        Place(*frame);
    }
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    if (show) {
        SetForegroundWindow(hwnd);
    }
}

void EnableNative(LayerHandle window, bool enable) {
    HWND hwnd = NativeWindow(window);
    if (hwnd == nullptr) {
        return;
    }
    // The layer has moved the focus away from a control before it disables it.
    EnableWindow(hwnd, enable ? TRUE : FALSE);
}

void SetNativeText(LayerHandle window, std::string_view text) {
    if (HWND hwnd = NativeWindow(window)) {
        SetWindowTextW(hwnd, Widen(text).c_str());
    }
}

void FocusNative(LayerHandle window) {
    HWND hwnd = NativeWindow(window);
    if (hwnd == nullptr) {
        return;
    }
    // A dialog that is not active yet gives the focus to the control when it becomes active.
    HWND root = GetAncestor(hwnd, GA_ROOT);
    if (Frame* frame = FrameOf(root); frame != nullptr && hwnd != root) {
        frame->focus = hwnd;
    }
    if (GetActiveWindow() == root) {
        SetFocus(hwnd);
    }
}

LayerHandle NativeFocus() {
    return LayerWindow(GetFocus());
}

Rect FrameRect(LayerHandle dialog) {
    Frame* frame = FrameOf(dialog);
    if (frame == nullptr) {
        return Rect{};
    }
    RECT rc{};
    GetWindowRect(frame->hwnd, &rc);
    return ToLogical(Rect{rc.left, rc.top, rc.right, rc.bottom}, frame->dpi);
}

Point ClientOrigin(LayerHandle dialog) {
    Frame* frame = FrameOf(dialog);
    if (frame == nullptr) {
        return Point{};
    }
    POINT origin{0, 0};
    ClientToScreen(frame->hwnd, &origin);
    return Point{ToLogical(origin.x, frame->dpi), ToLogical(origin.y, frame->dpi)};
}

bool IsMinimised(LayerHandle dialog) {
    HWND hwnd = NativeWindow(dialog);
    return hwnd != nullptr && IsIconic(hwnd);
}

void SetFrameIcon(LayerHandle dialog, const IconSet& icon, bool big) {
    if (Frame* frame = FrameOf(dialog)) {
        frame->icons[big ? 1 : 0] = icon;
        ShowIcon(*frame, big);
    }
}

void StartFrameTimer(LayerHandle dialog, std::uintptr_t id, unsigned milliseconds) {
    if (HWND hwnd = NativeWindow(dialog)) {
        SetTimer(hwnd, id, milliseconds, nullptr);
    }
}

void StopFrameTimer(LayerHandle dialog, std::uintptr_t id) {
    if (HWND hwnd = NativeWindow(dialog)) {
        KillTimer(hwnd, id);
    }
}

void PresentPixels(LayerHandle dialog, const Rect& rect) {
    if (Frame* frame = FrameOf(dialog)) {
        const Rect device = ToDevice(rect, frame->dpi);
        RECT rc{device.left, device.top, device.right, device.bottom};
        InvalidateRect(frame->hwnd, &rc, FALSE);
    }
}

void ShowSystemMenuAt(LayerHandle dialog, const std::vector<MenuEntry>& items, Point screen) {
    Frame* frame = FrameOf(dialog);
    if (frame == nullptr) {
        return;
    }
    MirrorSystemMenu(frame->hwnd, items, frame->mirroredMenuItems);
    PostMessageW(frame->hwnd, kTrackMenuMessage, 0,
                 MAKELPARAM(ToDevice(screen.x, frame->dpi), ToDevice(screen.y, frame->dpi)));
}

}  // namespace win32
