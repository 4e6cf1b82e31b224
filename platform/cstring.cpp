// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/cstring.h"

#include "platform/resources.h"

// Copies the resource text into the string's own storage; a failed lookup drops whatever it held
// before.
BOOL CString::LoadString(UINT nID) {
    const std::string* found = platform::FindString(nID);
    if (found == nullptr) {
        m_str.clear();
        return FALSE;
    }
    m_str = *found;
    return TRUE;
}
