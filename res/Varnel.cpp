// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "res/Varnel.h"

#include "platform/afx.h"
#include "res/Icon.h"
#include "res/resource.h"

namespace {

constexpr BYTE kDefaultCharset = 1;
constexpr char kDialogFont[] = "ＭＳ Ｐゴシック";

platform::DialogTemplate AboutBox() {
    platform::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.x = 0, t.y = 0, t.cx = 235, t.cy = 55;
    t.caption = "Varnelのﾊﾞｰｼﾞｮﾝ情報";
    t.pointSize = 9;
    t.faceName = kDialogFont;
    t.items = {
        {"STATIC", IDC_STATIC, "", IDR_MAINFRAME, 11, 17, 20, 20, WS_CHILD | WS_VISIBLE | SS_ICON},
        {"STATIC", IDC_STATIC, "Varnel Version 1.0", 0, 40, 10, 119, 8,
         WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX},
        {"STATIC", IDC_STATIC, "Copyright (C) 2026 Varnel", 0, 40, 25, 119, 8,
         WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT},
        {"BUTTON", IDOK, "OK", 0, 178, 7, 50, 14,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
    };
    return t;
}

platform::DialogTemplate AntDialog() {
    platform::DialogTemplate t;
    t.extended = true;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.exStyle = WS_EX_APPWINDOW;
    t.x = 0, t.y = 0, t.cx = 323, t.cy = 276;
    t.caption = "Ant";
    t.pointSize = 9;
    t.weight = 0;
    t.italic = 0;
    t.charset = kDefaultCharset;
    t.faceName = kDialogFont;
    // Template order is the tab order.
    t.items = {
        {"BUTTON", IDOK, "終了", 0, 268, 246, 48, 23,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        // Hidden and disabled: clicks over the field reach the dialog, which only wants the
        // control's rectangle.
        {"STATIC", IDC_FIELD, "----", 0, 7, 7, 309, 232,
         WS_CHILD | WS_DISABLED | WS_BORDER | WS_GROUP | SS_LEFT},
        {"BUTTON", IDC_START, "開始", 0, 166, 246, 48, 23,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
        {"STATIC", IDC_STATIC, "動く蟻さんを右クリックでしとめてください。全部しとめたらクリア", 0,
         7, 249, 133, 14, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT},
        {"BUTTON", IDC_STOP, "停止", 0, 215, 246, 48, 23,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    };
    return t;
}

// Every text is Japanese (language 1041); the platform keeps one language per table.
platform::ResourceTable MakeTable() {
    platform::ResourceTable table;
    table.dialogs[IDD_ABOUTBOX] = AboutBox();
    table.dialogs[IDD_ANT_DIALOG] = AntDialog();
    table.strings[IDS_ABOUTBOX] = "Varnel のﾊﾞｰｼﾞｮﾝ情報(&A)...";
    table.icons[IDR_MAINFRAME] = MakeMainIcon();
    return table;
}

// Registers the table before main() runs; nothing else refers to this object.
const struct Registrar {
    Registrar() { platform::SetResources(&VarnelResources()); }
} g_registrar;

}  // namespace

const platform::ResourceTable& VarnelResources() {
    static const platform::ResourceTable table = MakeTable();
    return table;
}
