// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Test helpers for the software GDI: a memory DC with its own bitmap, and pictures of its pixels
// as rows of characters, so that expected coverage reads like the figure itself.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace testing_gdi {

// A memory DC with a black width x height bitmap selected; puts the DC's bitmap back at the end.
class Canvas {
public:
    Canvas(int width, int height) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, width, height);
        old = dc.SelectObject(&bitmap);
    }
    ~Canvas() { dc.SelectObject(old); }

    void Fill(COLORREF cr) {
        BITMAP bm{};
        bitmap.GetBitmap(&bm);
        for (int y = 0; y < bm.bmHeight; ++y) {
            for (int x = 0; x < bm.bmWidth; ++x) {
                dc.SetPixel(x, y, cr);
            }
        }
    }

    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

// The pixels of (left, top) .. (right - 1, bottom - 1) as one string per row, each colour shown
// by its character in `legend` and any other colour as '?'.
inline std::vector<std::string> Picture(const CDC& dc, RECT rc,
                                        const std::map<COLORREF, char>& legend) {
    std::vector<std::string> rows;
    for (int y = rc.top; y < rc.bottom; ++y) {
        std::string row;
        for (int x = rc.left; x < rc.right; ++x) {
            auto it = legend.find(dc.GetPixel(x, y));
            row += it == legend.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace testing_gdi
