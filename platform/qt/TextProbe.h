// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// How much room a text takes in a dialog's font, for tests of the program's texts: measured with
// the face that the dialog is shown in, at this screen's dots per inch. GUI thread only; the
// application is made if need be.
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

}  // namespace qtbackend
