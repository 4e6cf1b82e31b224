// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "tests/platform/GdiCanvas.h"

namespace {

using testing_gdi::Canvas;
using testing_gdi::Picture;
using Rows = std::vector<std::string>;

// Checks which pixels Rectangle and Ellipse cover and which colour each one gets. The
// parameterised cases draw one figure on a fresh black canvas, turn the pixels into rows of
// characters with Picture and compare them with the rows written in the case. The later tests use
// the same canvas to check raster operations and coordinates near the limits of int. The
// background here has to equal the black that a new Canvas starts with.
constexpr COLORREF kBack = RGB(0, 0, 0);
constexpr COLORREF kPen = RGB(200, 10, 10);
constexpr COLORREF kBrush = RGB(10, 10, 200);
// A colour outside these three shows as '?', so a blended or wrong colour fails the comparison
// too.
const std::map<COLORREF, char> kLegend{{kBack, '.'}, {kPen, 'P'}, {kBrush, 'B'}};

enum class Shape { Rectangle, Ellipse };

struct ShapeCase {
    const char* name;
    Shape shape;
    // Left, top, right, bottom in canvas coordinates; the edges may be reversed, equal or off the
    // canvas.
    RECT box;
    Rows expected;  // pixels of the 8 x 6 canvas
};

class GdiShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(GdiShape, CoversExactlyItsPixelsWithOutlineInPenAndInsideInBrush) {
    const ShapeCase& c = GetParam();
    Canvas canvas(8, 6);
    CPen pen;
    CBrush brush;
    pen.CreatePen(PS_SOLID, 1, kPen);
    brush.CreateSolidBrush(kBrush);
    CPen* oldPen = canvas.dc.SelectObject(&pen);
    CBrush* oldBrush = canvas.dc.SelectObject(&brush);
    if (c.shape == Shape::Rectangle) {
        canvas.dc.Rectangle(&c.box);
    } else {
        canvas.dc.Ellipse(&c.box);
    }
    // Put the old objects back while the pen and brush still exist, since both are destroyed
    // before the canvas.
    canvas.dc.SelectObject(oldPen);
    canvas.dc.SelectObject(oldBrush);
    EXPECT_EQ(Picture(canvas.dc, RECT{0, 0, 8, 6}, kLegend), c.expected);
}

// Right and bottom edges are exclusive: {1, 1, 5, 4} covers columns 1 to 4 and rows 1 to 3, and
// reversed edges give the same picture. Clipping must not move the outline: {-3, -3, 3, 3} is a 6
// x 6 figure of which only the lower right quarter shows, so the cut ellipse matches that quarter
// of Ellipse6x6. The lambda at the end turns each case's name into its test name, so names must be
// unique and contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Coverage, GdiShape,
    ::testing::Values(
        ShapeCase{"RectangleLeavesOutRightAndBottom",
                  Shape::Rectangle,
                  {1, 1, 5, 4},
                  {"........", ".PPPP...", ".PBBP...", ".PPPP...", "........", "........"}},
        ShapeCase{"RectangleWithReversedEdges",
                  Shape::Rectangle,
                  {5, 4, 1, 1},
                  {"........", ".PPPP...", ".PBBP...", ".PPPP...", "........", "........"}},
        ShapeCase{"RectangleOnePixelWideIsAllOutline",
                  Shape::Rectangle,
                  {2, 1, 3, 5},
                  {"........", "..P.....", "..P.....", "..P.....", "..P.....", "........"}},
        ShapeCase{"EmptyRectangleDrawsNothing",
                  Shape::Rectangle,
                  {2, 1, 2, 5},
                  {"........", "........", "........", "........", "........", "........"}},
        ShapeCase{"RectangleCutAtTheSurfaceKeepsItsOutlineOutside",
                  Shape::Rectangle,
                  {-3, -3, 3, 3},
                  {"BBP.....", "BBP.....", "PPP.....", "........", "........", "........"}},
        ShapeCase{"Ellipse4x4",
                  Shape::Ellipse,
                  {1, 1, 5, 5},
                  {"........", "..PP....", ".PBBP...", ".PBBP...", "..PP....", "........"}},
        ShapeCase{"Ellipse6x6",
                  Shape::Ellipse,
                  {0, 0, 6, 6},
                  {".PPPP...", "PBBBBP..", "PBBBBP..", "PBBBBP..", "PBBBBP..", ".PPPP..."}},
        ShapeCase{"Ellipse6x4",
                  Shape::Ellipse,
                  {1, 1, 7, 5},
                  {"........", "..PPPP..", ".PBBBBP.", ".PBBBBP.", "..PPPP..", "........"}},
        ShapeCase{"Ellipse3x3FillsItsBox",
                  Shape::Ellipse,
                  {0, 0, 3, 3},
                  {"PPP.....", "PBP.....", "PPP.....", "........", "........", "........"}},
        ShapeCase{"EllipseWithReversedEdges",
                  Shape::Ellipse,
                  {5, 5, 1, 1},
                  {"........", "..PP....", ".PBBP...", ".PBBP...", "..PP....", "........"}},
        ShapeCase{"EllipseCutAtTheSurfaceKeepsItsOutlineOutside",
                  Shape::Ellipse,
                  {-3, -3, 3, 3},
                  {"BBP.....", "BBP.....", "PP......", "........", "........", "........"}},
        ShapeCase{"FlatEllipseDrawsNothing",
                  Shape::Ellipse,
                  {1, 3, 7, 3},
                  {"........", "........", "........", "........", "........", "........"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pen and brush share one colour, so outline and inside must give the same result. The operation
// works on the bits of each channel: for R2_XORPEN, 0xF0 ^ 0xFF is 0x0F, 0x0F ^ 0x0F is 0x00 and
// 0x55 ^ 0x05 is 0x50.
TEST(GdiShapeRop, MixesPenAndBrushWithTheTargetByTheRasterOperation) {
    const struct {
        int rop;
        COLORREF target;
        COLORREF expected;
    } cases[] = {
        {R2_COPYPEN, RGB(1, 2, 3), RGB(0xF0, 0x0F, 0x55)},
        {R2_XORPEN, RGB(0xFF, 0x0F, 0x05), RGB(0x0F, 0x00, 0x50)},
        {R2_NOP, RGB(1, 2, 3), RGB(1, 2, 3)},
        {R2_BLACK, RGB(1, 2, 3), RGB(0, 0, 0)},
        {R2_WHITE, RGB(1, 2, 3), RGB(255, 255, 255)},
        {R2_NOT, RGB(0x0F, 0xF0, 0x00), RGB(0xF0, 0x0F, 0xFF)},
        {R2_MASKPEN, RGB(0xFF, 0xFF, 0x0F), RGB(0xF0, 0x0F, 0x05)},
        {R2_MERGEPEN, RGB(0x0F, 0xF0, 0x00), RGB(0xFF, 0xFF, 0x55)},
        {R2_NOTCOPYPEN, RGB(1, 2, 3), RGB(0x0F, 0xF0, 0xAA)},
    };
    for (const auto& c : cases) {
        // A new canvas for each case keeps the mode and pixels of one from reaching the next.
        Canvas canvas(4, 4);
        canvas.Fill(c.target);
        CPen pen;
        CBrush brush;
        pen.CreatePen(PS_SOLID, 1, RGB(0xF0, 0x0F, 0x55));
        brush.CreateSolidBrush(RGB(0xF0, 0x0F, 0x55));
        CPen* oldPen = canvas.dc.SelectObject(&pen);
        CBrush* oldBrush = canvas.dc.SelectObject(&brush);
        canvas.dc.SetROP2(c.rop);
        canvas.dc.Rectangle(0, 0, 3, 3);
        EXPECT_EQ(canvas.dc.GetPixel(0, 0), c.expected) << "outline, rop " << c.rop;
        EXPECT_EQ(canvas.dc.GetPixel(1, 1), c.expected) << "inside, rop " << c.rop;
        EXPECT_EQ(canvas.dc.GetPixel(3, 3), c.target) << "outside, rop " << c.rop;
        canvas.dc.SelectObject(oldPen);
        canvas.dc.SelectObject(oldBrush);
    }
}

TEST(GdiShapeLarge, HugeFiguresClipWithoutOverflow) {
    Canvas canvas(4, 4);
    // The width, 4000000000, does not fit in a 32-bit int, nor do squares of such lengths.
    canvas.dc.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000);
    // The lowest int is written as a subtraction because 2147483648 is itself too large for an int
    // literal.
    canvas.dc.Rectangle(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647);
    // The outlines lie far off the canvas, so only the default white brush shows; a pixel left
    // black would appear as '?'.
    EXPECT_EQ(Picture(canvas.dc, RECT{0, 0, 4, 4}, {{RGB(255, 255, 255), 'W'}}),
              (Rows{"WWWW", "WWWW", "WWWW", "WWWW"}));
}

}  // namespace
