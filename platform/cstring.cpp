// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/cstring.h"

#include "platform/resources.h"

BOOL CString::LoadString(UINT nID) {
    const auto& strings = platform::Resources().strings;
    auto it = strings.find(nID);
    if (it == strings.end()) {
        m_str.clear();
        return FALSE;
    }
    m_str = it->second;
    return TRUE;
}
