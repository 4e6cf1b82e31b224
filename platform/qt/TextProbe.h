// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// How much room a text takes in a dialog's font, and whether that font has its glyphs, for tests of
// the program's texts: measured with the face that the dialog is shown in, in the language of the
// run, at this screen's dots per inch. GUI thread only; the application is made if need be.
#pragma once

#include <string>

#include "platform/resources.h"
#include "platform/types.h"

namespace qtbackend {

// The size in pixels of `text` in the template's font: on one line when wrapWidth is 0, else
// broken between words at wrapWidth pixels as a static text is. With `accessKeys`, "&x" shows as
// "x" and "&&" as "&".
SIZE TextExtent(const platform::DialogTemplate& dialogTemplate, const std::string& text,
                int wrapWidth, bool accessKeys);

// The characters of `text` (UTF-8) that the face which shows the dialog's texts lacks, each once,
// in order of their first place: those that another face would have to show.
std::u32string MissingGlyphs(const platform::DialogTemplate& dialogTemplate,
                             const std::string& text);

}  // namespace qtbackend
