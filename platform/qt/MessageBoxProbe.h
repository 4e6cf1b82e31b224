// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The player's hand on message boxes, for tests of dialogs on the Qt backend: a box has no handle
// of the window layer, so only the backend can find it and press its button. GUI thread only.
#pragma once

#include <string>
#include <vector>

namespace qtbackend {

// The texts of the message boxes on screen, oldest first.
std::vector<std::string> OpenMessageBoxes();

// Presses OK on every message box on screen; returns how many there were.
int AnswerMessageBoxes();

}  // namespace qtbackend
