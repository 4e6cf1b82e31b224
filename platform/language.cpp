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

// A language name cut into its parts, all lower case: "en_US.UTF-8@euro", "en-US",
// "zh-Hant-TW" and "sr_RS@latin" as {"en", "", "us"}, {"en", "", "us"}, {"zh", "hant", "tw"} and
// {"sr", "latn", "rs"}. The language is two or three ASCII letters; a script, four letters, or
// the modifier that names one (a locale's "@latin", "@cyrillic"); a region, two letters or three
// digits. Other modifiers ("@euro") say nothing about the language and are left out. A language
// written in more than one script has one even where the name spells none (LikelyScript).
struct LanguageTag {
    std::string language;
    std::string script;
    std::string region;
};

std::string Lowered(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
    return lower;
}

std::string ScriptOfModifier(std::string_view modifier) {
    const std::string lower = Lowered(modifier);
    if (lower == "latin") {
        return "latn";
    }
    if (lower == "cyrillic") {
        return "cyrl";
    }
    return "";
}

// The script that a name which spells none means, for the languages written in more than one:
// "zh_HK" is Traditional Chinese, "zh" and "zh_SG" Simplified, "sr_RS" Cyrillic. "" for the
// others, which any script serves.
std::string_view LikelyScript(std::string_view language, std::string_view region) {
    struct Row {
        std::string_view language;
        std::string_view region;  // "": any other
        std::string_view script;
    };
    static constexpr Row kLikelyScripts[] = {
        {"sr", "", "cyrl"},   {"zh", "hk", "hant"}, {"zh", "mo", "hant"},
        {"zh", "tw", "hant"}, {"zh", "", "hans"},
    };
    for (const Row& row : kLikelyScripts) {
        if (row.language == language && (row.region.empty() || row.region == region)) {
            return row.script;
        }
    }
    return "";
}

std::optional<LanguageTag> Parse(std::string_view name) {
    LanguageTag tag;
    if (const std::size_t at = name.find('@'); at != std::string_view::npos) {
        tag.script = ScriptOfModifier(name.substr(at + 1));
    }
    name = name.substr(0, name.find_first_of(".@"));
    std::size_t index = 0;
    while (!name.empty()) {
        const std::size_t end = name.find_first_of("_-");
        const std::string_view part = name.substr(0, end);
        name = end == std::string_view::npos ? std::string_view() : name.substr(end + 1);
        const bool letters = std::all_of(part.begin(), part.end(), IsAsciiLetter);
        const bool digits =
            std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (index++ == 0) {
            if (!letters || part.size() < 2 || part.size() > 3) {
                return std::nullopt;
            }
            tag.language = Lowered(part);
        } else if (index == 2 && letters && part.size() == 4) {
            tag.script = Lowered(part);
        } else if (tag.region.empty() && part.size() == (letters ? 2u : 3u) &&
                   (letters || digits)) {
            tag.region = Lowered(part);
        }
    }
    if (tag.language.empty()) {
        return std::nullopt;
    }
    if (tag.script.empty()) {
        tag.script = LikelyScript(tag.language, tag.region);
    }
    return tag;
}

// Whether `tag` is the form of its language that a name without a region means: "pt" is
// Portugal's, "ar" Egypt's, "ca" Spain's, "zh-Hant" Taiwan's. From a table, as a language's code
// says nothing of its country ("ar" is not Argentina's, "ca" not Canada's, "be" not Belgium's).
bool InPrincipalRegion(const LanguageTag& tag) {
    struct Row {
        std::string_view language;
        std::string_view script;  // "": any
        std::string_view region;
    };
    static constexpr Row kPrincipalRegions[] = {
        {"af", "", "za"}, {"ar", "", "eg"}, {"az", "", "az"},     {"be", "", "by"},
        {"bg", "", "bg"}, {"bn", "", "bd"}, {"bs", "", "ba"},     {"ca", "", "es"},
        {"cs", "", "cz"}, {"cy", "", "gb"}, {"da", "", "dk"},     {"de", "", "de"},
        {"el", "", "gr"}, {"en", "", "us"}, {"es", "", "es"},     {"et", "", "ee"},
        {"eu", "", "es"}, {"fa", "", "ir"}, {"fi", "", "fi"},     {"fr", "", "fr"},
        {"ga", "", "ie"}, {"gl", "", "es"}, {"he", "", "il"},     {"hi", "", "in"},
        {"hr", "", "hr"}, {"hu", "", "hu"}, {"hy", "", "am"},     {"id", "", "id"},
        {"is", "", "is"}, {"it", "", "it"}, {"ja", "", "jp"},     {"ka", "", "ge"},
        {"kk", "", "kz"}, {"ko", "", "kr"}, {"lt", "", "lt"},     {"lv", "", "lv"},
        {"mk", "", "mk"}, {"ms", "", "my"}, {"nb", "", "no"},     {"nl", "", "nl"},
        {"nn", "", "no"}, {"pl", "", "pl"}, {"pt", "", "pt"},     {"ro", "", "ro"},
        {"ru", "", "ru"}, {"sk", "", "sk"}, {"sl", "", "si"},     {"sq", "", "al"},
        {"sr", "", "rs"}, {"sv", "", "se"}, {"sw", "", "tz"},     {"ta", "", "in"},
        {"th", "", "th"}, {"tr", "", "tr"}, {"uk", "", "ua"},     {"ur", "", "pk"},
        {"uz", "", "uz"}, {"vi", "", "vn"}, {"zh", "hans", "cn"}, {"zh", "hant", "tw"},
    };
    return std::any_of(
        std::begin(kPrincipalRegions), std::end(kPrincipalRegions), [&](const Row& row) {
            return row.language == tag.language &&
                   (row.script.empty() || row.script == tag.script) && row.region == tag.region;
        });
}

// How well an offered tag of the asked language serves: its script the asked one, then its
// region the asked one, then the principal region; 0 when it is written in another script than
// the one asked for (a tag without a script, of a language written in only one, may be in any).
int Closeness(const LanguageTag& offered, const LanguageTag& asked) {
    if (offered.language != asked.language ||
        (!asked.script.empty() && !offered.script.empty() && offered.script != asked.script)) {
        return 0;
    }
    return 1 + (!asked.script.empty() && offered.script == asked.script ? 4 : 0) +
           (!asked.region.empty() && offered.region == asked.region ? 2 : 0) +
           (InPrincipalRegion(offered) ? 1 : 0);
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
    // The closest offered to the language asked for; 0 for none.
    const auto closest = [&offered](const LanguageTag& asked) {
        int best = 0;
        LANGID chosen = 0;
        for (const auto& [tag, id] : offered) {
            if (const int closeness = Closeness(tag, asked); closeness > best) {
                best = closeness;
                chosen = id;
            }
        }
        return chosen;
    };
    const LANGID own = available.front().id;
    for (const std::string& name : wanted) {
        if (IsCLocale(std::string_view(name).substr(0, name.find_first_of(".@")))) {
            return own;
        }
        if (const std::optional<LanguageTag> asked = Parse(name)) {
            if (const LANGID chosen = closest(*asked)) {
                return chosen;
            }
        }
    }
    // None that the program has: English, which the most players read beside their own.
    const LANGID english = closest(LanguageTag{"en", "", ""});
    return english != 0 ? english : own;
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
