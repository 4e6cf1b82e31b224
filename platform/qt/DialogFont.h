// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The dialog font: the template's face at its size on this screen, and the base units through
// which dialog units become pixels, measured as the original platform measures them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include <QFont>

#include "platform/backend.h"
#include "platform/resources.h"
#include "platform/types.h"

namespace qtbackend {

// Fontconfig knows no alias for the templates' Japanese face "ＭＳ Ｐゴシック": it falls back to
// IPAPGothic, then Noto Sans CJK JP, then the default sans font. Before the QApplication exists.
void InsertDialogFontSubstitutions();

// The face that shows texts in `script` (platform/translations.h) in place of the template's,
// whose Japanese face lacks Hangul, draws Han in their Japanese forms and Cyrillic full-width:
// Noto Sans CJK in the script's own forms (Debian fonts-noto-cjk). Empty for the other scripts.
QString ScriptFace(std::string_view script);

// The template's font at `dpi` dots per inch.
QFont DialogFont(const platform::DialogTemplate& dialogTemplate, int dpi);

// The font's measures for dialog units, as the original platform takes them.
platform::DialogFontMetrics Measure(const QFont& font);

// The primary screen's logical dots per inch; 96 without a screen.
int ScreenDpi();

// Each template font at each dpi, resolved to the face that shows it and measured once: every
// dialog of the program asks for the same one. Its texts in the language of the run are shown in
// that script's face first, where it has one; the measures, and so the dialog's base units, are
// the template face's in every language.
class DialogFonts {
public:
    struct Resolved {
        QFont font;  // names the face found, so that using it resolves nothing again
        platform::DialogFontMetrics metrics;
    };

    const Resolved& Of(const platform::DialogTemplate& dialogTemplate, int dpi);
    // Before the QApplication goes.
    void Clear() { m_fonts.clear(); }

private:
    // face, points, weight, italic, dpi, script
    using Key = std::tuple<std::string, int, int, int, int, std::string>;
    std::map<Key, Resolved> m_fonts;
};

}  // namespace qtbackend
