// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/win32/PreferredUiLanguages.h"

#include <windows.h>

#include "platform/win32/Unicode.h"

namespace win32 {

std::vector<std::string> PreferredUiLanguages() {
    ULONG count = 0;
    ULONG size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) {
        return {};
    }
    // The names one after another, each ending in a zero, the list in one more.
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) {
        return {};
    }
    std::vector<std::string> languages;
    std::wstring_view rest(names);
    while (!rest.empty() && rest.front() != L'\0') {
        const std::size_t end = rest.find(L'\0');
        languages.push_back(Narrow(rest.substr(0, end)));
        rest = end == std::wstring_view::npos ? std::wstring_view() : rest.substr(end + 1);
    }
    return languages;
}

}  // namespace win32
