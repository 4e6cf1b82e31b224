// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// System services: metrics, colours, the module handle, icons from the resources, and the
// executable's own name.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;

constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;

int GetSystemMetrics(int nIndex);
// COLOR_BTNFACE is the window system's face colour; any other index is black.
COLORREF GetSysColor(int nIndex);

// The module that holds the resources; there is only the executable.
HINSTANCE AfxGetResourceHandle();
HINSTANCE AfxGetInstanceHandle();

// Not constexpr: a pointer made from an integer is never a constant expression.
inline LPCTSTR MAKEINTRESOURCE(UINT id) {
    return reinterpret_cast<LPCTSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(id)));
}
// The icon at the large icon size (SM_CXICON), or NULL. Shared: never destroyed.
HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName);
HICON LoadIcon(HINSTANCE hInstance, UINT nIDResource);

namespace platform {

// The executable's file name without its extension.
std::string ExecutableTitle();

}  // namespace platform
