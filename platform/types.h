// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The platform's basic types, as the game's code expects them: BOOL, DWORD, LANGID, COLORREF, RECT,
// POINT, the rectangle helpers, the packing of two words into a message parameter, and MulDiv.
#pragma once

#include <cstdint>

using BOOL = int;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LPCTSTR = const char*;
using LPCSTR = const char*;
// A language: the primary language in the low ten bits, the sublanguage above.
using LANGID = WORD;
constexpr WORD LANG_ENGLISH = 0x09;
constexpr WORD LANG_JAPANESE = 0x11;
constexpr WORD SUBLANG_DEFAULT = 0x01;
constexpr WORD SUBLANG_ENGLISH_US = 0x01;
constexpr LANGID MAKELANGID(WORD primary, WORD sub) {
    return static_cast<LANGID>((sub << 10) | primary);
}
constexpr WORD PRIMARYLANGID(LANGID language) {
    return static_cast<WORD>(language & 0x3FF);
}

constexpr WORD LOWORD(std::uintptr_t l) {
    return static_cast<WORD>(l & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t l) {
    return static_cast<WORD>((l >> 16) & 0xFFFF);
}
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
    return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16);
}
// Client coordinates travel as two signed 16-bit halves.
constexpr LPARAM MAKELPARAM(int x, int y) {
    return static_cast<LPARAM>(static_cast<DWORD>(static_cast<WORD>(x)) |
                               (static_cast<DWORD>(static_cast<WORD>(y)) << 16));
}
constexpr int GET_X_LPARAM(LPARAM l) {
    return static_cast<short>(LOWORD(l));
}
constexpr int GET_Y_LPARAM(LPARAM l) {
    return static_cast<short>(HIWORD(l));
}

// a × b / c rounded half away from zero in 64-bit arithmetic; -1 when c is 0.
int MulDiv(int nNumber, int nNumerator, int nDenominator);

// 0x00BBGGRR: red in the low byte.
using COLORREF = DWORD;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF cr) {
    return static_cast<BYTE>(cr);
}
constexpr BYTE GetGValue(COLORREF cr) {
    return static_cast<BYTE>(cr >> 8);
}
constexpr BYTE GetBValue(COLORREF cr) {
    return static_cast<BYTE>(cr >> 16);
}

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
    friend bool operator==(const RECT&, const RECT&) = default;
};

struct POINT {
    LONG x;
    LONG y;
    friend bool operator==(const POINT&, const POINT&) = default;
};

using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;

struct SIZE {
    LONG cx;
    LONG cy;
    friend bool operator==(const SIZE&, const SIZE&) = default;
};

// Opaque handles: distinct types that only the platform layer looks inside.
struct HWND__;
using HWND = HWND__*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

BOOL SetRect(RECT* prc, int left, int top, int right, int bottom);
BOOL InflateRect(RECT* prc, int dx, int dy);
BOOL OffsetRect(RECT* prc, int dx, int dy);
// Half-open: the left and top edges belong to the rectangle, the right and bottom ones do not.
BOOL PtInRect(const RECT* prc, POINT pt);
BOOL IsRectEmpty(const RECT* prc);
// The common part of both; FALSE (and an empty result) if they do not overlap.
BOOL IntersectRect(RECT* prcDst, const RECT* prcSrc1, const RECT* prcSrc2);
// The smallest rectangle holding both; an empty one counts for nothing. FALSE if the result is
// empty.
BOOL UnionRect(RECT* prcDst, const RECT* prcSrc1, const RECT* prcSrc2);
