// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Every text of the program, in English as translators get it: po/varnel.pot is made from these
// (scripts/po-template), and each language's texts are these through its catalog, made from its
// PO file (platform/translations.h). The context says where each is shown.
#include "platform/translations.h"
#include "res/Languages.h"

VarnelTexts VarnelTextsIn(LANGID language) {
    const auto tr = [language](const char* context, const char* source) {
        return std::string(platform::Translate(language, context, source));
    };
    return {
        .antCaption = tr("main dialog", "Ant"),
        // TRANSLATORS: the three buttons under the field hold about 11 Latin letters or 6 Han
        // characters each.
        .exitButton = tr("main dialog", "Exit"),
        .startButton = tr("main dialog", "Start"),
        // TRANSLATORS: one line beside the buttons: about 38 Latin letters or 18 Han characters.
        // It is the LEFT mouse button that kills an ant.
        .label = tr("main dialog", "Left-click the moving ants. Get them all!"),
        .stopButton = tr("main dialog", "Stop"),
        .aboutCaption = tr("about box", "About Varnel"),
        .versionLine = tr("about box", "Varnel Version 1.0"),
        .copyrightLine = tr("about box", "Copyright (C) 2026 Varnel"),
        .okButton = tr("about box", "OK"),
        // TRANSLATORS: "&" marks the access key, where Windows in your language puts it; another
        // letter than the Close item's.
        .aboutItem = tr("system menu", "&About Varnel..."),
        .allKilled = tr("closing message", "You got them all!"),
        .fileDescription = tr("version block: FileDescription", "Varnel MFC Application"),
        .productName = tr("version block: ProductName", "Varnel Application"),
        .legalCopyright = tr("version block: LegalCopyright", "Copyright (C) 2026 Varnel"),
    };
}
