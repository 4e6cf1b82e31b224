// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// What the user reads in a browser: the languages the browser asks pages for
// (navigator.languages, handed to the module as Module.varnelLanguages), best first.
#include <cstdlib>
#include <sstream>

#include "platform/language.h"
#include "platform/web/PageCalls.h"

namespace platform {

std::vector<std::string> UserLanguages() {
    std::vector<std::string> languages;
    char* lines = varnel_page_languages();
    if (lines == nullptr) {
        return languages;
    }
    std::istringstream stream(lines);
    std::free(lines);  // NOLINT(cppcoreguidelines-no-malloc): the page allocates with malloc
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty()) {
            languages.push_back(line);
        }
    }
    return languages;
}

}  // namespace platform
