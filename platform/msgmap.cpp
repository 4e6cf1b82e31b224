// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/msgmap.h"

// Finds the handler for a message by walking a chain of tables, from the map GetMessageMap returns
// through its bases. A null thunk ends each table; the map here holds only that end mark and has
// no base, so it closes the chain. The first match wins, so an entry in a derived map hides the
// same one in a base.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, WPARAM wParam) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfnThunk != nullptr; ++entry) {
            if (entry->nMessage != message) {
                continue;
            }
            // Only commands also compare code and id: id 1 with code 0 arrives as wParam 1, low
            // word 1 and high word 0.
            if (message == WM_COMMAND &&
                (entry->nCode != HIWORD(wParam) || entry->nID != LOWORD(wParam))) {
                continue;
            }
            return entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode) {
    WPARAM wParam = MAKEWPARAM(static_cast<WORD>(nID), static_cast<WORD>(nCode));
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, wParam);
    if (entry == nullptr) {
        return FALSE;
    }
    entry->pfnThunk(this, wParam, 0);
    return TRUE;
}
