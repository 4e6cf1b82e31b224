// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "res/Version.h"

#include <cstdio>

#include "res/Languages.h"
#include "res/VersionNumbers.h"

namespace {

// Unicode (UTF-16), the code page of every string table.
constexpr WORD kCodePage = 0x04B0;

VersionBlock MakeVersion(const VarnelLanguage& language) {
    char block[9];
    std::snprintf(block, sizeof block, "%04x%04x", language.id, kCodePage);
    const VarnelTexts& texts = language.texts;
    return VersionBlock{
        {VARNEL_VERSION_NUMBERS},
        {VARNEL_VERSION_NUMBERS},
        0x3F,
        0,
        VOS__WINDOWS32,
        VFT_APP,
        0,
        0,
        0,
        block,
        {
            {"Comments", ""},
            {"CompanyName", ""},
            {"FileDescription", texts.fileDescription},
            {"FileVersion", VARNEL_VERSION_TEXT},
            {"InternalName", "Varnel"},
            {"LegalCopyright", texts.legalCopyright},
            {"LegalTrademarks", ""},
            {"OriginalFilename", "Varnel.EXE"},
            {"PrivateBuild", ""},
            {"ProductName", texts.productName},
            {"ProductVersion", VARNEL_VERSION_TEXT},
            {"SpecialBuild", ""},
        },
        {{language.id, kCodePage}},
    };
}

}  // namespace

const VersionBlock& VarnelVersion() {
    static const VersionBlock version = MakeVersion(*VarnelLanguages().front());
    return version;
}

std::vector<VersionBlock> VarnelVersions() {
    std::vector<VersionBlock> versions;
    for (const VarnelLanguage* language : VarnelLanguages()) {
        versions.push_back(MakeVersion(*language));
    }
    return versions;
}
