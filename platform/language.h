// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The language of the run, chosen once before the first window: on Linux from the locale variables
// (LANGUAGE's list, then the locale), on Windows from the user's preferred UI languages. The
// choice is a function of those values alone, so that a test can feed it any
// (tests/platform/LanguageChoiceTest.cpp).
#pragma once

#include <string>
#include <vector>

#include "platform/resources.h"

namespace platform {

// The locale variables as the environment holds them; nullptr when unset.
struct LocaleVariables {
    const char* language = nullptr;    // LANGUAGE
    const char* lcAll = nullptr;       // LC_ALL
    const char* lcMessages = nullptr;  // LC_MESSAGES
    const char* lang = nullptr;        // LANG
};

// The languages that the variables ask for, best first: the entries of LANGUAGE, unless the locale
// is C or POSIX, then the locale itself, the first of LC_ALL, LC_MESSAGES and LANG that is set and
// not empty ("C" when none is). The locale is read in gettext's order, but gettext stops at
// LANGUAGE's list where this goes on to the locale: a LANGUAGE whose languages the program lacks
// leaves the choice to the locale
// (LanguageChoice.FromTheLocaleVariablesLanguageFirstThenTheLocale).
std::vector<std::string> LanguagesFromLocale(const LocaleVariables& variables);

// The language that `wanted` (locale or Windows names, best first: "en_GB.UTF-8", "en-GB",
// "sr_RS@latin", "zh-Hant-TW") asks for among `available` (the program's own first): for the first
// name whose language is available, the resource in its script (a locale's "@latin" names one;
// where a name spells none, Chinese is Traditional in Taiwan, Hong Kong and Macao and Simplified
// elsewhere, Serbian Cyrillic, on both sides), never one in another script; among those, the one
// of its region, else the one of the language's principal region from a table ("pt" is
// Portugal's, "ar" Egypt's), else the first. "C" and "POSIX" ask for the
// program's own language; a name that names no language (empty, "..", not ASCII) asks for nothing.
// None matching: English (its principal region's) where the program has it, else the program's
// own. 0 when nothing is available.
LANGID ChooseLanguage(const std::vector<std::string>& wanted,
                      const std::vector<ResourceLanguage>& available);

// What the system says that the user reads, best first: the locale variables (Linux), the user's
// preferred UI languages (Windows, platform/win32/UserLanguages.cpp).
std::vector<std::string> UserLanguages();

// Sets the language of the run (SetUiLanguage) from UserLanguages and the registered languages.
// Once, before the first window.
void ChooseUiLanguage();

}  // namespace platform
