// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The game's languages as a browser's languages choose them: the program's rule over the languages
// it registers gives, row for row, what the page's rule (language.js) gives over the same
// languages before the program has loaded, so that the page fetches the fonts that the program
// will show (the shared table tests/platform/web/language-choices.tsv).
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/language.h"
#include "platform/resources.h"

namespace {

struct Row {
    std::vector<std::string> languages;
    std::string expected;
};

std::vector<Row> Rows() {
    std::ifstream table(VARNEL_LANGUAGE_CHOICES);
    std::vector<Row> rows;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::size_t tab = line.find('\t');
        Row row;
        std::istringstream languages(line.substr(0, tab));
        for (std::string language; languages >> language;) {
            if (language != "-") {
                row.languages.push_back(language);
            }
        }
        row.expected = line.substr(tab + 1);
        rows.push_back(row);
    }
    return rows;
}

std::string NameOf(LANGID id, const std::vector<platform::ResourceLanguage>& languages) {
    for (const platform::ResourceLanguage& language : languages) {
        if (language.id == id) {
            return language.name;
        }
    }
    return "(none)";
}

TEST(GameLanguages, TheBrowsersLanguagesChooseAsThePageExpects) {
    const std::vector<Row> rows = Rows();
    ASSERT_FALSE(rows.empty()) << "no rows in " << VARNEL_LANGUAGE_CHOICES;
    const std::vector<platform::ResourceLanguage> languages = platform::ResourceLanguages();
    for (const Row& row : rows) {
        std::string asked;
        for (const std::string& language : row.languages) {
            asked += language + " ";
        }
        EXPECT_EQ(NameOf(platform::ChooseLanguage(row.languages, languages), languages),
                  row.expected)
            << asked;
    }
}

}  // namespace
