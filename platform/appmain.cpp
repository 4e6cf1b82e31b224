// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The process entry point, as the framework's own WinMain: it runs the program's one global
// CWinApp. Compiled into the executable, so that the application object's module is linked.
#include "platform/winapp.h"

int main(int argc, char** argv) {
    return platform::AfxWinMain(argc, argv);
}
