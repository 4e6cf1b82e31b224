// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/menu.h"

// Stores menu items in the order they are appended and answers queries by position or command id.
// Separators take up a position like other items, but their id is stored as 0 and a search by id
// passes over them. A null text is stored as an empty string.
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    if ((nFlags & MF_SEPARATOR) != 0) {
        m_items.push_back({nFlags, 0, {}});
    } else {
        m_items.push_back({nFlags, nIDNewItem, lpszNewItem != nullptr ? lpszNewItem : ""});
    }
    return TRUE;
}

UINT CMenu::GetMenuItemCount() const {
    return static_cast<UINT>(m_items.size());
}

UINT CMenu::GetMenuItemID(int nPos) const {
    if (nPos < 0 || nPos >= static_cast<int>(m_items.size())) {
        return static_cast<UINT>(-1);
    }
    return static_cast<UINT>(m_items[nPos].nID);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    const platform::MenuItem* found = nullptr;
    if ((nFlags & MF_BYPOSITION) != 0) {
        if (nIDItem < m_items.size()) {
            found = &m_items[nIDItem];
        }
    } else {
        for (const auto& item : m_items) {
            if ((item.nFlags & MF_SEPARATOR) == 0 && item.nID == nIDItem) {
                found = &item;
                break;
            }
        }
    }
    // No match gives an empty string and length 0, the same as an item without text.
    rString = found != nullptr ? CString(found->text) : CString();
    return rString.GetLength();
}
