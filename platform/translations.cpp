// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/translations.h"

#include <algorithm>
#include <cstring>

#include "platform/resources.h"

namespace platform {

// Finds a text in two steps: a linear scan picks the language's catalog, then a binary search over
// its entries goes by context and source. A miss at either step is no error, as the caller gets
// its own source pointer back.
const Catalog* FindCatalog(LANGID language) {
    const std::span<const Catalog> catalogs = Catalogs();
    const auto found = std::find_if(catalogs.begin(), catalogs.end(), [language](const Catalog& c) {
        return c.language == language;
    });
    return found != catalogs.end() ? &*found : nullptr;
}

const char* TextScript(LANGID language) {
    const Catalog* catalog = FindCatalog(language);
    return catalog != nullptr ? catalog->script : "";
}

const char* Translate(LANGID language, const char* context, const char* source) {
    const Catalog* catalog = FindCatalog(language);
    if (catalog == nullptr) {
        return source;
    }
    // Must order entries as the catalogs are sorted, or the binary search misses texts that are
    // there.
    const auto before = [](const CatalogEntry& entry, const CatalogEntry& key) {
        const int byContext = std::strcmp(entry.context, key.context);
        return byContext != 0 ? byContext < 0 : std::strcmp(entry.source, key.source) < 0;
    };
    const CatalogEntry key{context, source, nullptr};
    const auto found =
        std::lower_bound(catalog->entries.begin(), catalog->entries.end(), key, before);
    // lower_bound may stop at the next greater entry; it is a match only if the key is not below
    // it either.
    if (found == catalog->entries.end() || before(key, *found)) {
        return source;
    }
    return found->translation;
}

const char* Translate(const char* context, const char* source) {
    return Translate(UiLanguage(), context, source);
}

}  // namespace platform
