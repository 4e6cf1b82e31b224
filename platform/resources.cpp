// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/resources.h"

#include <algorithm>
#include <atomic>

#include "platform/icon_choice.h"

namespace platform {

namespace {

// Looks up dialogs, strings, bitmaps and icons by id, first in the translation in force, then in
// the table g_table points to. Static objects fill the registry before main(), and no table is
// copied or freed here. Two atomics, the table pointer and the language id, decide what a lookup
// sees. The registry has no lock, so registration must be over before other threads read it.
const ResourceTable& EmptyTable() {
    static const ResourceTable empty;
    return empty;
}

std::atomic<const ResourceTable*> g_table{nullptr};
std::atomic<LANGID> g_uiLanguage{0};

// Filled before main() runs, from the static objects of res/, in no particular order; only read
// after that.
struct Registry {
    ResourceLanguage own;
    std::vector<ResourceLanguage> translations;
};

// A local static, built on the first call, so that a static object of another source file can
// register whatever the order of initialisation.
Registry& Registered() {
    static Registry registry;
    return registry;
}

// The translation in force: the language of the run's table, unless that is the program's own or a
// test's table is in force.
const ResourceTable* Translation() {
    const Registry& registry = Registered();
    const LANGID language = g_uiLanguage.load(std::memory_order_acquire);
    if (language == 0 || &Resources() != registry.own.table) {
        return nullptr;
    }
    for (const ResourceLanguage& translation : registry.translations) {
        if (translation.id == language) {
            return translation.table;
        }
    }
    return nullptr;
}

// The member pointer picks the map to search, so one body serves each kind. If the translation
// lacks id 7, the loop goes on to Resources(). The result points into the table and lives no
// longer than its entry there.
template <typename Resource>
const Resource* Find(std::map<UINT, Resource> ResourceTable::*kind, UINT id) {
    for (const ResourceTable* table : {Translation(), &Resources()}) {
        if (table == nullptr) {
            continue;
        }
        auto it = (table->*kind).find(id);
        if (it != (table->*kind).end()) {
            return &it->second;
        }
    }
    return nullptr;
}

}  // namespace

const ResourceTable& Resources() {
    const ResourceTable* table = g_table.load(std::memory_order_acquire);
    return table != nullptr ? *table : EmptyTable();
}

// One atomic step swaps and reports, so the caller can put back exactly what it displaced; null
// brings back the empty table.
const ResourceTable* SetResources(const ResourceTable* table) {
    return g_table.exchange(table, std::memory_order_acq_rel);
}

void RegisterOwnLanguage(const ResourceLanguage& language) {
    Registered().own = language;
    SetResources(language.table);
}

void RegisterTranslation(const ResourceLanguage& language) {
    auto& translations = Registered().translations;
    translations.push_back(language);
    // Sorted after each insertion, since registration order is arbitrary: ids 9 then 4 end as 4,
    // 9.
    std::sort(translations.begin(), translations.end(),
              [](const ResourceLanguage& a, const ResourceLanguage& b) { return a.id < b.id; });
}

std::vector<ResourceLanguage> ResourceLanguages() {
    const Registry& registry = Registered();
    std::vector<ResourceLanguage> languages;
    if (registry.own.table != nullptr) {
        languages.push_back(registry.own);
    }
    languages.insert(languages.end(), registry.translations.begin(), registry.translations.end());
    return languages;
}

LANGID UiLanguage() {
    const LANGID language = g_uiLanguage.load(std::memory_order_acquire);
    return language != 0 ? language : Registered().own.id;
}

void SetUiLanguage(LANGID language) {
    g_uiLanguage.store(language, std::memory_order_release);
}

const DialogTemplate* FindDialog(UINT id) {
    return Find(&ResourceTable::dialogs, id);
}

const std::string* FindString(UINT id) {
    return Find(&ResourceTable::strings, id);
}

const BitmapResource* FindBitmap(UINT id) {
    return Find(&ResourceTable::bitmaps, id);
}

const IconImage* FindIconImage(UINT id, int size) {
    const IconResource* group = Find(&ResourceTable::icons, id);
    if (group == nullptr) {
        return nullptr;
    }
    return NearestImage(group->images, size);
}

// Matches by address, not by pixels: an equal copy, a null pointer or an image of a table not in
// force gives nullptr.
const IconResource* FindIconGroup(const IconImage* image) {
    for (const ResourceTable* table : {Translation(), &Resources()}) {
        if (table == nullptr) {
            continue;
        }
        for (const auto& [id, group] : table->icons) {
            for (const IconImage& each : group.images) {
                if (&each == image) {
                    return &group;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace platform
