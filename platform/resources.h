// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The program's resources: dialog templates, strings, icons and bitmaps, looked up by id.
// The program registers its own table (res/); a test may put another in its place for a while.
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

struct ResourceTable {
    std::map<UINT, DialogTemplate> dialogs;
    std::map<UINT, std::string> strings;  // UTF-8
    std::map<UINT, IconResource> icons;
    std::map<UINT, BitmapResource> bitmaps;
};

// The table in force; an empty one until something is registered.
const ResourceTable& Resources();

// Makes `table` the one in force; it must outlive its use. Returns the one it replaces.
const ResourceTable* SetResources(const ResourceTable* table);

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

// The image of icon `id` that best fits `size` pixels (exact, else the largest), or nullptr.
const IconImage* FindIconImage(UINT id, int size);

// The icon group that holds the image, or nullptr.
const IconResource* FindIconGroup(const IconImage* image);

}  // namespace platform
