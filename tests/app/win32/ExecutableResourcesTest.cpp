// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// What Windows itself reads from varnel.exe, against what the program holds in res/: the
// version block that Explorer shows, and the icon group.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/Probe.h"
#include "res/Icon.h"
#include "res/Version.h"
#include "res/resource.h"

namespace {

namespace probe = win32::probe;

TEST(ExecutableResources, TheVersionBlockIsTheProgramsOwn) {
    const VersionBlock& expected = VarnelVersion();
    probe::FixedVersion fixed = probe::ReadFixedVersion(VARNEL_EXE);
    ASSERT_TRUE(fixed.found);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fixed.fileVersion[i], expected.fileVersion[i]);
        EXPECT_EQ(fixed.productVersion[i], expected.productVersion[i]);
    }
    EXPECT_EQ(fixed.fileFlagsMask, expected.fileFlagsMask);
    EXPECT_EQ(fixed.fileFlags, expected.fileFlags);
    EXPECT_EQ(fixed.fileOS, expected.fileOS);
    EXPECT_EQ(fixed.fileType, expected.fileType);
    EXPECT_EQ(fixed.fileSubtype, expected.fileSubtype);
}

// Every language of res/ has its string table, and the Translation list names them in order, so
// that Explorer shows the user's.
TEST(ExecutableResources, TheVersionBlockSpeaksEveryLanguage) {
    std::vector<std::uint32_t> translations;
    for (const VersionBlock& language : VarnelVersions()) {
        SCOPED_TRACE(language.stringBlock);
        for (const auto& [id, codePage] : language.translations) {
            translations.push_back(id | (std::uint32_t{codePage} << 16));
        }
        for (const auto& [key, value] : language.strings) {
            SCOPED_TRACE(key);
            probe::VersionString found =
                probe::ReadVersionString(VARNEL_EXE, language.stringBlock, key);
            EXPECT_TRUE(found.found);
            EXPECT_EQ(found.value, value);
        }
    }
    EXPECT_GE(translations.size(), 2u);
    EXPECT_EQ(probe::ReadFixedVersion(VARNEL_EXE).translations, translations);
}

// Explorer, the task bar and the title bar pick from these at every display scale.
TEST(ExecutableResources, TheIconGroupHasTheProgramsSizes) {
    EXPECT_EQ(probe::IconGroupSizes(VARNEL_EXE, IDR_MAINFRAME),
              std::vector<int>(kMainIconSizes.begin(), kMainIconSizes.end()));
}

}  // namespace
