// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// What the system says of an error code (GetLastError), for a line on stderr.
#pragma once

#include <string>

namespace win32 {

// The system's text for the code in UTF-8, without its line end.
std::string SystemErrorText(unsigned long code);

}  // namespace win32
