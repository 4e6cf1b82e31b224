// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/win32/ClientArea.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/win32/Dpi.h"

namespace win32 {

namespace {

// The rectangles of the window's update region: where the ants were and where they are now, each
// on its own, not all that lies between.
std::vector<RECT> UpdateRects(HWND window) {
    std::vector<RECT> rects;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetUpdateRgn(window, region, FALSE) != NULLREGION) {
        // The call without a buffer returns the byte count needed; 0 on failure leaves `data`
        // empty and the result without rectangles.
        std::vector<BYTE> data(GetRegionData(region, 0, nullptr));
        auto* header = reinterpret_cast<RGNDATA*>(data.data());
        if (!data.empty() && GetRegionData(region, static_cast<DWORD>(data.size()), header) != 0) {
            const auto* first = reinterpret_cast<const RECT*>(header->Buffer);
            rects.assign(first, first + header->rdh.nCount);
        }
    }
    DeleteObject(region);
    return rects;
}

// Puts the part rc of the client area, in device pixels, on the DC.
void Blit(HDC dc, const std::uint32_t* pixels, Size logical, unsigned dpi, RECT rc) {
    const Size device = ToDevice(logical, dpi);
    const RECT client{0, 0, device.cx, device.cy};
    // Clipping keeps every source index inside `pixels`. At 120 dpi a logical width of 100 is 125
    // device pixels, and the last one, 124, maps to column 99.
    if (!IntersectRect(&rc, &rc, &client)) {
        return;
    }
    const int width = rc.right - rc.left;
    const int rows = rc.bottom - rc.top;
    // The source column of each device column, worked out once for all rows.
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        columns[x] = ToLogical(rc.left + x, dpi);
    }
    std::vector<std::uint32_t> scaled(static_cast<std::size_t>(width) * rows);
    for (int y = 0; y < rows; ++y) {
        std::uint32_t* row = scaled.data() + static_cast<std::size_t>(y) * width;
        const int source = ToLogical(rc.top + y, dpi);
        // Scaling up repeats logical rows: at 192 dpi device rows 10 and 11 both show row 5, so
        // the second is copied from the one above. The part's first row has none above it in
        // `scaled`.
        if (y > 0 && source == ToLogical(rc.top + y - 1, dpi)) {
            std::copy_n(row - width, width, row);
            continue;
        }
        const std::uint32_t* from = pixels + static_cast<std::size_t>(source) * logical.cx;
        for (int x = 0; x < width; ++x) {
            row[x] = from[columns[x]];
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -rows;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The source starts at 0, 0 because `scaled` holds just this part, not the whole client area.
    SetDIBitsToDevice(dc, rc.left, rc.top, width, rows, 0, 0, 0, rows, scaled.data(), &info,
                      DIB_RGB_COLORS);
}

}  // namespace

void PaintClient(HWND window, const std::uint32_t* pixels, Size logical, unsigned dpi) {
    // The region must be read before BeginPaint, which validates it and would leave nothing to
    // read. Without pixels nothing is drawn, but BeginPaint and EndPaint still run, or Windows
    // would keep sending WM_PAINT.
    const std::vector<RECT> parts = pixels != nullptr ? UpdateRects(window) : std::vector<RECT>{};
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    for (const RECT& part : parts) {
        Blit(dc, pixels, logical, dpi, part);
    }
    EndPaint(window, &paint);
}

}  // namespace win32
