// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The words that the window system itself shows, which Windows gives in the user's language: the
// system menu's Close item and a message box's buttons; where the window system is a web page, the
// names it gives a screen reader for the caption's buttons and the program's field. The layer says
// them in the language of the run (platform/resources.h), from the translations in po/
// (platform/translations.h); in English where it has none.
#pragma once

namespace platform {

enum class SystemWord {
    CloseItem,
    Ok,
    Cancel,
    // The caption's buttons.
    SystemMenu,
    CloseBox,
    // The field the program draws itself in, and whether what it shows moves.
    Field,
    FieldMoving,
    FieldStill,
};

// UTF-8; "&" marks an access key, a tab the shortcut that follows.
const char* SystemWordText(SystemWord word);

}  // namespace platform
