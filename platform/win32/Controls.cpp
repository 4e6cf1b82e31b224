// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/win32/Controls.h"

#include <windows.h>

#include "platform/win32/Icons.h"
#include "platform/win32/Unicode.h"

namespace win32 {

namespace {

// The styles that a template may give each kind of control.
constexpr DWORD kCommonStyles = WS_VISIBLE | WS_DISABLED | WS_TABSTOP | WS_GROUP;
constexpr DWORD kButtonStyles = BS_TYPEMASK;
constexpr DWORD kStaticStyles = SS_TYPEMASK | SS_NOPREFIX | WS_BORDER;

}  // namespace

HWND CreateControl(HWND parent, const ControlSpec& spec, HFONT font) {
    const wchar_t* className = spec.kind == ControlKind::PushButton ? L"BUTTON" : L"STATIC";
    DWORD style = WS_CHILD | (spec.style & kCommonStyles);
    style |= spec.style & (spec.kind == ControlKind::PushButton ? kButtonStyles : kStaticStyles);
    std::wstring text = spec.kind == ControlKind::Icon ? std::wstring() : Widen(spec.text);
    HWND control = CreateWindowExW(
        0, className, text.c_str(), style, spec.rect.left, spec.rect.top,
        spec.rect.right - spec.rect.left, spec.rect.bottom - spec.rect.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), GetModuleHandleW(nullptr), nullptr);
    if (control == nullptr) {
        return nullptr;
    }
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (spec.kind == ControlKind::Icon && spec.icon.pixels != nullptr) {
        SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(NativeIcon(spec.icon)), 0);
    }
    return control;
}

void ShowDefaultButton(HWND dialog, HWND button) {
    if (dialog == nullptr) {
        return;
    }
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        const LRESULT code = SendMessageW(control, WM_GETDLGCODE, 0, 0);
        if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
            SendMessageW(control, BM_SETSTYLE, control == button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                         TRUE);
        }
    }
}

}  // namespace win32
