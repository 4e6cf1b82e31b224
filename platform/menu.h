// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// CMenu: a menu's items. The layer makes only the system menu, which CWnd::GetSystemMenu hands out
// and the backend shows.
#pragma once

#include <string>
#include <vector>

#include "platform/cstring.h"
#include "platform/types.h"

// Menu item flags.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

namespace platform {
struct MenuItem {
    UINT nFlags;
    UINT_PTR nID;
    std::string text;  // UTF-8, "&" marks the access key
};
}  // namespace platform

class CMenu {
public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // MF_SEPARATOR (id and text ignored) or MF_STRING with a command id and a text.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    UINT GetMenuItemCount() const;
    // The command id of the item at nPos; 0 for a separator, (UINT)-1 past the end.
    UINT GetMenuItemID(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;

    const std::vector<platform::MenuItem>& Items() const { return m_items; }

private:
    std::vector<platform::MenuItem> m_items;
};
