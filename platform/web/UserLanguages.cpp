// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// What the user reads in a browser: the languages the browser asks pages for
// (navigator.languages, handed to the module as Module.varnelLanguages), best first.
#include <cstdlib>
#include <string_view>

#include "platform/language.h"
#include "platform/web/PageCalls.h"

namespace platform {

std::vector<std::string> UserLanguages() {
    std::vector<std::string> languages;
    char* lines = varnel_page_languages();
    if (lines == nullptr) {
        return languages;
    }
    // Split by hand: a string stream would bring the C++ library's locales into the module.
    std::string_view rest(lines);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        if (!line.empty()) {
            languages.emplace_back(line);
        }
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    std::free(lines);  // NOLINT(cppcoreguidelines-no-malloc): the page allocates with malloc
    return languages;
}

}  // namespace platform
