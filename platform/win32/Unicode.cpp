// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/win32/Unicode.h"

#include <windows.h>

namespace win32 {

std::wstring Widen(std::string_view utf8) {
    // The conversion call treats a length of 0 as an error, so empty text is answered here.
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    // The first call only measures and the second fills. As the size is passed explicitly, the
    // view needs no terminator and none is counted: the two UTF-8 bytes of "é" give a length of 1.
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf16.size());
    int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

}  // namespace win32
