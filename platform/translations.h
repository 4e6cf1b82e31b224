// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The program's texts in the languages it is translated into. Translators keep them in po/, one
// gettext PO file a language; the build turns those into the catalogs below (scripts/po-tables),
// which are constant data of the program: nothing is read at run time. A text is looked up by its
// context and its English source, as gettext's pgettext does; English itself has no catalog.
#pragma once

#include <cstddef>
#include <span>

#include "platform/types.h"

namespace platform {

// One translated text of a PO file.
struct CatalogEntry {
    const char* context;      // msgctxt: where the text is shown, "main dialog"
    const char* source;       // msgid, in English
    const char* translation;  // msgstr, UTF-8
};

// One PO file: its language, as Windows identifies it and as locales name it ("de-DE"); the
// script of its texts where the dialog's own face cannot show them ("Hang", "Hans", "Hant",
// "Cyrl"; "" for the others), which a backend shows in a face of that script; and its entries
// ordered by context, then source (strcmp), for the lookup.
struct Catalog {
    LANGID language;
    const char* name;
    const char* script;
    std::span<const CatalogEntry> entries;
};

// Every language's catalog, in the order of their identifiers (the build's, in
// generated/platform/catalogs.cpp).
std::span<const Catalog> Catalogs();

// The catalog of `language`, or nullptr (English, or a language without one).
const Catalog* FindCatalog(LANGID language);

// The script of `language`'s texts where the dialog's own face cannot show them (its catalog's),
// else "".
const char* TextScript(LANGID language);

// `source` in `language`: its translation where that language's catalog has one, else `source`.
const char* Translate(LANGID language, const char* context, const char* source);

// The same in the language of the run (platform/resources.h).
const char* Translate(const char* context, const char* source);

}  // namespace platform
