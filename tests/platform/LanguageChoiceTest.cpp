// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The language of the run, as each system asks for it: LANGUAGE's list and then the locale on
// Linux, the user's preferred UI languages on Windows. None that the program has: English; only C
// and POSIX ask for the program's own language. Malformed values pick by the same rules or ask for
// nothing, and print nothing.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/language.h"

namespace {

// Checks how a list of wanted languages is matched against the languages of the program's
// resources to give one LANGID. Choose turns the locale variables into such a list with
// LanguagesFromLocale and passes it to ChooseLanguage; ExpectChoices hands ChooseLanguage a list
// as it stands. The first two tests match against kAvailable, the others against resources of
// their own. The order of the resources is part of the input: the first is the program's own
// language, and the lists put a wrong candidate ahead of the right one to show that a plain first
// match is not enough.
constexpr LANGID kJapanese = 0x0411;
constexpr LANGID kEnglish = 0x0409;
constexpr LANGID kGerman = 0x0407;
// A LANGID holds the primary language in its low 10 bits and the sublanguage above them: 0x0416
// and 0x0816 are both language 0x16, with sublanguages 1 and 2. Comparing whole LANGIDs therefore
// tells the regions apart, where comparing the language alone would not.
constexpr LANGID kPortugueseBrazil = 0x0416;
constexpr LANGID kPortuguesePortugal = 0x0816;
constexpr LANGID kSerbianCyrillic = 0x281A;
constexpr LANGID kSerbianLatin = 0x241A;
constexpr LANGID kChineseSimplified = 0x0804;
constexpr LANGID kChineseTraditional = 0x0404;

// The program's own language first; a language in two regions, the principal one second; two
// languages in two scripts each, the one that dropping the script would pick first.
const std::vector<platform::ResourceLanguage> kAvailable = {
    {kJapanese, "ja-JP", nullptr},
    {kEnglish, "en-US", nullptr},
    {kGerman, "de-DE", nullptr},
    {kPortugueseBrazil, "pt-BR", nullptr},
    {kPortuguesePortugal, "pt-PT", nullptr},
    {kSerbianCyrillic, "sr-Cyrl-RS", nullptr},
    {kSerbianLatin, "sr-Latn-RS", nullptr},
    {kChineseSimplified, "zh-Hans-CN", nullptr},
    {kChineseTraditional, "zh-Hant-TW", nullptr},
};

// An unset variable is nullopt, which differs from one set to an empty string; both occur in the
// cases. The cases name just the members they set, and designated initialisers must follow the
// order of declaration, so reordering these members breaks the cases that set more than one.
struct Environment {
    std::optional<std::string> language = std::nullopt;
    std::optional<std::string> lcAll = std::nullopt;
    std::optional<std::string> lcMessages = std::nullopt;
    std::optional<std::string> lang = std::nullopt;
};

// The pointer leads into the string held by the optional, so it is valid only while that optional
// lives unchanged. An unset variable becomes null, as getenv would give it, and an empty one a
// pointer to "".
const char* Value(const std::optional<std::string>& value) {
    return value ? value->c_str() : nullptr;
}

// The four values go in by position and have one type, so swapping two would compile and change
// the precedence. For {.lcAll = "fr_FR.UTF-8", .lang = "ja_JP.UTF-8"} the call gets null,
// "fr_FR.UTF-8", null, "ja_JP.UTF-8", and English is expected, because LANG does not count once
// LC_ALL is set.
LANGID Choose(const Environment& env) {
    return platform::ChooseLanguage(
        platform::LanguagesFromLocale(
            {Value(env.language), Value(env.lcAll), Value(env.lcMessages), Value(env.lang)}),
        kAvailable);
}

// The text in what is printed when a choice is wrong; without it a failure would not tell its
// case, as all of them share one expectation.
struct EnvironmentCase {
    const char* what;
    Environment env;
    LANGID expected;
};

// The locale is the first non-empty one of LC_ALL, LC_MESSAGES and LANG. If there is none, or it
// is C or POSIX, LANGUAGE is not looked at and the result is kJapanese. Otherwise the entries of
// LANGUAGE are tried before the locale: "fr:nl" with ja_JP.UTF-8 passes over both entries and
// gives kJapanese, while the same list with sv_SE.UTF-8 finds nothing at all and gives kEnglish.
TEST(LanguageChoice, FromTheLocaleVariablesLanguageFirstThenTheLocale) {
    // Both long values must be taken whole. The list is 20000 entries of 6 bytes and then "en",
    // 120002 bytes in all; a list cut short would lose its one usable entry, and LANG would give
    // kJapanese instead of the expected kEnglish.
    const std::string longName(100000, 'a');
    std::string longList;
    for (int i = 0; i < 20000; ++i) {
        longList += "xx_YY:";
    }
    longList += "en";
    // Where an entry is to be skipped or honoured, the other variable often gives a different
    // answer, so that the wrong path shows. "en\xff" with a Japanese LANG must give kJapanese:
    // accepting the damaged entry as English would give kEnglish. "fi:C" with a Swedish LANG gives
    // kJapanese because C is an answer in itself and ends the search before the fallback to
    // English. "pt_AO" gives kPortuguesePortugal although Brazil is listed first.
    const std::vector<EnvironmentCase> cases = {
        {"nothing set", {}, kJapanese},
        {"C", {.lang = "C"}, kJapanese},
        {"POSIX", {.lang = "POSIX"}, kJapanese},
        {"C.UTF-8", {.lang = "C.UTF-8"}, kJapanese},
        {"Japanese", {.lang = "ja_JP.UTF-8"}, kJapanese},
        {"English", {.lang = "en_US.UTF-8"}, kEnglish},
        {"English of another region", {.lang = "en_GB.UTF-8"}, kEnglish},
        {"the language alone", {.lang = "en"}, kEnglish},
        {"a modifier", {.lang = "en_US@euro"}, kEnglish},
        {"names in other cases", {.lang = "EN_us.utf8"}, kEnglish},
        {"a language without resources: English", {.lang = "fr_FR.UTF-8"}, kEnglish},
        {"Swedish: English", {.lang = "sv_SE.UTF-8"}, kEnglish},
        {"Finnish alone: English", {.lang = "fi"}, kEnglish},
        {"Finnish in LANGUAGE, then the C locale: the program's own",
         {.language = "fi", .lang = "C.UTF-8"},
         kJapanese},
        {"a language with resources after one without",
         {.language = "nl:de", .lang = "ja_JP.UTF-8"},
         kGerman},
        {"LC_MESSAGES before LANG", {.lcMessages = "en_US.UTF-8", .lang = "ja_JP.UTF-8"}, kEnglish},
        {"LC_ALL before LC_MESSAGES",
         {.lcAll = "ja_JP.UTF-8", .lcMessages = "en_US.UTF-8", .lang = "en_US.UTF-8"},
         kJapanese},
        {"an empty LC_ALL counts as unset", {.lcAll = "", .lang = "en_US.UTF-8"}, kEnglish},
        {"the locale alone counts, not the variables after it",
         {.lcAll = "fr_FR.UTF-8", .lang = "ja_JP.UTF-8"},
         kEnglish},
        {"LANGUAGE first", {.language = "fr:en", .lang = "ja_JP.UTF-8"}, kEnglish},
        {"LANGUAGE in its order", {.language = "ja:en", .lang = "en_US.UTF-8"}, kJapanese},
        {"LANGUAGE without resources leaves the locale",
         {.language = "fr:nl", .lang = "ja_JP.UTF-8"},
         kJapanese},
        {"neither LANGUAGE nor the locale has resources: English",
         {.language = "fr:nl", .lang = "sv_SE.UTF-8"},
         kEnglish},
        {"LANGUAGE ignored without a locale", {.language = "en"}, kJapanese},
        {"LANGUAGE ignored in the C locale", {.language = "en", .lang = "C"}, kJapanese},
        {"LANGUAGE ignored in the POSIX locale", {.language = "en", .lcAll = "POSIX"}, kJapanese},
        {"LANGUAGE honoured in C.UTF-8", {.language = "en", .lang = "C.UTF-8"}, kEnglish},
        {"C in LANGUAGE: the program's own",
         {.language = "C:en", .lang = "en_US.UTF-8"},
         kJapanese},
        {"language and region before language alone",
         {.language = "pt_PT", .lang = "C.UTF-8"},
         kPortuguesePortugal},
        {"language alone: its principal region",
         {.language = "pt", .lang = "C.UTF-8"},
         kPortuguesePortugal},
        {"a region without resources: the principal one",
         {.lang = "pt_AO.UTF-8"},
         kPortuguesePortugal},
        {"a region before the principal one", {.lang = "pt_BR.UTF-8"}, kPortugueseBrazil},
        {"a modifier that names a script",
         {.language = "sr@latin", .lang = "C.UTF-8"},
         kSerbianLatin},
        {"a script modifier after the region and code set",
         {.lang = "sr_RS.UTF-8@latin"},
         kSerbianLatin},
        {"the other script modifier", {.lang = "sr_RS@cyrillic"}, kSerbianCyrillic},
        {"no script: the first of the region", {.lang = "sr_RS.UTF-8"}, kSerbianCyrillic},
        {"the region names the script's resource", {.lang = "zh_TW.UTF-8"}, kChineseTraditional},
        {"a bare language in two scripts: the principal region's",
         {.language = "zh", .lang = "C.UTF-8"},
         kChineseSimplified},
        {"Hong Kong writes Traditional Chinese", {.lang = "zh_HK.UTF-8"}, kChineseTraditional},
        {"so does Macao", {.lang = "zh_MO.UTF-8"}, kChineseTraditional},
        {"Singapore writes Simplified Chinese", {.lang = "zh_SG.UTF-8"}, kChineseSimplified},
        {"an empty LANGUAGE", {.language = "", .lang = "en_US.UTF-8"}, kEnglish},
        {"empty entries", {.language = ":::en::", .lang = "ja_JP.UTF-8"}, kEnglish},
        {"..", {.language = "..", .lang = "en_US.UTF-8"}, kEnglish},
        {".. as the locale asks for nothing: English", {.lang = ".."}, kEnglish},
        {"an empty LANG", {.lang = ""}, kJapanese},
        {"no language before the region", {.lang = "_US.UTF-8"}, kEnglish},
        {"a language of one letter", {.lang = "e_US"}, kEnglish},
        {"a language of four letters", {.lang = "engl_US"}, kEnglish},
        {"a very long locale", {.lang = longName}, kEnglish},
        {"a very long list", {.language = longList, .lang = "ja_JP.UTF-8"}, kEnglish},
        {"bytes that are not UTF-8 as the language", {.lang = "\xff\xfe_US.UTF-8"}, kEnglish},
        {"bytes that are not UTF-8 in the code set", {.lang = "en_US.\xff\xfe"}, kEnglish},
        {"a language that is not ASCII",
         {.language = "\xe6\x97\xa5:en", .lang = "C.UTF-8"},
         kEnglish},
        {"bytes after the language", {.language = "en\xff", .lang = "ja_JP.UTF-8"}, kJapanese},
        {"C after languages without resources: the program's own",
         {.language = "fi:C", .lang = "sv_SE.UTF-8"},
         kJapanese},
    };
    // The capture spans the whole loop, as the malformed values may not print anything. Googletest
    // allows one capture per stream at a time, so each must be ended before another test starts
    // one.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    for (const EnvironmentCase& c : cases) {
        EXPECT_EQ(Choose(c.env), c.expected) << c.what;
    }
    // Fetching the text also ends the capture. Googletest reports failures on stdout, so a wrong
    // choice in the loop lands in this text too and is shown when this comparison fails.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The names stand in order of preference. No description is needed, since ExpectChoices prints the
// list itself on a failure.
struct ListCase {
    std::vector<std::string> preferred;
    LANGID expected;
};

// The resources are a parameter because the same request can have another answer with another
// list: "zh_HK.UTF-8" gives Hong Kong's resource where there is one and Taiwan's where there is
// not.
void ExpectChoices(const std::vector<ListCase>& cases,
                   const std::vector<platform::ResourceLanguage>& available) {
    for (const ListCase& c : cases) {
        std::string list;
        for (const std::string& name : c.preferred) {
            // The quotes make an empty name visible in the message: {"", "x-private"} prints as ""
            // "x-private", where bare names would hide the first.
            list += "\"" + name + "\" ";
        }
        EXPECT_EQ(platform::ChooseLanguage(c.preferred, available), c.expected) << list;
    }
}

// An empty list gives English here, whereas no locale variable at all gives the program's own
// language. The locale path therefore has to ask for that language explicitly and cannot stand for
// it by an empty list.
TEST(LanguageChoice, FromTheUsersPreferredUiLanguagesInOrder) {
    // A script that is spelled out outweighs the region: "zh-Hans-TW" gives kChineseSimplified
    // although the resource for Taiwan is Traditional. "sr-Latn-ME" keeps its script when its
    // region has no resource, so the Cyrillic one listed first does not win. The fallback to
    // English waits for the end of the list: {"fr-FR", "ja-JP"} gives kJapanese.
    const std::vector<ListCase> cases = {
        {{}, kEnglish},
        {{"en-US"}, kEnglish},
        {{"ja-JP"}, kJapanese},
        {{"ja-JP", "en-US"}, kJapanese},
        {{"fr-FR", "en-GB"}, kEnglish},
        {{"fr-FR", "de-DE"}, kGerman},
        {{"nl", "de"}, kGerman},
        {{"nl"}, kEnglish},
        {{"sv-SE", "fi-FI"}, kEnglish},
        {{"fr-FR", "ja-JP"}, kJapanese},
        {{"zh-Hans-CN", "en-US"}, kChineseSimplified},
        {{"zh-Hant"}, kChineseTraditional},
        {{"zh-Hant-HK"}, kChineseTraditional},
        {{"zh-Hans-TW"}, kChineseSimplified},
        {{"sr-Latn"}, kSerbianLatin},
        {{"sr-Latn-ME"}, kSerbianLatin},
        {{"en-Latn-US"}, kEnglish},
        {{"pt"}, kPortuguesePortugal},
        {{"ko-KR", "en-US"}, kEnglish},
        {{"ko-KR"}, kEnglish},
        {{"pt-PT"}, kPortuguesePortugal},
        {{"pt-BR", "pt-PT"}, kPortugueseBrazil},
        {{"", "x-private", "en-US"}, kEnglish},
    };
    ExpectChoices(cases, kAvailable);
}

// Resources named as Windows and locales name them, by language and region alone: a script is
// filled in from the language and region on both sides, and a bare language takes the region
// that a table names, where nothing in its spelling points to it (Arabic is Egypt's, listed after
// Saudi Arabia's).
TEST(LanguageChoice, ScriptsAndPrincipalRegionsFromTablesWhereNamesSpellNone) {
    constexpr LANGID kChineseHongKong = 0x0C04;
    constexpr LANGID kArabicSaudiArabia = 0x0401;
    constexpr LANGID kArabicEgypt = 0x0C01;
    // The order sets traps for a first match: Hong Kong stands before Taiwan, Latin Serbian before
    // the plain sr-RS that has to be understood as Cyrillic, and Saudi Arabia before Egypt.
    const std::vector<platform::ResourceLanguage> available = {
        {kJapanese, "ja-JP", nullptr},           {kEnglish, "en-US", nullptr},
        {kChineseSimplified, "zh-CN", nullptr},  {kChineseHongKong, "zh-HK", nullptr},
        {kChineseTraditional, "zh-TW", nullptr}, {kSerbianLatin, "sr-Latn-RS", nullptr},
        {kSerbianCyrillic, "sr-RS", nullptr},    {kArabicSaudiArabia, "ar-SA", nullptr},
        {kArabicEgypt, "ar-EG", nullptr},
    };
    // "zh_MO.UTF-8" has no resource of its region; its script comes out as Traditional, which
    // leaves Hong Kong and Taiwan, and the principal region Taiwan wins although it is listed
    // later. "zh-Hans-HK" matches Hong Kong by region but not by script, so it goes to zh-CN.
    const std::vector<ListCase> cases = {
        {{"ja-JP"}, kJapanese},
        {{"ja"}, kJapanese},
        {{"en"}, kEnglish},
        {{"en-GB"}, kEnglish},
        {{"zh-Hant"}, kChineseTraditional},
        {{"zh-Hans"}, kChineseSimplified},
        {{"zh"}, kChineseSimplified},
        {{"zh_SG.UTF-8"}, kChineseSimplified},
        {{"zh-Hans-HK"}, kChineseSimplified},
        {{"zh_HK.UTF-8"}, kChineseHongKong},
        {{"zh_MO.UTF-8"}, kChineseTraditional},
        {{"zh-TW"}, kChineseTraditional},
        {{"sr_RS.UTF-8"}, kSerbianCyrillic},
        {{"sr"}, kSerbianCyrillic},
        {{"sr-Cyrl"}, kSerbianCyrillic},
        {{"sr_RS@latin"}, kSerbianLatin},
        {{"ar"}, kArabicEgypt},
        {{"ar-SA"}, kArabicSaudiArabia},
    };
    ExpectChoices(cases, available);
}

TEST(LanguageChoice, NothingToChooseFrom) {
    // Both fallbacks, English and the program's own language, need a resource to point at. With
    // none the result is 0, which is no LANGID used here.
    EXPECT_EQ(platform::ChooseLanguage({"en-US"}, {}), 0);
}

// English is the language for those the program lacks only where it has English; else its own.
TEST(LanguageChoice, WithoutEnglishTheProgramsOwnForTheRest) {
    const std::vector<platform::ResourceLanguage> available = {{kJapanese, "ja-JP", nullptr},
                                                               {kGerman, "de-DE", nullptr}};
    // A language without resources must not end the search, not even English: {"en-US", "de"} goes
    // on to German. The fallback to Japanese, the first entry, comes after the whole list has
    // failed.
    ExpectChoices({{{"sv-SE"}, kJapanese}, {{"en-US", "de"}, kGerman}}, available);
}

// English in two regions: the principal one serves those the program lacks.
TEST(LanguageChoice, EnglishOfItsPrincipalRegionForTheRest) {
    constexpr LANGID kEnglishBritain = 0x0809;
    // Britain is listed before the United States, so a fallback that took the first English
    // resource would give 0x0809 for Swedish and fail.
    const std::vector<platform::ResourceLanguage> available = {{kJapanese, "ja-JP", nullptr},
                                                               {kEnglishBritain, "en-GB", nullptr},
                                                               {kEnglish, "en-US", nullptr}};
    // The second case shows that the preference for the principal region does not override a
    // region that was asked for and exists.
    ExpectChoices({{{"sv-SE"}, kEnglish}, {{"en-GB"}, kEnglishBritain}}, available);
}

}  // namespace
