// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The file name of the running executable, as the system knows it.
#pragma once

#include <string>

namespace win32 {

// The executable's file name without folder and extension, in UTF-8 ("varnel" for
// C:\Games\varnel.exe); empty if the system cannot say.
std::string ModuleTitle();

}  // namespace win32
