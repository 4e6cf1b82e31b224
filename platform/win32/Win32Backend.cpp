// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The product's window-system backend on Windows. This file is the window layer's side of it and
// never sees <windows.h>: it turns the layer's requests into calls of the native files of this
// folder, with plain types, and hands what the native windows report back to the layer. The waker
// brings the GUI thread to what other threads left in the layer's queue.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "platform/backend.h"
#include "platform/gdi.h"
#include "platform/gui_thread.h"
#include "platform/paintdc.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/translations.h"
#include "platform/win32/Controls.h"
#include "platform/win32/Failures.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Frames.h"
#include "platform/win32/MessageBoxes.h"
#include "platform/win32/ModalLoop.h"
#include "platform/win32/NativeTypes.h"
#include "platform/win32/Waker.h"
#include "platform/window.h"
#include "platform/window_focus.h"

namespace {

constexpr BYTE kDefaultCharset = 1;

win32::LayerHandle ToLayer(HWND hWnd) {
    return reinterpret_cast<win32::LayerHandle>(hWnd);
}

HWND FromLayer(win32::LayerHandle handle) {
    return reinterpret_cast<HWND>(handle);
}

win32::Rect ToNative(const RECT& rc) {
    return win32::Rect{rc.left, rc.top, rc.right, rc.bottom};
}

// The icon and every other image of its group, for the native side to pick from at its scale.
win32::IconSet ToNative(const platform::IconImage* image) {
    win32::IconSet icon;
    if (image == nullptr) {
        return icon;
    }
    icon.size = image->width;
    auto add = [&icon](const platform::IconImage& each) {
        icon.images.push_back(win32::IconPixels{each.width, each.height, each.pixels.data()});
    };
    if (const platform::IconResource* group = platform::FindIconGroup(image)) {
        std::for_each(group->images.begin(), group->images.end(), add);
    } else {
        add(*image);
    }
    return icon;
}

// The face that Windows itself shows dialogs in for a script (what "MS Shell Dlg" stands for on a
// Windows of that language), for a language whose script the template's Japanese face lacks
// (Hangul), draws in other forms (Han) or full-width (Cyrillic): each, like the template's, a
// face of one line in about 12 pixels at 9 points, which the template's controls were made for.
// Empty for the other scripts.
std::string ScriptFace(std::string_view script) {
    static constexpr std::pair<std::string_view, const char*> kFaces[] = {
        {"Hang", "Gulim"},
        {"Hans", "SimSun"},
        {"Hant", "PMingLiU"},
        {"Cyrl", "Microsoft Sans Serif"},
    };
    for (const auto& [name, face] : kFaces) {
        if (name == script) {
            return face;
        }
    }
    return "";
}

// A classic template names no character set or weight: the dialog manager takes the defaults.
win32::FontSpec FontOf(const platform::DialogTemplate& dialogTemplate) {
    win32::FontSpec font;
    font.face = dialogTemplate.faceName;
    font.pointSize = dialogTemplate.pointSize != 0 ? dialogTemplate.pointSize : 9;
    font.weight = dialogTemplate.weight;
    font.italic = dialogTemplate.italic != 0;
    font.charset = dialogTemplate.extended ? dialogTemplate.charset : kDefaultCharset;
    return font;
}

win32::ControlKind ToNative(platform::ControlKind kind) {
    switch (kind) {
        case platform::ControlKind::PushButton:
            return win32::ControlKind::PushButton;
        case platform::ControlKind::Icon:
            return win32::ControlKind::Icon;
        case platform::ControlKind::Text:
            break;
    }
    return win32::ControlKind::Text;
}

std::vector<win32::MenuEntry> ToNative(const std::vector<platform::MenuItem>& items) {
    std::vector<win32::MenuEntry> entries;
    entries.reserve(items.size());
    for (const platform::MenuItem& item : items) {
        entries.push_back(win32::MenuEntry{item.nFlags, item.nID, item.text});
    }
    return entries;
}

class Win32Backend final : public platform::WindowBackend, private win32::LayerSink {
public:
    // --- The wake-up ---

    void Wake() override { win32::PostWake(); }
    void WakeAfter(unsigned milliseconds) override { win32::WakeAfter(milliseconds); }

    // --- GUI thread ---

    bool InitApplication(int&, char**) override {
        std::string reason;
        if (!win32::StartFrames(*this, &reason)) {
            Say("cannot register the dialogs' window class", reason);
            return false;
        }
        if (!win32::StartWaker(*this, &reason)) {
            Say("cannot make the window that wakes the program", reason);
            win32::StopFrames();
            return false;
        }
        return true;
    }

    int RunApplication() override {
        win32::RunApplicationLoop();
        return 0;
    }

    void ExitApplication() override {
        win32::StopWaker();
        win32::StopFrames();
    }

    platform::DialogFontMetrics MeasureDialogFont(
        const platform::DialogTemplate& dialogTemplate) override {
        const win32::AlphabetMetrics measured = win32::Measure(FontOf(dialogTemplate));
        return platform::DialogFontMetrics{measured.advance, measured.height};
    }

    COLORREF FaceColor() override { return static_cast<COLORREF>(win32::FaceColour()); }

