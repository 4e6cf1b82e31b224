// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/win32/Failures.h"

#include <windows.h>

#include <cstdio>

#include "platform/win32/Unicode.h"

namespace win32 {

namespace {

// A GUI program started from Explorer gets no standard handles; one whose caller redirected them
// (a console, a test run) has them.
bool HasStandardError() {
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    return error != nullptr && error != INVALID_HANDLE_VALUE &&
           GetFileType(error) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void SayFailure(const std::string& title, const std::string& message) {
    const std::string line = title + ": " + message + "\n";
    OutputDebugStringW(Widen(line).c_str());
    if (HasStandardError()) {
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        return;
    }
    MessageBoxW(nullptr, Widen(message).c_str(), Widen(title).c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace win32
