// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/system_words.h"

#include "platform/translations.h"

namespace platform {

const char* SystemWordText(SystemWord word) {
    switch (word) {
        case SystemWord::CloseItem:
            // TRANSLATORS: as Windows in your language says it: "&" marks the access key, and the
            // tab goes before the shortcut.
            return Translate("system menu", "&Close\tAlt+F4");
        case SystemWord::Ok:
            return Translate("message box", "OK");
        case SystemWord::Cancel:
            return Translate("message box", "Cancel");
        case SystemWord::SystemMenu:
            return Translate("caption button", "System menu");
        case SystemWord::CloseBox:
            return Translate("caption button", "Close");
        case SystemWord::Field:
            return Translate("field", "Field");
        case SystemWord::FieldMoving:
            // TRANSLATORS: the field's state, which a screen reader says after its name.
            return Translate("field", "moving");
        case SystemWord::FieldStill:
            return Translate("field", "still");
    }
    return "";
}

}  // namespace platform
