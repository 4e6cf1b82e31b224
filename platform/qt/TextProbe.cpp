// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/TextProbe.h"

#include <QFontMetrics>

#include "platform/backend.h"
#include "platform/qt/DialogFont.h"

namespace qtbackend {

SIZE TextExtent(const platform::DialogTemplate& dialogTemplate, const std::string& text,
                int wrapWidth, bool accessKeys) {
    // Measuring the base units makes the application, and the fonts, if need be.
    platform::Backend().DialogBaseUnits(dialogTemplate);
    DialogFonts fonts;
    const QFontMetrics metrics(fonts.Of(dialogTemplate, ScreenDpi()).font);
    const int flags = (wrapWidth > 0 ? Qt::TextWordWrap : Qt::TextSingleLine) |
                      (accessKeys ? Qt::TextShowMnemonic : 0);
    const QRect room(0, 0, wrapWidth > 0 ? wrapWidth : 1 << 20, 1 << 20);
    const QRect used = metrics.boundingRect(room, flags, QString::fromStdString(text));
    return SIZE{used.width(), used.height()};
}

}  // namespace qtbackend