    bool CreateDialog(const platform::DialogLayout& layout) override {
        win32::DialogSpec native;
        native.handle = ToLayer(layout.hWnd);
        native.owner = ToLayer(layout.hWndOwner);
        native.modal = layout.modal;
        native.caption = layout.caption;
        if (layout.dialogTemplate != nullptr) {
            native.appWindow = (layout.dialogTemplate->exStyle & WS_EX_APPWINDOW) != 0;
            // The texts in the script's face where the language of the run has one; the base
            // units stay the template face's (MeasureDialogFont).
            native.font = FontOf(*layout.dialogTemplate);
            if (std::string face = ScriptFace(platform::TextScript(platform::UiLanguage()));
                !face.empty()) {
                native.font.face = std::move(face);
            }
        }
        native.client = win32::Size{layout.client.cx, layout.client.cy};
        native.pixels = layout.clientPixels;
        for (const platform::ControlLayout& control : layout.controls) {
            native.controls.push_back(win32::ControlSpec{
                ToLayer(control.hWnd), control.id, ToNative(control.kind), control.text,
                ToNative(control.rect), control.style, ToNative(control.icon)});
        }
        std::string reason;
        if (!win32::CreateFrame(native, &reason)) {
            Say("cannot create the window of \"" + layout.caption + "\"", reason);
            return false;
        }
        return true;
    }

    void DestroyDialog(HWND hWnd) override { win32::DestroyFrame(ToLayer(hWnd)); }

    void ShowWindow(HWND hWnd, bool bShow) override { win32::ShowNative(ToLayer(hWnd), bShow); }

    void EnableWindow(HWND hWnd, bool bEnable) override {
        win32::EnableNative(ToLayer(hWnd), bEnable);
    }

    void SetWindowText(HWND hWnd, const std::string& text) override {
        win32::SetNativeText(ToLayer(hWnd), text);
    }

    void SetFocus(HWND hWnd) override { win32::FocusNative(ToLayer(hWnd)); }

    HWND GetFocus() override { return FromLayer(win32::NativeFocus()); }

    void ShowDefaultButton(HWND hDialog, HWND hButton) override {
        win32::ShowDefaultButton(win32::NativeWindow(ToLayer(hDialog)),
                                 win32::NativeWindow(ToLayer(hButton)));
    }

    RECT WindowRect(HWND hWnd) override {
        win32::Rect rc = win32::FrameRect(ToLayer(hWnd));
        return RECT{rc.left, rc.top, rc.right, rc.bottom};
    }

    POINT ClientOrigin(HWND hWnd) override {
        win32::Point origin = win32::ClientOrigin(ToLayer(hWnd));
        return POINT{origin.x, origin.y};
    }

    bool IsIconic(HWND hWnd) override { return win32::IsMinimised(ToLayer(hWnd)); }

    void SetIcon(HWND hWnd, HICON hIcon, bool bBig) override {
        win32::SetFrameIcon(ToLayer(hWnd), ToNative(platform::IconImageFromHandle(hIcon)), bBig);
    }

    void SetTimer(HWND hWnd, UINT_PTR id, UINT elapse) override {
        win32::StartFrameTimer(ToLayer(hWnd), id, elapse);
    }

    void KillTimer(HWND hWnd, UINT_PTR id) override { win32::StopFrameTimer(ToLayer(hWnd), id); }

    void Repaint(HWND hWnd, const RECT& rc, bool bErase) override {
        platform::DeliverRepaint(hWnd, rc, bErase);
    }

    void PresentClient(HWND hWnd, const RECT& rc) override {
        win32::PresentPixels(ToLayer(hWnd), ToNative(rc));
    }

    void RunModalLoop(HWND hWnd) override { win32::RunModalLoop(ToLayer(hWnd)); }

    void EndModalLoop(HWND hWnd) override { win32::EndModalLoop(ToLayer(hWnd)); }

    void TrackSystemMenu(HWND hWnd, const std::vector<platform::MenuItem>& items,
                         POINT ptScreen) override {
        win32::ShowSystemMenuAt(ToLayer(hWnd), ToNative(items),
                                win32::Point{ptScreen.x, ptScreen.y});
    }

    void RunMessageBox(const std::shared_ptr<platform::MessageBoxRequest>& request) override {
        int answer =
            win32::RunMessageBox(win32::NativeWindow(ToLayer(request->Owner())), request->Text(),
                                 request->Caption(), request->Type(), platform::UiLanguage());
        request->Complete(answer);
    }

    void OpenMessageBox(const std::shared_ptr<platform::MessageBoxRequest>& request) override {
        RunMessageBox(request);
    }

    void WindowDestroyed(HWND hWnd) override {
        win32::CloseMessageBoxesOf(win32::NativeWindow(ToLayer(hWnd)));
    }

private:
    // What failed, and why as the system says it, where someone sees it.
    static void Say(const std::string& what, const std::string& reason) {
        win32::SayFailure(platform::ExecutableTitle(), what + ": " + reason);
    }

    // --- LayerSink: the GUI thread ---

    std::intptr_t Deliver(win32::LayerHandle window, unsigned message, std::uintptr_t wParam,
                          std::intptr_t lParam) override {
        return platform::DeliverMessage(FromLayer(window), message, wParam, lParam);
    }

    void FocusMoved(win32::LayerHandle window) override {
        platform::DeliverFocus(FromLayer(window));
    }

    std::vector<win32::MenuEntry> SystemMenu(win32::LayerHandle window) override {
        CWnd* pWnd = CWnd::FromHandle(FromLayer(window));
        CMenu* pMenu = pWnd != nullptr ? pWnd->GetSystemMenu(FALSE) : nullptr;
        return pMenu != nullptr ? ToNative(pMenu->Items()) : std::vector<win32::MenuEntry>{};
    }

    void Woken() override { platform::DeliverQueuedRepaints(); }

    void OpenWaitingMessageBoxes() override { platform::OpenQueuedMessageBoxes(); }

    bool MessageBoxesWait() override { return platform::WaitingMessageBoxes() > 0; }
};

// Lives as long as the process: windows may still go while static objects are destroyed.
Win32Backend& TheBackend() {
    static Win32Backend* backend = new Win32Backend;
    return *backend;
}

}  // namespace

namespace platform {
WindowBackend& Backend() {
    return TheBackend();
}
}  // namespace platform
