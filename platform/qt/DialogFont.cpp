// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/DialogFont.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <string_view>

namespace qtbackend {

void InsertDialogFontSubstitutions() {
    QFont::insertSubstitutions("ＭＳ Ｐゴシック", {"IPAPGothic", "Noto Sans CJK JP", "Sans Serif"});
}

QFont DialogFont(const platform::DialogTemplate& dialogTemplate, int dpi) {
    QFont font(QString::fromStdString(dialogTemplate.faceName));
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
    int advance = 0;
    for (char letter : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
        advance += metrics.horizontalAdvance(QChar(letter));
    }
    return platform::DialogFontMetrics{advance, metrics.height()};
}

const DialogFonts::Resolved& DialogFonts::Of(const platform::DialogTemplate& dialogTemplate,
                                             int dpi) {
    const Key key{dialogTemplate.faceName, dialogTemplate.pointSize, dialogTemplate.weight,
                  dialogTemplate.italic, dpi};
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        QFont font = DialogFont(dialogTemplate, dpi);
        font.setFamily(QFontInfo(font).family());
        it = m_fonts.emplace(key, Resolved{font, Measure(font)}).first;
    }
    return it->second;
}

int ScreenDpi() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
}

}  // namespace qtbackend
