// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/DialogFont.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <string_view>
#include <utility>

#include "platform/translations.h"

namespace qtbackend {

// Turns a dialog template and a dpi into a ready font and the measures that dialog units rest on.
// DialogFonts::Of joins the steps: it builds the font, resolves it to the family found, measures
// it, puts the script's own face in front and keeps the result. The substitutions have to be in
// place before that, because a cached entry is not resolved again.
void InsertDialogFontSubstitutions() {
    QFont::insertSubstitutions("ＭＳ Ｐゴシック", {"IPAPGothic", "Noto Sans CJK JP", "Sans Serif"});
}

QString ScriptFace(std::string_view script) {
    static constexpr std::pair<std::string_view, const char*> kFaces[] = {
        {"Hang", "Noto Sans CJK KR"},
        {"Hans", "Noto Sans CJK SC"},
        {"Hant", "Noto Sans CJK TC"},
        // Its Cyrillic letters are proportional, and narrow enough for the controls.
        {"Cyrl", "Noto Sans CJK JP"},
    };
    for (const auto& [name, face] : kFaces) {
        if (name == script) {
            return QString::fromLatin1(face);
        }
    }
    return {};
}

QFont DialogFont(const platform::DialogTemplate& dialogTemplate, int dpi) {
    QFont font(QString::fromStdString(dialogTemplate.faceName));
    // A template size of 0 counts as 9 points. Points become pixels at 72 to the inch: 9 points at
    // 96 dpi give 9 * 96 / 72 = 12 pixels.
    font.setPixelSize(
        MulDiv(dialogTemplate.pointSize != 0 ? dialogTemplate.pointSize : 9, dpi, 72));
    if (dialogTemplate.weight != 0) {
        font.setWeight(QFont::Weight(dialogTemplate.weight));
    }
    font.setItalic(dialogTemplate.italic != 0);
    return font;
}

platform::DialogFontMetrics Measure(const QFont& font) {
    // Letter by letter from the font's advances: no text is shaped for it.
    const QFontMetrics metrics(font);
    // The sum over the 52 letters, handed on undivided.
    int advance = 0;
    for (char letter : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
        advance += metrics.horizontalAdvance(QChar(letter));
    }
    return platform::DialogFontMetrics{advance, metrics.height()};
}

const DialogFonts::Resolved& DialogFonts::Of(const platform::DialogTemplate& dialogTemplate,
                                             int dpi) {
    const std::string script = platform::TextScript(platform::UiLanguage());
    // The script is part of the key, because the same template gets another family list in another
    // script.
    const Key key{dialogTemplate.faceName,
                  dialogTemplate.pointSize,
                  dialogTemplate.weight,
                  dialogTemplate.italic,
                  dpi,
                  script};
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        QFont font = DialogFont(dialogTemplate, dpi);
        font.setFamily(QFontInfo(font).family());
        // Measured before the script's face goes in front: afterwards the advances would be that
        // face's.
        const platform::DialogFontMetrics metrics = Measure(font);
        if (const QString face = ScriptFace(script); !face.isEmpty()) {
            font.setFamilies({face, font.family()});
        }
        it = m_fonts.emplace(key, Resolved{font, metrics}).first;
    }
    // Map entries stay where they are when others are added, so the reference holds until Clear.
    return it->second;
}

int ScreenDpi() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
}

}  // namespace qtbackend
