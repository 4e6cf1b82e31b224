// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <functional>

#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "render/GdiScope.h"
#include "render/ShapeDrawer.h"
#include "tests/platform/GdiCanvas.h"

namespace {

using testing_gdi::Canvas;
using testing_gdi::Picture;

// Draws with CShapeDrawer and CPenBrushScope on small canvases, then reads back the pixels, the
// DC's selected objects and the live GDI object count. The first tests pin down which pixels a
// shape covers and in which colour, the later ones what is left in the DC and whether objects pile
// up. Object counts are compared with a reading taken earlier in the same test, so no test relies
// on an absolute number.
constexpr COLORREF kBack = RGB(0, 0, 0);
constexpr COLORREF kColor = RGB(0x12, 0x34, 0x56);

// The predicate is the expected picture: true means kColor at that pixel, false means the
// untouched background. The cases pass kColor as both pen and brush, so outline and inside count
// alike.
struct CoverageCase {
    const char* name;
    std::function<void(CShapeDrawer&)> draw;
    std::function<bool(int x, int y)> covered;
};

TEST(ShapeDrawer, SolidShapesCoverExactlyTheirPixels) {
    const CoverageCase cases[] = {
        {"Circle(10, 10, 2): the 4 x 4 box from (8, 8) without its corners",
         [](CShapeDrawer& d) { d.Circle(10, 10, 2, kColor, kColor); },
         [](int x, int y) {
             // The right and bottom edges are exclusive: 10 - 2 = 8 is the first column and 10 + 2
             // - 1 = 11 the last.
             const bool inBox = x >= 8 && x <= 11 && y >= 8 && y <= 11;
             const bool corner = (x == 8 || x == 11) && (y == 8 || y == 11);
             return inBox && !corner;
         }},
        {"Rectangle(5, 5, 15, 10): the 10 x 5 pixels from (5, 5)",
         [](CShapeDrawer& d) {
             d.Rectangle(RECT{5, 5, 15, 10}, kColor, kColor);
         },
         [](int x, int y) { return x >= 5 && x <= 14 && y >= 5 && y <= 9; }},
        {"Circle of radius 0 draws nothing",
         [](CShapeDrawer& d) { d.Circle(10, 10, 0, kColor, kColor); },
         [](int, int) { return false; }},
    };
    for (const auto& c : cases) {
        // A fresh canvas for each case, so that pixels of an earlier shape cannot pass for this
        // one's.
        Canvas canvas(20, 20);
        CShapeDrawer drawer(&canvas.dc);
        c.draw(drawer);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                ASSERT_EQ(canvas.dc.GetPixel(x, y), c.covered(x, y) ? kColor : kBack)
                    << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(ShapeDrawer, OutlineTakesThePenColourAndTheInsideTheBrushColour) {
    constexpr COLORREF kPen = RGB(200, 0, 0);
    constexpr COLORREF kBrush = RGB(0, 0, 200);
    const std::map<COLORREF, char> legend{{kBack, '.'}, {kPen, 'P'}, {kBrush, 'B'}};
    Canvas canvas(8, 8);
    CShapeDrawer drawer(&canvas.dc);
    // Columns 1 to 5 and rows 1 to 4 are covered, since 6 and 5 are exclusive. The picture is wide
    // enough to show an empty margin on all four sides.
    drawer.Rectangle(RECT{1, 1, 6, 5}, kPen, kBrush);
    EXPECT_EQ(Picture(canvas.dc, RECT{0, 0, 7, 6}, legend),
              (std::vector<std::string>{".......", ".PPPPP.", ".PBBBP.", ".PBBBP.", ".PPPPP.",
                                        "......."}));
    Canvas disc(8, 8);
    CShapeDrawer discDrawer(&disc.dc);
    // The disc's box runs from 3 - 3 = 0 to 3 + 3 - 1 = 5, so column 6 and row 6 stay empty.
    discDrawer.Circle(3, 3, 3, kPen, kBrush);
    EXPECT_EQ(Picture(disc.dc, RECT{0, 0, 7, 7}, legend),
              (std::vector<std::string>{".PPPP..", "PBBBBP.", "PBBBBP.", "PBBBBP.", "PBBBBP.",
                                        ".PPPP..", "......."}));
}

TEST(ShapeDrawer, EveryShapeLeavesTheDcsObjectsAndEndsInBlackBackgroundAndCopyPen) {
    const std::function<void(CShapeDrawer&)> shapes[] = {
        [](CShapeDrawer& d) {
            d.Rectangle(RECT{1, 1, 5, 5}, kColor, kBack);
        },
        [](CShapeDrawer& d) { d.Circle(4, 4, 2, kColor, kColor); },
    };
    for (const auto& shape : shapes) {
        Canvas canvas(10, 10);
        CPen pen;
        CBrush brush;
        pen.CreatePen(PS_SOLID, 1, RGB(1, 1, 1));
        brush.CreateSolidBrush(RGB(2, 2, 2));
        CPen* oldPen = canvas.dc.SelectObject(&pen);
        CBrush* oldBrush = canvas.dc.SelectObject(&brush);
        // White and XOR differ from the black and copy pen expected at the end, so the checks
        // below fail if a shape leaves either setting alone.
        canvas.dc.SetBkColor(RGB(255, 255, 255));
        canvas.dc.SetROP2(R2_XORPEN);
        // Read after the test's own pen and brush exist. The drawer is still alive at the second
        // reading, so an object it kept between shapes would count too.
        const int before = AfxGetGdiObjectCount();

        CShapeDrawer drawer(&canvas.dc);
        shape(drawer);

        EXPECT_EQ(canvas.dc.GetCurrentPen(), &pen);
        EXPECT_EQ(canvas.dc.GetCurrentBrush(), &brush);
        EXPECT_EQ(canvas.dc.GetBkColor(), RGB(0, 0, 0));
        EXPECT_EQ(canvas.dc.GetROP2(), R2_COPYPEN);
        EXPECT_EQ(AfxGetGdiObjectCount(), before);
        // The test's pen and brush are destroyed before the canvas, so they must be out of the DC
        // by then.
        canvas.dc.SelectObject(oldPen);
        canvas.dc.SelectObject(oldBrush);
    }
}

TEST(ShapeDrawer, ManyShapesLeaveTheLiveObjectCountAsItWas) {
    Canvas canvas(64, 64);
    const int before = AfxGetGdiObjectCount();
    CShapeDrawer drawer(&canvas.dc);
    for (int i = 0; i < 500; ++i) {
        // i / 8 ends at 499 / 8 = 62, so every centre lies on the canvas, though circles near an
        // edge hang over it. The colours change with each i, so no two circles in a row ask for
        // the same pen and brush.
        drawer.Circle(i % 64, i / 8, 2, RGB(i, 0, 0), RGB(0, i, 0));
        drawer.Rectangle(RECT{i % 60, 0, i % 60 + 4, 4}, kColor, kColor);
    }
    EXPECT_EQ(AfxGetGdiObjectCount(), before);
}

TEST(PenBrushScope, HoldsItsPenAndBrushOnlyForItsLifeAndNestsCleanly) {
    Canvas canvas(4, 4);
    CPen* stockPen = canvas.dc.GetCurrentPen();
    CBrush* stockBrush = canvas.dc.GetCurrentBrush();
    const int before = AfxGetGdiObjectCount();
    {
        CPenBrushScope outer(&canvas.dc, RGB(10, 0, 0), RGB(20, 0, 0));
        // One pen and one brush.
        EXPECT_EQ(AfxGetGdiObjectCount(), before + 2);
        CPen* outerPen = canvas.dc.GetCurrentPen();
        {
            CPenBrushScope inner(&canvas.dc, RGB(30, 0, 0), RGB(40, 0, 0));
            // Covers 3 x 3 pixels: (0, 0) lies on the outline and (1, 1) is the only inside pixel,
            // so two reads check both colours.
            canvas.dc.Rectangle(0, 0, 3, 3);
            EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(30, 0, 0));
            EXPECT_EQ(canvas.dc.GetPixel(1, 1), RGB(40, 0, 0));
        }
        EXPECT_EQ(canvas.dc.GetCurrentPen(), outerPen);
        // Drawn again because the pixels still hold the inner scope's colours; only a restored
        // outer pen and brush can change them.
        canvas.dc.Rectangle(0, 0, 3, 3);
        EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(10, 0, 0));
        EXPECT_EQ(canvas.dc.GetPixel(1, 1), RGB(20, 0, 0));
    }
    EXPECT_EQ(canvas.dc.GetCurrentPen(), stockPen);
    EXPECT_EQ(canvas.dc.GetCurrentBrush(), stockBrush);
    EXPECT_EQ(AfxGetGdiObjectCount(), before);
}

}  // namespace
