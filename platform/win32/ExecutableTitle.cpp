// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The executable's title on Windows: the layer's side of it, which never sees <windows.h>.
#include "platform/system.h"
#include "platform/win32/ModuleName.h"

namespace platform {

std::string ExecutableTitle() {
    return win32::ModuleTitle();
}

}  // namespace platform
