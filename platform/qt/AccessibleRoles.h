// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// What assistive technology (AT-SPI on Linux) is told of the windows: a dialog is a dialog, not
// a bare widget, and a dialog's hidden controls (the field's placeholder) are not in its tree, as
// nothing of them shows. A message box keeps Qt's own object: an alert whose value is its message.
#pragma once

namespace qtbackend {

// Each time a QApplication has been made.
void InstallAccessibleRoles();

}  // namespace qtbackend
