// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The program's languages: Japanese, its own, English, the language its texts are written in for
// translators (res/Texts.cpp), and every language translated in po/. Each registers before main()
// runs; its dialogs, strings and part of the version block are made from its texts, so every
// language has the same templates, control for control.
#pragma once

#include <string>
#include <vector>

#include "platform/resources.h"

// Every text of the program in one language, UTF-8. "&" marks an access key.
struct VarnelTexts {
    // The main dialog (IDD_ANT_DIALOG), its buttons and the label under the field.
    std::string antCaption;
    std::string exitButton;
    std::string startButton;
    std::string label;
    std::string stopButton;
    // The About box (IDD_ABOUTBOX).
    std::string aboutCaption;
    std::string versionLine;
    std::string copyrightLine;
    std::string okButton;
    // The system menu's About item (string IDS_ABOUTBOX).
    std::string aboutItem;
    // The message that closes a game won (string IDS_ALLKILLED of task/AntGameTask.h); the
    // program's own language has none in its table, its message being the task's own text.
    std::string allKilled;
    // The version block's string table, which Explorer shows.
    std::string fileDescription;
    std::string productName;
    std::string legalCopyright;
    // The templates' font, the same in every language, so that the dialog's base units and the
    // field's pixels are too; a backend shows a script that it lacks in a face of that script.
    std::string fontFace = "ＭＳ Ｐゴシック";
};

struct VarnelLanguage {
    LANGID id = 0;
    const char* name = "";  // as platform::ResourceLanguage names it: "en-US"
    VarnelTexts texts;
};

// The program's own language.
constexpr LANGID kVarnelOwnLanguage = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

// Every text of the program in `language` (res/Texts.cpp): English where it has no translation.
VarnelTexts VarnelTextsIn(LANGID language);

// Every language registered: the program's own first, then the translations by id.
std::vector<const VarnelLanguage*> VarnelLanguages();

// The resource table of a registered language, or nullptr.
const platform::ResourceTable* VarnelResources(LANGID language);
