// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/language.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

namespace platform {

namespace {

bool IsCLocale(std::string_view name) {
    return name == "C" || name == "POSIX";
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A language name cut into its language and region, both lower case: "en_US.UTF-8@euro",
// "en-US" and "zh-Hans-CN" as {"en", "us"} and {"zh", "cn"}. The language is two or three ASCII
// letters; a region, two letters or three digits.
struct LanguageTag {
    std::string language;
    std::string region;
};

std::optional<LanguageTag> Parse(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    LanguageTag tag;
    std::size_t index = 0;
    while (!name.empty()) {
        const std::size_t end = name.find_first_of("_-");
        const std::string_view part = name.substr(0, end);
        name = end == std::string_view::npos ? std::string_view() : name.substr(end + 1);
        const bool letters = std::all_of(part.begin(), part.end(), IsAsciiLetter);
        const bool digits =
            std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
        std::string lower(part);
        std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
        if (index++ == 0) {
            if (!letters || part.size() < 2 || part.size() > 3) {
                return std::nullopt;
            }
            tag.language = lower;
        } else if (tag.region.empty() && part.size() == (letters ? 2u : 3u) &&
                   (letters || digits)) {
            tag.region = lower;
        }
    }
    if (tag.language.empty()) {
        return std::nullopt;
    }
    return tag;
}

}  // namespace

std::vector<std::string> LanguagesFromLocale(const LocaleVariables& variables) {
    const char* locale = "C";
    for (const char* value : {variables.lcAll, variables.lcMessages, variables.lang}) {
        if (value != nullptr && value[0] != '\0') {
            locale = value;
            break;
        }
    }
    std::vector<std::string> languages;
    if (variables.language != nullptr && !IsCLocale(locale)) {
        std::string_view list(variables.language);
        while (!list.empty()) {
            const std::size_t end = list.find(':');
            if (end != 0) {
                languages.emplace_back(list.substr(0, end));
            }
            list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        }
    }
    languages.emplace_back(locale);
    return languages;
}

LANGID ChooseLanguage(const std::vector<std::string>& wanted,
                      const std::vector<ResourceLanguage>& available) {
    if (available.empty()) {
        return 0;
    }
    std::vector<std::pair<LanguageTag, LANGID>> offered;
    for (const ResourceLanguage& language : available) {
        if (std::optional<LanguageTag> tag = Parse(language.name)) {
            offered.emplace_back(std::move(*tag), language.id);
        }
    }
    const LANGID own = available.front().id;
    for (const std::string& name : wanted) {
        if (IsCLocale(std::string_view(name).substr(0, name.find_first_of(".@")))) {
            return own;
        }
        const std::optional<LanguageTag> asked = Parse(name);
        if (!asked) {
            continue;
        }
        std::optional<LANGID> sameLanguage;
        for (const auto& [tag, id] : offered) {
            if (tag.language != asked->language) {
                continue;
            }
            if (tag.region == asked->region) {
                return id;
            }
            if (!sameLanguage) {
                sameLanguage = id;
            }
        }
        if (sameLanguage) {
            return *sameLanguage;
        }
    }
    return own;
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
std::vector<std::string> UserLanguages() {
    // Read before the program starts a thread, and never written: nothing can race the reads.
    auto variable = [](const char* name) {
        return std::getenv(name);  // NOLINT(concurrency-mt-unsafe)
    };
    return LanguagesFromLocale(
        {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")});
}
#endif

void ChooseUiLanguage() {
    SetUiLanguage(ChooseLanguage(UserLanguages(), ResourceLanguages()));
}

}  // namespace platform
