// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The process entry point, as the framework's own WinMain: it runs the program's one global
// CWinApp. Compiled into the executable, so that the application object's module is linked.
#include <cstdlib>

#include "platform/winapp.h"

// The program ends through exit() rather than by returning: where its threads are cooperative
// (the web), main's stack is unwound and rebuilt as it waits, and its return no longer reaches the
// runtime that called it.
int main(int argc, char** argv) {
    // Every thread of the application has ended by now, as when main returns.
    std::exit(platform::AfxWinMain(argc, argv));  // NOLINT(concurrency-mt-unsafe)
}
