// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The languages that the user has asked Windows to show, as the system lists them.
#pragma once

#include <string>
#include <vector>

namespace win32 {

// The user's preferred UI languages by name ("en-US", "ja-JP"), best first, in UTF-8; empty if
// the system cannot say.
std::vector<std::string> PreferredUiLanguages();

}  // namespace win32
