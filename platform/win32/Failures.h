// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// A failure said where someone sees it. The program is a GUI program: started from Explorer it
// has no standard error, and a line written there would reach nobody.
#pragma once

#include <string>

namespace win32 {

// "title: message" on standard error when the process has one, else the message in a box without
// an owner (there may be no window left to own it), captioned with the title; and always to the
// debugger's output (OutputDebugString), where a developer looks for it.
void SayFailure(const std::string& title, const std::string& message);

}  // namespace win32
