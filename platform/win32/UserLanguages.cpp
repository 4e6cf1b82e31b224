// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// What the user reads on Windows: the layer's side of it, which never sees <windows.h>.
#include "platform/language.h"
#include "platform/win32/PreferredUiLanguages.h"

namespace platform {

std::vector<std::string> UserLanguages() {
    return win32::PreferredUiLanguages();
}

}  // namespace platform
