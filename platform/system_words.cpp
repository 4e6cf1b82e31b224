// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/system_words.h"

#include "platform/resources.h"

namespace platform {

const char* SystemWordText(SystemWord word) {
    const bool japanese = PRIMARYLANGID(UiLanguage()) == LANG_JAPANESE;
    switch (word) {
        case SystemWord::CloseItem:
            return japanese ? "閉じる(&C)\tAlt+F4" : "&Close\tAlt+F4";
        case SystemWord::Ok:
            return "OK";
        case SystemWord::Cancel:
            return japanese ? "キャンセル" : "Cancel";
        case SystemWord::SystemMenu:
            return japanese ? "システム メニュー" : "System menu";
        case SystemWord::CloseBox:
            return japanese ? "閉じる" : "Close";
        case SystemWord::Field:
            return japanese ? "フィールド" : "Field";
        case SystemWord::FieldMoving:
            return japanese ? "動いています" : "moving";
        case SystemWord::FieldStill:
            return japanese ? "止まっています" : "still";
    }
    return "";
}

}  // namespace platform
