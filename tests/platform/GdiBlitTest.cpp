// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "tests/platform/GdiCanvas.h"
#include "tests/support/FieldColors.h"

namespace {

using testing_gdi::Canvas;
using testing_gdi::Picture;
using Rows = std::vector<std::string>;

// Checks how a device context copies, stretches and clips pixels, and what it reports as touched.
// Most copy tests paint a source whose pixels all differ, fill the target with this colour, run
// one operation and have Picture turn the target into rows of letters. A letter then tells which
// source pixel landed there, and a dot that nothing did. Later tests attach a context to a plain
// pixel buffer standing in for a window, and check the rectangles reported as changed and the
// limits of a clip.
constexpr COLORREF kUntouched = RGB(1, 1, 1);

// Source pixel (x, y) of a 4 x 3 source is 'a' + y * 4 + x, so a picture shows where each came
// from.
std::map<COLORREF, char> Legend() {
    // The reds run from 5 for 'a' to 115 for 'l', so none matches the untouched colour.
    // PaintSource uses the same formula, and the two must change together.
    std::map<COLORREF, char> legend{{kUntouched, '.'}};
    for (int i = 0; i < 12; ++i) {
        legend[RGB(10 * i + 5, 0, 0)] = static_cast<char>('a' + i);
    }
    return legend;
}

void PaintSource(Canvas& src) {
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Pixel (1, 2) has index 9, so its red is 95 and it shows as 'j'.
            src.dc.SetPixel(x, y, RGB(10 * (y * 4 + x) + 5, 0, 0));
        }
    }
}

struct BlitCase {
    const char* name;
    int x, y, w, h, xSrc, ySrc;
    Rows expected;  // the 5 x 4 target
};

TEST(GdiBitBlt, CopiesOnlyPixelsWhoseSourceAndTargetLieInsideTheirSurfaces) {
    // Clipping one side must shift the other. With the target at (-1, -2), the first visible pixel
    // (0, 0) comes from source (1, 2), 'j'; with the source at (-1, -1), 'a' lands on target (1,
    // 1).
    const BlitCase cases[] = {
        {"whole", 0, 0, 4, 3, 0, 0, {"abcd.", "efgh.", "ijkl.", "....."}},
        {"offset target", 2, 1, 4, 3, 0, 0, {".....", "..abc", "..efg", "..ijk"}},
        {"source starts left and above", 0, 0, 3, 3, -1, -1, {".....", ".ab..", ".ef..", "....."}},
        {"target starts left and above", -1, -2, 4, 3, 0, 0, {"jkl..", ".....", ".....", "....."}},
        {"source runs past its right and bottom",
         0,
         0,
         5,
         4,
         2,
         1,
         {"gh...", "kl...", ".....", "....."}},
        {"interior block", 1, 2, 2, 2, 1, 1, {".....", ".....", ".fg..", ".jk.."}},
        {"nothing left", 0, 0, 2, 2, 4, 0, {".....", ".....", ".....", "....."}},
        {"zero extent", 0, 0, 0, 3, 0, 0, {".....", ".....", ".....", "....."}},
    };
    for (const auto& c : cases) {
        Canvas src(4, 3);
        Canvas dst(5, 4);
        PaintSource(src);
        dst.Fill(kUntouched);
        // The call succeeds even when clipping or a zero width leaves nothing to copy.
        EXPECT_TRUE(dst.dc.BitBlt(c.x, c.y, c.w, c.h, &src.dc, c.xSrc, c.ySrc, SRCCOPY));
        EXPECT_EQ(Picture(dst.dc, RECT{0, 0, 5, 4}, Legend()), c.expected) << c.name;
    }
}

TEST(GdiBitBlt, OverlappingCopyWithinOneSurfaceReadsBeforeItWrites) {
    // The two directions defeat either fixed copying order. Moving by (1, 1) from the top, 'a'
    // would overwrite 'f' at (1, 1) before 'f' is read for (2, 2); moving by (-1, -1) from the
    // bottom, 'k' would overwrite it before it is read for (0, 0).
    const struct {
        int dx, dy;
        Rows expected;
    } cases[] = {
        {1, 1, {"abcd", "eabc", "iefg"}},
        {-1, -1, {"fghd", "jklh", "ijkl"}},
    };
    for (const auto& c : cases) {
        Canvas canvas(4, 3);
        PaintSource(canvas);
        canvas.dc.BitBlt(c.dx, c.dy, 4, 3, &canvas.dc, 0, 0, SRCCOPY);
        EXPECT_EQ(Picture(canvas.dc, RECT{0, 0, 4, 3}, Legend()), c.expected) << c.dx;
    }
}

