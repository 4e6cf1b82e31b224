// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/win32/SystemMenu.h"

#include <windows.h>

#include "platform/win32/Unicode.h"

namespace win32 {

namespace {

// The system's own commands: SC_SIZE and up.
constexpr std::uintptr_t kFirstSystemCommand = 0xF000;

}  // namespace

// Brings the native menu level with `items` by appending only the entries from index `mirrored`
// on, so a repeated call with an unchanged list adds nothing.
void MirrorSystemMenu(HWND window, const std::vector<MenuEntry>& items, std::size_t& mirrored) {
    // A list shorter than the count means the program's menu started over. With 3 mirrored and 1
    // item left, the native menu is reset and copying restarts at 0. The resetting call returns no
    // menu, hence the second GetSystemMenu.
    if (items.size() < mirrored) {
        GetSystemMenu(window, TRUE);
        mirrored = 0;
    }
    HMENU menu = GetSystemMenu(window, FALSE);
    if (menu == nullptr) {
        return;
    }
    for (std::size_t i = mirrored; i < items.size(); ++i) {
        const MenuEntry& item = items[i];
        if ((item.flags & MF_SEPARATOR) != 0) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else if (item.id < kFirstSystemCommand) {
            AppendMenuW(menu, MF_STRING | (item.flags & (MF_GRAYED | MF_DISABLED)), item.id,
                        Widen(item.text).c_str());
        }
    }
    // Skipped system commands count too, because `mirrored` is an index into `items`.
    mirrored = items.size();
}

void TrackSystemMenu(HWND window, Point screen) {
    HMENU menu = GetSystemMenu(window, FALSE);
    if (menu == nullptr) {
        return;
    }
    // TPM_RETURNCMD makes the call return the choice instead of sending it; 0 means that nothing
    // was chosen.
    UINT command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0,
                                  window, nullptr);
    if (command != 0) {
        PostMessageW(window, WM_SYSCOMMAND, command, MAKELPARAM(screen.x, screen.y));
    }
}

}  // namespace win32
