// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The dialogs that the Win32 backend's tests open: a main dialog laid out as the game's (a field,
// three push buttons, an icon) in the game's font, and a small owned one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/afx.h"
#include "platform/win32/NativeTypes.h"

namespace testdialogs {

constexpr UINT kDialog = 10;
constexpr UINT kOwned = 11;
constexpr UINT kIcon = 20;
constexpr int kField = 1000;
constexpr int kStart = 1005;
constexpr int kStop = 1006;
constexpr int kIconView = 1010;

// The icon's group: one image for each size that a title bar or a task bar asks for at 100 to
// 200 %, each a plain square.
constexpr int kIconSizes[] = {64, 48, 40, 32, 24, 20, 16};

inline platform::DialogTemplate Template(const char* caption, DWORD exStyle) {
    platform::DialogTemplate t;
    t.extended = true;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.exStyle = exStyle;
    t.cx = 323;
    t.cy = 276;
    t.caption = caption;
    t.pointSize = 9;
    t.charset = 1;
    t.faceName = "ＭＳ Ｐゴシック";
    return t;
}

inline platform::ResourceTable TestResources() {
    platform::ResourceTable table;
    platform::DialogTemplate main = Template("蟻 Test", WS_EX_APPWINDOW);
    main.items = {
        {"BUTTON", IDOK, "終了", 0, 268, 246, 48, 23,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {"STATIC", kField, "----", 0, 7, 7, 309, 232,
         WS_CHILD | WS_DISABLED | WS_BORDER | WS_GROUP | SS_LEFT},
        {"BUTTON", kStart, "開始", 0, 166, 246, 48, 23,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
        {"BUTTON", kStop, "停止", 0, 215, 246, 48, 23,
         WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_TABSTOP | BS_PUSHBUTTON},
        {"STATIC", kIconView, "", kIcon, 110, 245, 20, 20, WS_CHILD | WS_VISIBLE | SS_ICON},
    };
    table.dialogs[kDialog] = main;
    platform::DialogTemplate owned = Template("Owned", 0);
    owned.cx = 100;
    owned.cy = 40;
    owned.items = {{"BUTTON", IDOK, "OK", 0, 40, 10, 50, 14,
                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON}};
    table.dialogs[kOwned] = owned;
    for (int size : kIconSizes) {
        table.icons[kIcon].images.push_back(platform::IconImage{
            size, size, std::vector<std::uint32_t>(std::size_t(size) * size, 0xFF000000u)});
    }
    return table;
}

inline win32::LayerHandle Handle(const CWnd* pWnd) {
    return reinterpret_cast<win32::LayerHandle>(pWnd->GetSafeHwnd());
}

inline win32::LayerHandle Handle(const CWnd& dialog, int nID) {
    return Handle(dialog.GetDlgItem(nID));
}

}  // namespace testdialogs
