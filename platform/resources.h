// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The program's resources: dialog templates, strings, icons and bitmaps, by language and id, as
// an executable keeps them. The program registers its own language's table and one table per
// translation (res/); a test may put another table in place of them for a while. The language of
// the run is chosen once, before the first window (platform/language.h); a resource that its
// table lacks comes from the program's own language, as Windows falls back to it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

// One control of a dialog template. Positions and sizes are dialog units.
struct DialogItemTemplate {
    std::string className;  // "BUTTON", "STATIC", ...
    int id = 0;
    std::string text;     // UTF-8
    UINT resourceId = 0;  // for SS_ICON: the icon's id, in place of a text
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
};

// A dialog template, classic (DLGTEMPLATE) or extended (DLGTEMPLATEEX).
struct DialogTemplate {
    bool extended = false;
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;  // UTF-8
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::string faceName;  // UTF-8
    std::vector<DialogItemTemplate> items;
};

// Pixels are 0xAARRGGBB, rows from the top; alpha is 0 (transparent) or 255.
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The images of one icon group, e.g. 32 x 32 and 16 x 16.
struct IconResource {
    std::vector<IconImage> images;
};

// Pixels are 0x00RRGGBB, rows from the top.
struct BitmapResource {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The resources of one language, by id.
struct ResourceTable {
    std::map<UINT, DialogTemplate> dialogs;
    std::map<UINT, std::string> strings;  // UTF-8
    std::map<UINT, IconResource> icons;
    std::map<UINT, BitmapResource> bitmaps;
};

// A language that the program has resources in.
struct ResourceLanguage {
    LANGID id = 0;
    // As Windows and locales name the language, language and region: "ja-JP", "en-US".
    std::string name;
    const ResourceTable* table = nullptr;
};

// The program's own language's table, in force for every id that the language of the run lacks;
// an empty one until something is registered.
const ResourceTable& Resources();

// Makes `table` the program's own; it must outlive its use. Returns the one it replaces. While a
// table that was never registered is in force (a test's), no translation is looked at.
const ResourceTable* SetResources(const ResourceTable* table);

// Before main() runs, once per language (res/): the program's own language, whose table
// SetResources puts in force, and each translation. The tables must outlive the program.
void RegisterOwnLanguage(const ResourceLanguage& language);
void RegisterTranslation(const ResourceLanguage& language);

// Every registered language: the program's own first, then the translations by id.
std::vector<ResourceLanguage> ResourceLanguages();

// The language of the run: the program's own until SetUiLanguage. Any thread.
LANGID UiLanguage();
// Once, before the first window (platform/language.h); a language without resources means the
// program's own.
void SetUiLanguage(LANGID language);

// Puts a table in force for its own lifetime (tests), then restores the previous one.
class ResourceOverride {
public:
    explicit ResourceOverride(const ResourceTable& table) : m_previous(SetResources(&table)) {}
    ~ResourceOverride() { SetResources(m_previous); }
    ResourceOverride(const ResourceOverride&) = delete;
    ResourceOverride& operator=(const ResourceOverride&) = delete;

private:
    const ResourceTable* m_previous;
};

// Runs in another language for its own lifetime (tests), then in the previous one.
class UiLanguageOverride {
public:
    explicit UiLanguageOverride(LANGID language) : m_previous(UiLanguage()) {
        SetUiLanguage(language);
    }
    ~UiLanguageOverride() { SetUiLanguage(m_previous); }
    UiLanguageOverride(const UiLanguageOverride&) = delete;
    UiLanguageOverride& operator=(const UiLanguageOverride&) = delete;

private:
    LANGID m_previous;
};

// The resources of the language of the run, else the program's own; nullptr when neither has it.
const DialogTemplate* FindDialog(UINT id);
const std::string* FindString(UINT id);
const BitmapResource* FindBitmap(UINT id);

// The image of icon `id` to show `size` pixels across (platform/icon_choice.h), or nullptr.
const IconImage* FindIconImage(UINT id, int size);

// The icon group that holds the image, or nullptr.
const IconResource* FindIconGroup(const IconImage* image);

}  // namespace platform
