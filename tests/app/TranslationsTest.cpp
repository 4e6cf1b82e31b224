// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Every translation against the program's own language: every text that it has, the same
// templates control for control and the same dialog base units (so that the field keeps its
// pixels), and every text fitting its control and shown by the face of its language, measured
// with the real fonts in that language. A failure names what is missing, does not fit or would
// fall back to another face.
#include <cstdio>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/afx.h"
#include "platform/backend.h"
#include "platform/gui_thread.h"
#include "platform/qt/TextProbe.h"
#include "res/Languages.h"
#include "res/Varnel.h"
#include "res/Version.h"
#include "res/resource.h"
#include "task/AntGameTask.h"

namespace {

using platform::DialogItemTemplate;
using platform::DialogTemplate;
using platform::ResourceTable;
using testing::HasSubstr;

// The room that a push button's frame and margins take on either side of its text.
constexpr int kButtonMargin = 6;

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

bool SameFrame(const DialogTemplate& a, const DialogTemplate& b) {
    return a.extended == b.extended && a.style == b.style && a.exStyle == b.exStyle &&
           a.helpId == b.helpId && a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy &&
           a.pointSize == b.pointSize && a.weight == b.weight && a.italic == b.italic &&
           a.charset == b.charset;
}

bool SameControl(const DialogItemTemplate& a, const DialogItemTemplate& b) {
    return a.className == b.className && a.id == b.id && a.resourceId == b.resourceId &&
           a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy && a.style == b.style &&
           a.exStyle == b.exStyle && a.helpId == b.helpId;
}

// What the control's text needs beyond its rectangle, at the template's font; "" when it fits.
std::string Overflow(const DialogTemplate& dialog, const DialogItemTemplate& control) {
    const SIZE base = platform::Backend().DialogBaseUnits(dialog);
    const bool button = control.className == "BUTTON";
    const int width = MulDiv(control.cx, base.cx, 4) - (button ? 2 * kButtonMargin : 0);
    const int height = MulDiv(control.cy, base.cy, 8);
    // A button's text is one line; a static's breaks between words at its width.
    const SIZE need = qtbackend::TextExtent(dialog, control.text, button ? 0 : width,
                                            button || (control.style & SS_NOPREFIX) == 0);
    if (need.cx <= width && need.cy <= height) {
        return "";
    }
    return Quoted(control.text) + " takes " + std::to_string(need.cx) + " x " +
           std::to_string(need.cy) + " pixels, the control has " + std::to_string(width) + " x " +
           std::to_string(height);
}

// The characters of a control's text that the face of the language lacks, as U+ codes.
std::string MissingGlyphs(const DialogTemplate& dialog, const DialogItemTemplate& control) {
    std::string codes;
    for (const char32_t c : qtbackend::MissingGlyphs(dialog, control.text)) {
        char code[16];
        std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
        codes += code;
    }
    return codes.empty() ? "" : Quoted(control.text) + " has no glyph for" + codes;
}

std::vector<std::string> DialogProblems(UINT id, const DialogTemplate& own,
                                        const DialogTemplate& translated) {
    const std::string where = "dialog " + std::to_string(id);
    std::vector<std::string> problems;
    if (!SameFrame(own, translated)) {
        problems.push_back(where + ": its style, place or size differs");
    }
    const SIZE ownBase = platform::Backend().DialogBaseUnits(own);
    const SIZE base = platform::Backend().DialogBaseUnits(translated);
    if (base != ownBase) {
        problems.push_back(where + ": its font " + Quoted(translated.faceName) +
                           " gives base units of " + std::to_string(base.cx) + " x " +
                           std::to_string(base.cy) + " pixels, not " + std::to_string(ownBase.cx) +
                           " x " + std::to_string(ownBase.cy));
    }
    if (!own.caption.empty() && translated.caption.empty()) {
        problems.push_back(where + ": the caption is missing");
    }
    if (translated.items.size() != own.items.size()) {
        problems.push_back(where + ": " + std::to_string(translated.items.size()) +
                           " controls, not " + std::to_string(own.items.size()));
    }
    for (std::size_t i = 0; i < std::min(own.items.size(), translated.items.size()); ++i) {
        const DialogItemTemplate& mine = own.items[i];
        const DialogItemTemplate& theirs = translated.items[i];
        const std::string control =
            where + ", control #" + std::to_string(i + 1) + " (id " + std::to_string(mine.id) + ")";
        if (!SameControl(mine, theirs)) {
            problems.push_back(control + ": its class, id, place, size or style differs");
        }
        if (!mine.text.empty() && theirs.text.empty()) {
            problems.push_back(control + ": the text for " + Quoted(mine.text) + " is missing");
        } else if ((theirs.style & WS_VISIBLE) != 0 && !theirs.text.empty()) {
            if (std::string overflow = Overflow(translated, theirs); !overflow.empty()) {
                problems.push_back(control + ": " + overflow);
            }
            if (std::string missing = MissingGlyphs(translated, theirs); !missing.empty()) {
                problems.push_back(control + ": " + missing);
            }
        }
    }
    return problems;
}

// Everything that `translated` lacks or gets wrong against the program's own language's table.
std::vector<std::string> Problems(const ResourceTable& own, const ResourceTable& translated) {
    std::vector<std::string> problems;
    std::map<UINT, std::string> wanted = own.strings;
    wanted[IDS_ALLKILLED] = "the closing message";
    for (const auto& [id, text] : wanted) {
        auto found = translated.strings.find(id);
        if (found == translated.strings.end() || found->second.empty()) {
            problems.push_back("string " + std::to_string(id) + " for " + Quoted(text) +
                               " is missing");
        }
    }
    for (const auto& [id, dialog] : own.dialogs) {
        auto found = translated.dialogs.find(id);
        if (found == translated.dialogs.end()) {
            problems.push_back("dialog " + std::to_string(id) + " is missing");
            continue;
        }
        for (std::string& problem : DialogProblems(id, dialog, found->second)) {
            problems.push_back(std::move(problem));
        }
    }
    return problems;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += "\n  " + line;
    }
    return all;
}

