// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/system.h"

#include <filesystem>

#include "platform/backend.h"
#include "platform/gdi.h"
#include "platform/resources.h"

// Answers system queries from fixed icon sizes, the backend's face colour and the resource tables,
// where both LoadIcon forms end in FindIconImage at the SM_CXICON size.
int GetSystemMetrics(int nIndex) {
    switch (nIndex) {
        case SM_CXICON:
        case SM_CYICON:
            return 32;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        default:
            return 0;
    }
}

COLORREF GetSysColor(int nIndex) {
    return nIndex == COLOR_BTNFACE ? platform::Backend().FaceColor() : RGB(0, 0, 0);
}

HINSTANCE AfxGetResourceHandle() {
    // Only its address counts: unique and never null, so it passes LoadIcon's check.
    static char module;
    return reinterpret_cast<HINSTANCE>(&module);
}

HINSTANCE AfxGetInstanceHandle() {
    return AfxGetResourceHandle();
}

HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName) {
    // MAKEINTRESOURCE stores a 16-bit id as the pointer's value, so id 128 arrives as address 128.
    // A value above 0xFFFF would be a real string, and names are not looked up.
    auto id = reinterpret_cast<std::uintptr_t>(lpIconName);
    if (hInstance == nullptr || id > 0xFFFF) {
        return nullptr;
    }
    return LoadIcon(hInstance, static_cast<UINT>(id));
}

HICON LoadIcon(HINSTANCE hInstance, UINT nIDResource) {
    if (hInstance == nullptr) {
        return nullptr;
    }
    const platform::IconImage* image =
        platform::FindIconImage(nIDResource, GetSystemMetrics(SM_CXICON));
    return image != nullptr ? platform::IconHandle(image) : nullptr;
}

namespace platform {

// Windows has no /proc: there the module's own name gives it (platform/win32/ExecutableTitle.cpp);
// nor has a web page (platform/web/ExecutableTitle.cpp).
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
std::string ExecutableTitle() {
    // With an error_code read_symlink reports failure instead of throwing, and the title is then
    // empty.
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.stem().string();
}
#endif

}  // namespace platform
