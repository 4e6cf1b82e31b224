// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The executable's title in a web page, which has no executable file: the module's name, as the
// build names it (varnel.js), so that the boxes' captions read as on the desktop.
#include "platform/system.h"

namespace platform {

std::string ExecutableTitle() {
    return "varnel";
}

}  // namespace platform