TEST(GdiBitBlt, PixelsOfANewBitmapReachAWindowsBufferAsOpaqueBlack) {
    std::vector<std::uint32_t> window(12, 0xFF123456u);
    CDC dc;
    // The context draws straight into the vector, whose rows are 4 pixels apart, so the results
    // can be read from it as raw values with their alpha.
    ASSERT_TRUE(dc.AttachSurface(4, 3, window.data(), 4));
    Canvas fresh(4, 3);
    // The plain copy fills the left half and the stretch the right, so both ways of writing must
    // set the alpha byte.
    dc.BitBlt(0, 0, 2, 3, &fresh.dc, 0, 0, SRCCOPY);
    dc.StretchBlt(2, 0, 2, 3, &fresh.dc, 1, 1, 1, 1, SRCCOPY);
    for (std::size_t i = 0; i < window.size(); ++i) {
        EXPECT_EQ(window[i], 0xFF000000u) << "pixel " << i;
    }
}

TEST(GdiBitBlt, RefusesOtherRasterOperationsAndMissingSources) {
    Canvas src(4, 3);
    Canvas dst(5, 4);
    CDC empty;
    PaintSource(src);
    dst.Fill(kUntouched);
    // A raster operation other than SRCCOPY is refused outright, with no fallback to a copy.
    EXPECT_FALSE(dst.dc.BitBlt(0, 0, 4, 3, &src.dc, 0, 0, 0x00EE0086));
    EXPECT_FALSE(dst.dc.BitBlt(0, 0, 4, 3, nullptr, 0, 0, SRCCOPY));
    // A context with no surface is refused as a source and, below, as a target.
    EXPECT_FALSE(dst.dc.BitBlt(0, 0, 4, 3, &empty, 0, 0, SRCCOPY));
    EXPECT_FALSE(empty.BitBlt(0, 0, 4, 3, &src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.dc.GetPixel(0, 0), kUntouched);
}

struct StretchCase {
    const char* name;
    int x, y, w, h, xSrc, ySrc, wSrc, hSrc;
    Rows expected;  // the 5 x 4 target
};

TEST(GdiStretchBlt, SamplesTheNearestSourcePixelAndClipsAtBothSurfaces) {
    // Sampling goes by the centre of each target pixel. In "halves" 4 columns become 2, with
    // centres at source 1 and 3, and the one row has its centre at 1, which gives 'f' and 'h'. The
    // scale comes from the full extents before clipping: in "target cut at the left" the two
    // visible columns are the last of four, so both show 'g'.
    const StretchCase cases[] = {
        {"one to one", 0, 0, 4, 3, 0, 0, 4, 3, {"abcd.", "efgh.", "ijkl.", "....."}},
        {"doubles", 0, 0, 4, 4, 1, 1, 2, 2, {"ffgg.", "ffgg.", "jjkk.", "jjkk."}},
        {"halves", 0, 0, 2, 1, 0, 0, 4, 2, {"fh...", ".....", ".....", "....."}},
        {"target cut at the left", -2, 0, 4, 2, 1, 1, 2, 1, {"gg...", "gg...", ".....", "....."}},
        {"source partly outside", 0, 0, 4, 2, -1, 0, 2, 1, {"..aa.", "..aa.", ".....", "....."}},
        {"one pixel over the target", 0, 0, 5, 4, 2, 2, 1, 1, {"kkkkk", "kkkkk", "kkkkk", "kkkkk"}},
    };
    for (const auto& c : cases) {
        Canvas src(4, 3);
        Canvas dst(5, 4);
        PaintSource(src);
        dst.Fill(kUntouched);
        EXPECT_TRUE(dst.dc.StretchBlt(c.x, c.y, c.w, c.h, &src.dc, c.xSrc, c.ySrc, c.wSrc, c.hSrc,
                                      SRCCOPY));
        EXPECT_EQ(Picture(dst.dc, RECT{0, 0, 5, 4}, Legend()), c.expected) << c.name;
    }
}

TEST(GdiStretchBlt, RefusesExtentsThatAreNotPositive) {
    Canvas src(4, 3);
    Canvas dst(5, 4);
    PaintSource(src);
    dst.Fill(kUntouched);
    // A negative width is refused and does not mirror the picture. A zero extent is refused too,
    // though BitBlt accepts one as an empty copy.
    EXPECT_FALSE(dst.dc.StretchBlt(0, 0, -4, 3, &src.dc, 0, 0, 4, 3, SRCCOPY));
    EXPECT_FALSE(dst.dc.StretchBlt(0, 0, 4, 3, &src.dc, 0, 0, 4, 0, SRCCOPY));
    EXPECT_EQ(dst.dc.GetPixel(0, 0), kUntouched);
}

TEST(GdiPixels, GetPixelIsInvalidOutsideTheSurface) {
    Canvas canvas(5, 4);
    canvas.Fill(kUntouched);
    // Each point is just one past an edge or a corner, where an inclusive bound would let it
    // through.
    const POINT outside[] = {{-1, 0}, {0, -1}, {5, 0}, {0, 4}, {5, 4}};
    for (POINT pt : outside) {
        EXPECT_EQ(canvas.dc.GetPixel(pt.x, pt.y), CLR_INVALID) << pt.x << "," << pt.y;
        EXPECT_EQ(canvas.dc.SetPixel(pt.x, pt.y, RGB(9, 9, 9)), CLR_INVALID);
    }
    EXPECT_EQ(canvas.dc.GetPixel(4, 3), kUntouched);
}

TEST(GdiPixels, MemoryDcWithoutBitmapHasOnePixel) {
    CDC dc;
    EXPECT_EQ(dc.GetPixel(0, 0), CLR_INVALID);
    EXPECT_FALSE(dc.Rectangle(0, 0, 10, 10));
    // As in Windows, a new memory context starts with a 1 x 1 bitmap, so the rectangle below
    // succeeds, clipped to that one pixel.
    dc.CreateCompatibleDC(nullptr);
    EXPECT_TRUE(dc.Rectangle(0, 0, 10, 10));
    EXPECT_NE(dc.GetPixel(0, 0), CLR_INVALID);
    EXPECT_EQ(dc.GetPixel(1, 0), CLR_INVALID);
    EXPECT_EQ(dc.GetPixel(0, 1), CLR_INVALID);
}

TEST(GdiIcon, DrawsOpaquePixelsBlendsTranslucentOnesAndSkipsTransparentOnes) {
    // Icon pixels are 0xAARRGGBB while a COLORREF has red lowest, so drawing must swap red and
    // blue. The last pixel is white with alpha 0x80, which over black gives 255 * 128 / 255 = 0x80
    // in each channel.
    platform::IconImage icon{3, 1, {0xFF102030u, 0x00FFFFFFu, 0x80FFFFFFu}};
    Canvas canvas(5, 2);
    canvas.Fill(RGB(0, 0, 0));
    EXPECT_TRUE(canvas.dc.DrawIcon(1, 1, platform::IconHandle(&icon)));
    EXPECT_EQ(canvas.dc.GetPixel(1, 1), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(canvas.dc.GetPixel(2, 1), RGB(0, 0, 0));
    EXPECT_EQ(canvas.dc.GetPixel(3, 1), RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(canvas.dc.GetPixel(1, 0), RGB(0, 0, 0));
    EXPECT_FALSE(canvas.dc.DrawIcon(0, 0, nullptr));
}

TEST(GdiIcon, IsClippedAtTheSurface) {
    platform::IconImage icon{2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu}};
    Canvas canvas(2, 2);
    canvas.Fill(RGB(0, 0, 0));
    // One column is cut off at the left and one row at the bottom, so only the icon's top right
    // pixel, the green one, lands, at (0, 1).
    canvas.dc.DrawIcon(-1, 1, platform::IconHandle(&icon));
    EXPECT_EQ(Picture(canvas.dc, RECT{0, 0, 2, 2},
                      {{RGB(0, 0, 0), '.'}, {RGB(0, 255, 0), 'g'}, {RGB(255, 255, 255), 'w'}}),
              (Rows{"..", "g."}));
}

}  // namespace

namespace {

TEST(GdiBounds, AccumulateWhatEachOperationTouchedClippedToTheSurface) {
    // The bounds are one box around all that was drawn: the pixel at (1, 1) and the rectangle to
    // (8, 9) give {1, 1, 8, 9}. Corners given in reverse are put in order first.
    const struct {
        const char* name;
        void (*draw)(CDC& dc, CDC& src);
        RECT expected;
    } cases[] = {
        {"nothing", [](CDC&, CDC&) {}, RECT{}},
        {"rectangle", [](CDC& dc, CDC&) { dc.Rectangle(2, 3, 5, 7); }, RECT{2, 3, 5, 7}},
        {"reversed ellipse", [](CDC& dc, CDC&) { dc.Ellipse(5, 7, 2, 3); }, RECT{2, 3, 5, 7}},
        {"clipped", [](CDC& dc, CDC&) { dc.Rectangle(-5, -5, 30, 2); }, RECT{0, 0, 10, 2}},
        {"two shapes",
         [](CDC& dc, CDC&) {
             dc.SetPixel(1, 1, 0);
             dc.Rectangle(6, 6, 8, 9);
         },
         RECT{1, 1, 8, 9}},
        {"copy", [](CDC& dc, CDC& src) { dc.BitBlt(4, 4, 3, 2, &src, 0, 0, SRCCOPY); },
         RECT{4, 4, 7, 6}},
    };
    for (const auto& c : cases) {
        Canvas target(10, 10);
        Canvas src(4, 3);
        c.draw(target.dc, src.dc);
        // Starts with values no case expects, so the call must write the rectangle even when
        // nothing was drawn.
        RECT bounds{-1, -1, -1, -1};
        UINT result = target.dc.GetBoundsRect(&bounds, DCB_RESET);
        EXPECT_EQ(bounds, c.expected) << c.name;
        // The result tells whether there were bounds before the reset, DCB_SET if so.
        EXPECT_EQ(result, IsRectEmpty(&c.expected) ? DCB_RESET : DCB_SET) << c.name;
        // With no flags this only reads, so what it finds is what the reset above left.
        target.dc.GetBoundsRect(&bounds, 0);
        EXPECT_TRUE(IsRectEmpty(&bounds)) << c.name << ": DCB_RESET did not reset";
    }
}

// A window's DC, with the changes that drawing made in reach of the test.
class CWindowDC : public CDC {
public:
    // TakeChanges fills the array and returns how many rectangles it wrote. The case with no dots
    // relies on the rectangle of the first copy not coming back in the second call.
    std::vector<RECT> Changes() {
        RECT rects[kMaxChanges];
        return std::vector<RECT>(rects, rects + TakeChanges(rects));
    }
};

struct ChangeCase {
    const char* name;
    std::vector<POINT> dots;  // drawn into the source after a first copy
    // An upper limit with some slack, as the rectangles may be larger than the dots. One box
    // around both dots of the far apart pair would be 281 pixels, well over their limit of 16.
    long long maxArea;        // of the rectangles found
};

// A copy onto a window's pixels tells which of them it changed: every changed pixel lies in one
// of the rectangles, which stay close around the changes, and a copy that changes nothing tells
// nothing.
TEST(GdiBitBlt, ACopyOntoAWindowFindsTheRectanglesItChanged) {
    constexpr int kWidth = 300;
    constexpr int kHeight = 200;
    const ChangeCase cases[] = {
        {"nothing", {}, 0},
        {"one pixel", {{150, 100}}, 8},
        {"the first and the last pixel", {{0, 0}, {kWidth - 1, kHeight - 1}}, 16},
        {"two far apart in one row", {{10, 50}, {290, 50}}, 16},
        {"a column", {{120, 20}, {120, 21}, {120, 22}, {120, 23}}, 32},
        {"many places",
         {{5, 5},
          {60, 180},
          {200, 30},
          {250, 150},
          {100, 100},
          {30, 120},
          {280, 10},
          {170, 190},
          {140, 60},
          {70, 40}},
         kWidth * kHeight / 8},
    };
    for (const auto& c : cases) {
        Canvas back(kWidth, kHeight);
        back.Fill(testing_support::kFieldColor);
        // The buffer starts as zeros, which differ from an opaque colour in each pixel, so the
        // first copy has to report the whole window.
        std::vector<std::uint32_t> pixels(std::size_t{kWidth} * kHeight);
        CWindowDC window;
        ASSERT_TRUE(window.AttachSurface(kWidth, kHeight, pixels.data(), kWidth));
        window.BitBlt(0, 0, kWidth, kHeight, &back.dc, 0, 0, SRCCOPY);
        const std::vector<RECT> first = window.Changes();
        ASSERT_EQ(first.size(), 1u) << c.name;
        EXPECT_EQ(first[0], (RECT{0, 0, kWidth, kHeight})) << c.name << ": all changed at first";

        // The dots go into the source alone; the window learns of them through the second copy,
        // which again covers the full size but may report only what differs.
        for (POINT dot : c.dots) {
            back.dc.SetPixel(dot.x, dot.y, testing_support::kLiveAntColor);
        }
        window.BitBlt(0, 0, kWidth, kHeight, &back.dc, 0, 0, SRCCOPY);
        const std::vector<RECT> changes = window.Changes();
        long long area = 0;
        for (const RECT& rc : changes) {
            // Rectangles that overlap count twice here, so overlap uses up the limit as well.
            area += static_cast<long long>(rc.right - rc.left) * (rc.bottom - rc.top);
        }
        for (POINT dot : c.dots) {
            EXPECT_TRUE(std::any_of(changes.begin(), changes.end(),
                                    [dot](const RECT& rc) { return PtInRect(&rc, dot); }))
                << c.name << ": " << dot.x << "," << dot.y;
            EXPECT_EQ(window.GetPixel(dot.x, dot.y), testing_support::kLiveAntColor) << c.name;
        }
        // Reporting the whole window would contain each dot, so the checks for no needless report
        // and for the area are what rule that out.
        EXPECT_EQ(changes.empty(), c.dots.empty()) << c.name;
        EXPECT_LE(area, c.maxArea) << c.name;
    }
}

TEST(GdiDc, AClippedWindowDcDrawsAndReadsOnlyInsideItsClipInWindowCoordinates) {
    // Opaque RGB(1, 1, 1), shown as a dot in the legend below.
    std::vector<std::uint32_t> pixels(std::size_t{8} * 6, 0xFF010101u);
    CWindowDC dc;
    const RECT clip{2, 1, 6, 4};
    // The clip limits drawing to columns 2 to 5 and rows 1 to 3 but does not move the origin, so
    // all coordinates below are still the window's.
    ASSERT_TRUE(dc.AttachSurface(8, 6, pixels.data(), 8, &clip));
    CBrush brush;
    brush.CreateSolidBrush(RGB(0, 0, 255));
    CBrush* old = dc.SelectObject(&brush);
    // The outline runs along the window's edge, outside the clip, so only the blue filling shows.
    dc.Rectangle(0, 0, 8, 6);
    // The brush is destroyed before the context, so it must not stay selected.
    dc.SelectObject(old);
    Canvas src(8, 6);
    src.Fill(RGB(0, 255, 0));
    // The copy covers columns 5 to 7 and rows 3 to 5, which meet the clip in the single pixel (5,
    // 3).
    dc.BitBlt(5, 3, 3, 3, &src.dc, 0, 0, SRCCOPY);
    dc.SetPixel(1, 1, RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(0, 0), CLR_INVALID);
    EXPECT_EQ(dc.GetPixel(5, 3), RGB(0, 255, 0));
    const std::map<COLORREF, char> legend{
        {RGB(1, 1, 1), '.'}, {RGB(0, 0, 255), 'b'}, {RGB(0, 255, 0), 'g'}};
    // A second context without a clip on the same memory shows the pixels the first one must leave
    // alone.
    CDC whole;
    ASSERT_TRUE(whole.AttachSurface(8, 6, pixels.data(), 8));
    EXPECT_EQ(Picture(whole, RECT{0, 0, 8, 6}, legend),
              (Rows{"........", "..bbbb..", "..bbbb..", "..bbbg..", "........", "........"}));
    // The blue filling and the green pixel inside it come back as one rectangle, the clip itself,
    // in window coordinates.
    EXPECT_EQ(dc.Changes(), (std::vector<RECT>{RECT{2, 1, 6, 4}}));
}

}  // namespace
