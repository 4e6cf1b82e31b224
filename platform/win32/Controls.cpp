// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/win32/Controls.h"

#include <windows.h>

#include "platform/win32/Dpi.h"
#include "platform/win32/Icons.h"
#include "platform/win32/Unicode.h"

namespace win32 {

namespace {

// The styles that a template may give each kind of control.
constexpr DWORD kCommonStyles = WS_VISIBLE | WS_DISABLED | WS_TABSTOP | WS_GROUP;
constexpr DWORD kButtonStyles = BS_TYPEMASK;
constexpr DWORD kStaticStyles = SS_TYPEMASK | SS_NOPREFIX | WS_BORDER;

// The font, and for an icon the image of its group nearest to its size at `dpi`.
void ShowAtScale(HWND control, const ControlSpec& item, HFONT font, unsigned dpi) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (item.kind == ControlKind::Icon) {
        // An icon of logical size 32 at 144 dpi looks for the image nearest to 48 pixels.
        const IconPixels image =
            NearestImage(item.icon.images, ScaledSize({item.icon.size, item.icon.size}, dpi).cx);
        if (image.pixels != nullptr) {
            SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(NativeIcon(image)), 0);
        }
    }
}

}  // namespace

HWND CreateControl(HWND parent, const ControlSpec& item, HFONT font, unsigned dpi) {
    const wchar_t* className = item.kind == ControlKind::PushButton ? L"BUTTON" : L"STATIC";
    DWORD style = WS_CHILD | (item.style & kCommonStyles);
    // The low style bits mean different things to each class: 1 is BS_DEFPUSHBUTTON for a button
    // but SS_CENTER for a static. So the mask follows the class chosen above.
    style |= item.style & (item.kind == ControlKind::PushButton ? kButtonStyles : kStaticStyles);
    // An icon static would take its text as the name of an icon resource; the image comes from
    // ShowAtScale instead.
    std::wstring text = item.kind == ControlKind::Icon ? std::wstring() : Widen(item.text);
    // Edges are converted, not the width, so controls that share a logical edge share the device
    // edge too. At 120 dpi, 10 to 50 becomes 13 to 63.
    const Rect rc = ToDevice(item.rect, dpi);
    HWND control = CreateWindowExW(0, className, text.c_str(), style, rc.left, rc.top,
                                   rc.right - rc.left, rc.bottom - rc.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)),
                                   GetModuleHandleW(nullptr), nullptr);
    if (control != nullptr) {
        ShowAtScale(control, item, font, dpi);
    }
    return control;
}

void ScaleControl(HWND control, const ControlSpec& item, HFONT font, unsigned dpi) {
    const Rect rc = ToDevice(item.rect, dpi);
    // The z-order stays as it is, since the dialog's tab order follows it; the nullptr before the
    // position is then ignored.
    SetWindowPos(control, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowAtScale(control, item, font, dpi);
}

void ShowDefaultButton(HWND dialog, HWND button) {
    if (dialog == nullptr) {
        return;
    }
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        // Push buttons report themselves as default or not default; statics report neither and are
        // passed over. With a null `button` no control matches, so each push button gets the plain
        // style.
        const LRESULT code = SendMessageW(control, WM_GETDLGCODE, 0, 0);
        if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
            SendMessageW(control, BM_SETSTYLE, control == button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                         TRUE);
        }
    }
}

}  // namespace win32
