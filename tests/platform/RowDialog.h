// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// A dialog template for tests of the window layer: the game's dialog in small, a hidden field
// over a row of push buttons. Exit (IDOK, the default button) comes first in tab order, then Start
// and Stop, with the field between them in template order.
#pragma once

#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/styles.h"

namespace testing_window {

constexpr UINT kDialog = 10;
constexpr int kField = 1000;
constexpr int kStart = 1005;
constexpr int kStop = 1006;

inline platform::ResourceTable RowDialogResources() {
    platform::ResourceTable table;
    platform::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 323;
    t.cy = 276;
    t.caption = "Test";
    t.pointSize = 9;
    t.faceName = "ＭＳ Ｐゴシック";
    t.items = {
        {"BUTTON", IDOK, "Exit", 0, 268, 246, 48, 23,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {"STATIC", kField, "----", 0, 7, 7, 309, 232,
         WS_CHILD | WS_DISABLED | WS_BORDER | WS_GROUP | SS_LEFT},
        {"BUTTON", kStart, "Start", 0, 166, 246, 48, 23,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
        {"BUTTON", kStop, "Stop", 0, 215, 246, 48, 23,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    };
    table.dialogs[kDialog] = t;
    return table;
}

}  // namespace testing_window
