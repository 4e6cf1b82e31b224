// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/TextProbe.h"

#include <QFontMetrics>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/backend.h"
#include "platform/qt/DialogFont.h"
#include "platform/qt/StaticText.h"

namespace qtbackend {

// Measures a text, and finds the characters its face lacks, in the font that DialogFonts gives for
// a template at the screen's dots per inch. Both functions call DialogBaseUnits first for its side
// effect and drop its result. Wrapped text takes the static control's own layout, while a single
// line takes Qt's font metrics, so the heights of the two come from different rules.
SIZE TextExtent(const platform::DialogTemplate& dialogTemplate, const std::string& text,
                int wrapWidth, bool accessKeys) {
    // Measuring the base units makes the application, and the fonts, if need be.
    platform::Backend().DialogBaseUnits(dialogTemplate);
    DialogFonts fonts;
    const QFont& font = fonts.Of(dialogTemplate, ScreenDpi()).font;
    QString shown = QString::fromStdString(text);
    if (wrapWidth > 0) {
        QTextLayout layout(accessKeys ? WithoutAccessKeys(shown) : shown, font);
        const int height = LayOutStaticLines(layout, wrapWidth);
        qreal width = 0;
        for (int i = 0; i < layout.lineCount(); ++i) {
            // The width returned is that of the widest line, not wrapWidth; 80.2 is rounded up to
            // 81.
            width = std::max(width, layout.lineAt(i).naturalTextWidth());
        }
        return SIZE{static_cast<LONG>(std::ceil(width)), height};
    }
    // The rectangle is only a bound, far larger than a line of a dialog needs.
    const QRect used = QFontMetrics(font).boundingRect(
        QRect(0, 0, 1 << 20, 1 << 20), Qt::TextSingleLine | (accessKeys ? Qt::TextShowMnemonic : 0),
        shown);
    return SIZE{used.width(), used.height()};
}

std::u32string MissingGlyphs(const platform::DialogTemplate& dialogTemplate,
                             const std::string& text) {
    platform::Backend().DialogBaseUnits(dialogTemplate);
    DialogFonts fonts;
    // A QRawFont is one physical face, so a glyph that Qt would borrow from another font counts as
    // missing.
    const QRawFont face = QRawFont::fromFont(fonts.Of(dialogTemplate, ScreenDpi()).font);
    std::u32string missing;
    // In UTF-32 a character outside the basic plane is one element, not two surrogates.
    for (const char32_t c : QString::fromStdString(text).toStdU32String()) {
        if (!face.supportsCharacter(c) && missing.find(c) == std::u32string::npos) {
            missing += c;
        }
    }
    return missing;
}

}  // namespace qtbackend
