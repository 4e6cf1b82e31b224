// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "res/Version.h"

#include "res/VersionNumbers.h"

// Builds the version block of the program's own language on the first call and returns that same
// object afterwards. The string block's name and the Translation entry must agree: "041104b0" is
// language 0x0411 followed by code page 0x04B0 in hexadecimal, so a change to one needs the other.
const VersionBlock& VarnelVersion() {
    static const VersionBlock version{
        {VARNEL_VERSION_NUMBERS},
        {VARNEL_VERSION_NUMBERS},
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
            {"FileVersion", VARNEL_VERSION_TEXT},
            {"InternalName", "Varnel"},
            {"LegalCopyright", "Copyright (C) 2026 Varnel"},
            {"LegalTrademarks", ""},
            {"OriginalFilename", "Varnel.EXE"},
            {"PrivateBuild", ""},
            {"ProductName", "Varnel ｱﾌﾟﾘｹｰｼｮﾝ"},
            {"ProductVersion", VARNEL_VERSION_TEXT},
            {"SpecialBuild", ""},
        },
        {{0x0411, 0x04B0}},
    };
    return version;
}
