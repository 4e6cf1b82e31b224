// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// What Windows says that the user reads, as the language of the run takes it: the user's
// preferred UI languages by name, best first. Under Wine, the language of its Unix locale.
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/language.h"

namespace {

TEST(UserLanguages, AreThePreferredUiLanguagesByName) {
    const std::vector<std::string> languages = platform::UserLanguages();
    ASSERT_FALSE(languages.empty());
    const std::regex name("[a-z]{2,3}(-[A-Za-z0-9]+)*");
    for (const std::string& language : languages) {
        EXPECT_TRUE(std::regex_match(language, name)) << language;
    }
}

}  // namespace
