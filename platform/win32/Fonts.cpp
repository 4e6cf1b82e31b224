// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/win32/Fonts.h"

#include <windows.h>

#include <map>
#include <tuple>

#include "platform/win32/Dpi.h"
#include "platform/win32/Unicode.h"

namespace win32 {

namespace {

using FontKey = std::tuple<std::string, int, int, bool, int, unsigned>;

std::map<FontKey, HFONT>& Cache() {
    static std::map<FontKey, HFONT> fonts;
    return fonts;
}

}  // namespace

HFONT DialogFont(const FontSpec& wanted, unsigned dpi) {
    FontKey key{wanted.face, wanted.pointSize, wanted.weight, wanted.italic, wanted.charset, dpi};
    // One entry per distinct key, `dpi` included, so equal requests share a handle. The cache owns
    // it: callers must not delete it.
    auto [it, inserted] = Cache().try_emplace(key, nullptr);
    // The point size is in 72nds of an inch: 9 points give a height of -12 at 96 dpi and -18 at
    // 144.
    if (inserted) {
        // A negative height asks for the character height, as point sizes mean.
        it->second =
            CreateFontW(-MulDiv(wanted.pointSize, static_cast<int>(dpi), 72), 0, 0, 0,
                        wanted.weight, wanted.italic ? TRUE : FALSE, FALSE, FALSE,
                        static_cast<BYTE>(wanted.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Widen(wanted.face).c_str());
    }
    return it->second;
}

AlphabetMetrics Measure(const FontSpec& wanted) {
    static constexpr wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, DialogFont(wanted, kLogicalDpi));
    SIZE extent{};
    // 52 letters, without the terminating null.
    GetTextExtentPoint32W(dc, kAlphabet, 52, &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The cached font outlives this DC, so it is taken out before the DC is deleted.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return AlphabetMetrics{static_cast<int>(extent.cx), static_cast<int>(metrics.tmHeight)};
}

// Handles given out earlier are invalid after this, so no control may still use them. Clearing the
// map lets a later DialogFont create fonts afresh.
void ReleaseFonts() {
    for (const auto& [key, font] : Cache()) {
        DeleteObject(font);
    }
    Cache().clear();
}

}  // namespace win32
