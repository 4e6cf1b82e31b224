// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Pixel work of the software GDI on 32-bit surfaces: filled figures with a one-pixel outline,
// clipped block copies and icon images. Knows nothing of DCs or GDI objects.
#pragma once

#include <array>
#include <cstdint>

#include "platform/types.h"

// The binary raster operations: how a pen's pixel p meets the pixel d it lands on.
constexpr int R2_BLACK = 1;
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

namespace platform::raster {

// Pixels are 0xFFRRGGBB: opaque, so that a window system that honours alpha shows them as they
// are. Readers ignore the top byte, which is 0 in a bitmap where nothing was drawn yet.
struct Surface {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // in pixels

    std::uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

constexpr std::uint32_t ToPixel(COLORREF cr) {
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(cr)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(cr)) << 8) | GetBValue(cr);
}

constexpr COLORREF ToColorRef(std::uint32_t pixel) {
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8),
               static_cast<BYTE>(pixel));
}

// The parts of a surface that drawing changed, as a few rectangles in its coordinates: what a
// window puts on screen after a paint. It holds at most kMax; a rectangle that meets one of them,
// or that would be one too many, joins the one that it grows the least.
class Changes {
public:
    static constexpr int kMax = 8;

    void Add(const RECT& rc);
    void Clear() { m_count = 0; }
    const RECT* begin() const { return m_rects.data(); }
    const RECT* end() const { return m_rects.data() + m_count; }
    bool Empty() const { return m_count == 0; }

private:
    std::array<RECT, kMax> m_rects{};
    int m_count = 0;
};

// The binary raster operation `rop` (R2_BLACK 1 .. R2_WHITE 16) of pen pixel p on target d.
std::uint32_t Mix(int rop, std::uint32_t p, std::uint32_t d);

// The pixels (left, top) .. (right - 1, bottom - 1) that lie on the surface take `pixel`.
void Fill(const Surface& s, const RECT& rc, std::uint32_t pixel);

// The pixels (left, top) .. (right - 1, bottom - 1): the outermost ring in `pen`, the rest in
// `brush`. Reversed edges are put in order first.
void FillRectangle(const Surface& s, RECT box, std::uint32_t pen, std::uint32_t brush, int rop);

// The ellipse inscribed in `box`: a pixel belongs to it when its centre lies inside or on the
// ellipse. The figure's boundary pixels (those with a 4-neighbour outside it) take `pen`.
void FillEllipse(const Surface& s, RECT box, std::uint32_t pen, std::uint32_t brush, int rop);

// Copies the w x h block at (xSrc, ySrc) of `src` to (x, y) of `dst`. Pixels whose source or
// target lies outside its surface are left alone. `src` and `dst` may be the same surface; from
// another surface the pixels arrive opaque. With `changes`, the parts of `dst` whose pixels the
// copy changed are added to it, found while copying (within one surface: the whole block).
void Copy(const Surface& dst, int x, int y, int w, int h, const Surface& src, int xSrc, int ySrc,
          Changes* changes = nullptr);

// Nearest-pixel stretch of the wSrc x hSrc block at (xSrc, ySrc) onto the w x h block at (x, y),
// clipped at both surfaces like Copy, the pixels written opaque. All four extents must be
// positive.
void Stretch(const Surface& dst, int x, int y, int w, int h, const Surface& src, int xSrc, int ySrc,
             int wSrc, int hSrc);

// Draws a 0xAARRGGBB image with its top left at (x, y), blending by its alpha.
void DrawImage(const Surface& dst, int x, int y, const std::uint32_t* argb, int w, int h);

}  // namespace platform::raster
