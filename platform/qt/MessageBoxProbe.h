// The player's hand on message boxes, for the dialog's integration tests: which boxes are on
// screen, and pressing their OK button. GUI thread only.
#pragma once

#include <string>
#include <vector>

namespace apptest {

// The texts of the message boxes on screen, oldest first.
std::vector<std::string> OpenMessageBoxes();

// Presses OK on every message box on screen; returns how many there were.
int AnswerMessageBoxes();

}  // namespace apptest
