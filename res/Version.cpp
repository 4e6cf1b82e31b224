// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "res/Version.h"

const VersionBlock& VarnelVersion() {
    static const VersionBlock version{
        {1, 0, 0, 1},
        {1, 0, 0, 1},
        0x3F,
        0,
        VOS__WINDOWS32,
        VFT_APP,
        0,
        0,
        0,
        "041104b0",
        {
            {"Comments", ""},
            {"CompanyName", ""},
            {"FileDescription", "Varnel MFC ｱﾌﾟﾘｹｰｼｮﾝ"},
            {"FileVersion", "1, 0, 0, 1"},
            {"InternalName", "Varnel"},
            {"LegalCopyright", "Copyright (C) 2026 Varnel"},
            {"LegalTrademarks", ""},
            {"OriginalFilename", "Varnel.EXE"},
            {"PrivateBuild", ""},
            {"ProductName", "Varnel ｱﾌﾟﾘｹｰｼｮﾝ"},
            {"ProductVersion", "1, 0, 0, 1"},
            {"SpecialBuild", ""},
        },
        {{0x0411, 0x04B0}},
    };
    return version;
}
