// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Japanese, the program's own language: its resources are in force wherever the language of the
// run has none of its own. The label says "right click", yet the left button is the one that hits.
#include "res/Languages.h"

namespace {

const LanguageRegistration g_japanese(
    LanguageRegistration::Own,
    {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
     "ja-JP",
     {
         .antCaption = "Ant",
         .exitButton = "終了",
         .startButton = "開始",
         .label = "動く蟻さんを右クリックでしとめてください。全部しとめたらクリア",
         .stopButton = "停止",
         .aboutCaption = "Varnelのﾊﾞｰｼﾞｮﾝ情報",
         .versionLine = "Varnel Version 1.0",
         .copyrightLine = "Copyright (C) 2026 Varnel",
         .okButton = "OK",
         .aboutItem = "Varnel のﾊﾞｰｼﾞｮﾝ情報(&A)...",
         .allKilled = "",
         .fileDescription = "Varnel MFC ｱﾌﾟﾘｹｰｼｮﾝ",
         .productName = "Varnel ｱﾌﾟﾘｹｰｼｮﾝ",
         .legalCopyright = "Copyright (C) 2026 Varnel",
     }});

}  // namespace
