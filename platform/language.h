// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The language of the run, chosen once before the first window as each system chooses: on Linux
// from the locale variables in gettext's order, on Windows from the user's preferred UI languages.
// The choice is a function of those values alone, so that a test can feed it any.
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

// The languages that the variables ask for, best first, as gettext reads them: the locale is the
// first of LC_ALL, LC_MESSAGES and LANG that is set and not empty ("C" when none is); the entries
// of LANGUAGE come before it unless the locale is C or POSIX.
std::vector<std::string> LanguagesFromLocale(const LocaleVariables& variables);

// The language that `wanted` (locale or Windows names, best first: "en_GB.UTF-8", "en-GB") asks
// for among `available` (the program's own first): the first name that one of them matches, on
// language and region, else on language alone. "C" and "POSIX" ask for the program's own
// language; a name that names no language (empty, "..", not ASCII) asks for nothing. None
// matching: the program's own. 0 when nothing is available.
LANGID ChooseLanguage(const std::vector<std::string>& wanted,
                      const std::vector<ResourceLanguage>& available);

// What the system says that the user reads, best first: the locale variables (Linux), the user's
// preferred UI languages (Windows, platform/win32/UserLanguages.cpp).
std::vector<std::string> UserLanguages();

// Sets the language of the run (SetUiLanguage) from UserLanguages and the registered languages.
// Once, before the first window.
void ChooseUiLanguage();

}  // namespace platform
