// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/win32/MessageBoxes.h"

#include <windows.h>

#include "platform/win32/Unicode.h"

namespace win32 {

// Runs the system's message box and ends it early on request: RunMessageBox blocks in the box's
// own message loop, so CloseMessageBoxesOf has to be called on the same thread from inside that
// loop.
int RunMessageBox(HWND owner, std::string_view text, std::string_view caption, unsigned type,
                  unsigned short language) {
    return MessageBoxExW(owner, Widen(text).c_str(), Widen(caption).c_str(), type, language);
}

void CloseMessageBoxesOf(HWND owner) {
    // GetWindow gives null for a window without an owner, so a null owner would match unowned
    // dialogs.
    if (owner == nullptr) {
        return;
    }
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            // A message box is a dialog of the system's dialog class.
            wchar_t className[16] = {};
            GetClassNameW(window, className, 16);
            if (GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(lParam) &&
                lstrcmpW(className, L"#32770") == 0) {
                EndDialog(window, 0);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(owner));
}

}  // namespace win32
