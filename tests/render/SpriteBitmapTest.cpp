// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "model/Sprite.h"
#include "platform/gdi.h"
#include "platform/resources.h"
#include "tests/platform/GdiCanvas.h"

namespace {

using testing_gdi::Canvas;
using testing_gdi::Picture;
using Rows = std::vector<std::string>;

// Draws a 2 x 2 bitmap from a substituted resource table through CSprite::DrawBitmap and compares
// the canvas with rows of letters, one per pixel. Four distinct colours make a flipped, mirrored
// or wrongly scaled picture show. In each test the table is declared before the override that
// refers to it, and so outlives it.
constexpr UINT kBitmapId = 130;

// A 2 x 2 bitmap: red, green on top; blue, white below (0x00RRGGBB resource pixels).
platform::ResourceTable Table() {
    platform::ResourceTable table;
    table.bitmaps[kBitmapId] =
        platform::BitmapResource{2, 2, {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0x00FFFFFFu}};
    return table;
}

// COLORREF keeps red in its low byte, the resource pixels keep it in the third, so a missing
// conversion would swap 'r' and 'b'.
const std::map<COLORREF, char> kLegend{{RGB(0, 0, 0), '.'},
                                       {RGB(255, 0, 0), 'r'},
                                       {RGB(0, 255, 0), 'g'},
                                       {RGB(0, 0, 255), 'b'},
                                       {RGB(255, 255, 255), 'w'}};

// Its rectangle is 2 pixels narrower on the right than a CSprite's.
class CNarrowSprite : public CSprite {
public:
    RECT GetRect() override {
        RECT rc = CSprite::GetRect();
        rc.right -= 2;
        return rc;
    }
};

TEST(SpriteDrawBitmap, StretchesTheBitmapOverItsRectangle) {
    const platform::ResourceTable table = Table();
    platform::ResourceOverride resources(table);
    Canvas canvas(8, 6);
    CSprite sprite;
    sprite.SetWidth(4);
    sprite.SetHeight(4);
    // The position is the centre: 3 - 4 / 2 = 1, so the sprite covers columns and rows 1 to 4 and
    // each bitmap pixel becomes a 2 x 2 block.
    sprite.SetPos(3, 3);
    const int before = AfxGetGdiObjectCount();
    sprite.DrawBitmap(&canvas.dc, kBitmapId);
    EXPECT_EQ(AfxGetGdiObjectCount(), before);
    EXPECT_EQ(Picture(canvas.dc, RECT{0, 0, 8, 6}, kLegend),
              (Rows{"........", ".rrgg...", ".rrgg...", ".bbww...", ".bbww...", "........"}));
}

TEST(SpriteDrawBitmap, TakesTheRectangleThroughTheVirtualCallAndOnlyTheIdsLow16Bits) {
    const platform::ResourceTable table = Table();
    platform::ResourceOverride resources(table);
    Canvas canvas(8, 6);
    CNarrowSprite sprite;
    sprite.SetWidth(6);
    sprite.SetHeight(2);
    sprite.SetPos(3, 2);
    // The full rectangle would span columns 0 to 5 and give "rrrggg.."; the override cuts it to 0
    // to 3. The id's high word is 5, so a lookup by the whole value would find no bitmap.
    sprite.DrawBitmap(&canvas.dc, 0x00050000u | kBitmapId);
    EXPECT_EQ(Picture(canvas.dc, RECT{0, 0, 8, 6}, kLegend),
              (Rows{"........", "rrgg....", "bbww....", "........", "........", "........"}));
}

TEST(SpriteDrawBitmap, DrawsNothingForAnIdThatNamesNoBitmap) {
    const platform::ResourceTable table = Table();
    platform::ResourceOverride resources(table);
    Canvas canvas(8, 6);
    CSprite sprite;
    sprite.SetPos(3, 3);
    const int before = AfxGetGdiObjectCount();
    // The table holds only kBitmapId. The failed lookup must leave both the object count and the
    // black canvas unchanged.
    sprite.DrawBitmap(&canvas.dc, kBitmapId + 1);
    EXPECT_EQ(AfxGetGdiObjectCount(), before);
    EXPECT_EQ(Picture(canvas.dc, RECT{0, 0, 8, 6}, kLegend), (Rows(6, "........")));
}

}  // namespace