// The fonts' measures come from the window system's application.
class Translations : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::EnsureApplication()); }
};

TEST_F(Translations, EveryLanguageHasEveryTextOfTheProgramsOwnAndEachFits) {
    const std::vector<const VarnelLanguage*> languages = VarnelLanguages();
    ASSERT_GE(languages.size(), 2u) << "no translation is registered";
    const std::vector<VersionBlock> versions = VarnelVersions();
    ASSERT_EQ(versions.size(), languages.size());
    for (std::size_t i = 1; i < languages.size(); ++i) {
        const VarnelLanguage& language = *languages[i];
        const platform::UiLanguageOverride run(language.id);
        std::vector<std::string> problems =
            Problems(VarnelResources(), *VarnelResources(language.id));
        for (std::size_t key = 0; key < versions[0].strings.size(); ++key) {
            const auto& [name, value] = versions[0].strings[key];
            if (!value.empty() && versions[i].strings.at(key).second.empty()) {
                problems.push_back("version string " + name + " is missing");
            }
        }
        EXPECT_TRUE(problems.empty()) << language.name << ":" << Lines(problems);
    }
}

// The check itself: a translation with each kind of fault is told every one of them by name.
TEST_F(Translations, TheCheckNamesWhatIsMissingOrDoesNotFit) {
    ResourceTable broken = *VarnelResources(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    broken.strings.erase(IDS_ABOUTBOX);
    DialogTemplate& main = broken.dialogs.at(IDD_ANT_DIALOG);
    main.items.at(3).text.clear();                                    // the label
    main.items.at(2).x += 1;                                          // Start, moved
    main.items.at(4).text = "Stop the ants running about the field";  // Stop, too long
    main.items.at(0).text = "끝";  // Exit, in a script that the English face lacks
    DialogTemplate& about = broken.dialogs.at(IDD_ABOUTBOX);
    about.items.pop_back();        // OK
    about.faceName = "IPAGothic";  // the same letters as IPAPGothic, but each as wide
    const std::string problems = Lines(Problems(VarnelResources(), broken));
    EXPECT_THAT(problems, HasSubstr("string 101 for \"Varnel "));
    EXPECT_THAT(problems, HasSubstr("dialog 102, control #4 (id -1): the text for \"動く蟻さん"));
    EXPECT_THAT(problems, HasSubstr("dialog 102, control #3 (id 1005): its class, id, place"));
    EXPECT_THAT(problems,
                HasSubstr("dialog 102, control #5 (id 1006): \"Stop the ants running about the "
                          "field\" takes "));
    EXPECT_THAT(problems,
                HasSubstr("dialog 102, control #1 (id 1): \"끝\" has no glyph for U+B05D"));
    EXPECT_THAT(problems, HasSubstr("dialog 100: 3 controls, not 4"));
    EXPECT_THAT(problems, HasSubstr("dialog 100: its font \"IPAGothic\" gives base units"));
    EXPECT_THAT(problems, testing::Not(HasSubstr("string 103")));
}

// A language finds what it lacks (the icon, which has no words) in the program's own, as
// Windows falls back to it; a language without resources runs in the program's own.
TEST_F(Translations, ALanguageFindsWhatItLacksInTheProgramsOwn) {
    {
        const platform::UiLanguageOverride english(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
        EXPECT_EQ(*platform::FindString(IDS_ABOUTBOX), "&About Varnel...");
        EXPECT_EQ(*platform::FindString(IDS_ALLKILLED), "You got them all!");
        EXPECT_EQ(platform::FindDialog(IDD_ABOUTBOX)->caption, "About Varnel");
        EXPECT_NE(platform::FindIconImage(IDR_MAINFRAME, 32), nullptr);
    }
    for (LANGID language : {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), LANGID{0x041D}}) {
        const platform::UiLanguageOverride run(language);
        EXPECT_EQ(*platform::FindString(IDS_ABOUTBOX), VarnelResources().strings.at(IDS_ABOUTBOX));
        EXPECT_EQ(platform::FindString(IDS_ALLKILLED), nullptr);
        EXPECT_EQ(platform::FindDialog(IDD_ANT_DIALOG),
                  &VarnelResources().dialogs.at(IDD_ANT_DIALOG));
    }
}

}  // namespace
