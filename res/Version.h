// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The program's version block (resource 1): the fixed part, one string table per language, its
// keys in the order in which they are stored, and the Translation list, one entry per table.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

#define VS_VERSION_INFO 1

constexpr DWORD VOS__WINDOWS32 = 0x00000004;
constexpr DWORD VFT_APP = 0x00000001;

struct VersionBlock {
    std::array<WORD, 4> fileVersion;
    std::array<WORD, 4> productVersion;
    DWORD fileFlagsMask;
    DWORD fileFlags;
    DWORD fileOS;
    DWORD fileType;
    DWORD fileSubtype;
    DWORD fileDateMS;
    DWORD fileDateLS;
    std::string stringBlock;  // language and code page, e.g. "041104b0"
    std::vector<std::pair<std::string, std::string>> strings;  // UTF-8, in order
    std::vector<std::pair<WORD, WORD>> translations;           // language, code page
};

// The block's part in one language: the fixed part, that language's string table and its entry
// of the Translation list. VarnelVersion is the program's own language's; VarnelVersions every
// language's, the program's own first, as res/varnel.rc lists them.
const VersionBlock& VarnelVersion();
std::vector<VersionBlock> VarnelVersions();
