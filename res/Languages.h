// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The program's languages. Each one is a file of res/ that holds every text of the program in it
// and registers itself before main() runs: res/Japanese.cpp, the program's own language, and one
// file per translation, such as res/English.cpp. Its dialogs, strings and part of the version block
// are made from its texts, so every language has the same templates, control for control.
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
    // The message that closes a game won (string IDS_ALLKILLED of task/AntGameTask.h); empty in
    // the program's own language, whose message is the task's own text.
    std::string allKilled;
    // The version block's string table, which Explorer shows.
    std::string fileDescription;
    std::string productName;
    std::string legalCopyright;
    // The templates' font. Another face than the program's own language's is fine only where it
    // gives the same dialog base units, so that the field keeps its size in pixels.
    std::string fontFace = "ＭＳ Ｐゴシック";
};

struct VarnelLanguage {
    LANGID id = 0;
    const char* name = "";  // as platform::ResourceLanguage names it: "en-US"
    VarnelTexts texts;
};

// Registers the program's own language, or a translation: its resource table, made from its
// texts, with the platform, and the language with VarnelLanguages(). A static object of the
// language's file, so that registering takes no other file.
class LanguageRegistration {
public:
    enum Kind { Own, Translation };
    LanguageRegistration(Kind kind, VarnelLanguage language);
};

// Every language registered: the program's own first, then the translations by id.
std::vector<const VarnelLanguage*> VarnelLanguages();

// The resource table of a registered language, or nullptr.
const platform::ResourceTable* VarnelResources(LANGID language);
