// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "platform/resources.h"
#include "tests/platform/GdiCanvas.h"

namespace {

using testing_gdi::Canvas;

// Exercises GDI objects through their wrappers and checks both their lifetimes and the state of
// the device contexts that use them. Lifetime tests take the live object count first and compare
// later counts with it, so objects that exist beforehand do not matter. Drawing tests work on a
// Canvas or on a pixel buffer of their own, draw a small rectangle and read pixels back to learn
// which pen, brush or surface was in use. SelectObject ties the two halves together: it returns
// the previous object, which the tests keep so that they can put it back.
TEST(GdiObject, CountsLivePensBrushesBitmapsAndDcs) {
    const int before = AfxGetGdiObjectCount();
    {
        CPen pen;
        CBrush brush;
        CBitmap bitmap;
        CDC dc;
        pen.CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
        brush.CreateSolidBrush(RGB(1, 2, 3));
        bitmap.CreateCompatibleBitmap(nullptr, 3, 3);
        dc.CreateCompatibleDC(nullptr);
        EXPECT_EQ(AfxGetGdiObjectCount(), before + 4);
        EXPECT_TRUE(pen.DeleteObject());
        EXPECT_TRUE(dc.DeleteDC());
        // Of the four objects the brush and the bitmap are left; their wrappers release them at
        // the end of the block, which brings the count back to its start.
        EXPECT_EQ(AfxGetGdiObjectCount(), before + 2);
    }
    EXPECT_EQ(AfxGetGdiObjectCount(), before);
}

TEST(GdiObject, DeletingAnEmptyWrapperDoesNothing) {
    const int before = AfxGetGdiObjectCount();
    CBrush brush;
    CDC dc;
    EXPECT_FALSE(brush.DeleteObject());
    EXPECT_FALSE(dc.DeleteDC());
    brush.CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_TRUE(brush.DeleteObject());
    // The first delete emptied the wrapper, so a second one finds no object and must not lower the
    // count again.
    EXPECT_FALSE(brush.DeleteObject());
    EXPECT_EQ(brush.GetSafeHandle(), nullptr);
    EXPECT_EQ(AfxGetGdiObjectCount(), before);
}

// A wrapper owns at most one object. A second create is refused instead of replacing the first, so
// the handle stays the same and the count shows that nothing extra was made.
TEST(GdiObject, CreatingIntoAFullWrapperFailsAndKeepsTheFirstObject) {
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
    HGDIOBJ first = pen.GetSafeHandle();
    const int count = AfxGetGdiObjectCount();
    EXPECT_FALSE(pen.CreatePen(PS_SOLID, 1, RGB(4, 5, 6)));
    EXPECT_EQ(pen.GetSafeHandle(), first);
    EXPECT_EQ(AfxGetGdiObjectCount(), count);
}

TEST(GdiObject, CompatibleBitmapHasItsSizeAndNoneForEmptySizes) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 7, 5));
    BITMAP bm{};
    EXPECT_EQ(bitmap.GetObject(sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
    EXPECT_EQ(bm.bmWidth, 7);
    EXPECT_EQ(bm.bmHeight, 5);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // A zero or negative side makes no bitmap, and the wrapper stays empty.
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}}) {
        CBitmap none;
        EXPECT_FALSE(none.CreateCompatibleBitmap(nullptr, w, h)) << w << "x" << h;
        EXPECT_EQ(none.GetSafeHandle(), nullptr);
    }
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, 0);
    // The object's kind decides the answer: a pen does not fill in a BITMAP, so 0 bytes are
    // reported although the buffer is large enough.
    EXPECT_EQ(pen.GetObject(sizeof(bm), &bm), 0);
}

TEST(GdiObject, LoadBitmapReadsTheResourceByTheLow16BitsOfItsId) {
    platform::ResourceTable table;
    // Resource pixels hold red in bits 16 to 23, while a COLORREF holds it in the low byte:
    // 0x00112233 must read back as RGB(0x11, 0x22, 0x33).
    table.bitmaps[7] = platform::BitmapResource{2, 1, {0x00112233u, 0x00445566u}};
    platform::ResourceOverride resources(table);
    const int before = AfxGetGdiObjectCount();

    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(8));
    EXPECT_EQ(AfxGetGdiObjectCount(), before);

    CBitmap bitmap;
    // The high word is dropped: 0x00030007 & 0xFFFF is 7, the id in the table.
    ASSERT_TRUE(bitmap.LoadBitmap(0x00030007u));
    BITMAP bm{};
    bitmap.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 1);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(dc.GetPixel(1, 0), RGB(0x44, 0x55, 0x66));
    dc.SelectObject(old);
}

TEST(GdiDc, NewDcHasBlackPenWhiteBrushWhiteBackgroundAndCopyPen) {
    Canvas canvas(4, 4);
    // A grey that is neither the default pen's black nor the default brush's white, so that
    // untouched pixels can be told apart.
    canvas.Fill(RGB(9, 9, 9));
    EXPECT_EQ(canvas.dc.GetBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(canvas.dc.GetROP2(), R2_COPYPEN);
    // Covers pixels 0 to 2 each way: (0, 0) is outline, (1, 1) the only inside pixel, and (3, 3)
    // stays outside.
    canvas.dc.Rectangle(0, 0, 3, 3);
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.dc.GetPixel(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(canvas.dc.GetPixel(3, 3), RGB(9, 9, 9));
}

TEST(GdiDc, SelectObjectHandsBackWhatWasSelectedSoThatItCanBeRestored) {
    Canvas canvas(4, 4);
    CPen red;
    CPen green;
    red.CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    green.CreatePen(PS_SOLID, 1, RGB(0, 255, 0));

    CPen* stock = canvas.dc.SelectObject(&red);
    ASSERT_NE(stock, nullptr);
    EXPECT_NE(stock, &red);
    EXPECT_EQ(canvas.dc.SelectObject(&green), &red);
    EXPECT_EQ(canvas.dc.GetCurrentPen(), &green);
    EXPECT_EQ(canvas.dc.SelectObject(stock), &green);
    EXPECT_EQ(canvas.dc.GetCurrentPen(), stock);

    canvas.dc.Rectangle(0, 0, 3, 3);
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(0, 0, 0));
    // Selecting null returns null and leaves the current pen selected.
    EXPECT_EQ(canvas.dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
    EXPECT_EQ(canvas.dc.GetCurrentPen(), stock);
}

// The count at the start includes the canvas's own DC and bitmap. The brush adds one and keeps it
// after its wrapper is gone, because the DC still has it selected. Deselecting it does not free it
// either, since the wrapper that SelectObject returned for it belongs to the DC. DeleteDC then
// releases both the brush and the DC, which leaves one object fewer than at the start.
TEST(GdiDc, AnObjectDeletedWhileSelectedLivesUntilTheDcLetsGo) {
    Canvas canvas(4, 4);
    const int before = AfxGetGdiObjectCount();
    CBrush* stock = nullptr;
    {
        CBrush brush;
        brush.CreateSolidBrush(RGB(0, 0, 255));
        stock = canvas.dc.SelectObject(&brush);
    }
    EXPECT_EQ(AfxGetGdiObjectCount(), before + 1);
    canvas.dc.Rectangle(0, 0, 3, 3);
    EXPECT_EQ(canvas.dc.GetPixel(1, 1), RGB(0, 0, 255));
    CBrush* orphan = canvas.dc.SelectObject(stock);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(canvas.dc.SelectObject(orphan), stock);
    canvas.dc.SelectObject(stock);
    EXPECT_EQ(AfxGetGdiObjectCount(), before + 1) << "the DC's temporary still holds it";
    canvas.dc.DeleteDC();
    EXPECT_EQ(AfxGetGdiObjectCount(), before - 1);
}

TEST(GdiDc, SetROP2TakesOnlyKnownModes) {
    Canvas canvas(1, 1);
    EXPECT_EQ(canvas.dc.SetROP2(R2_XORPEN), R2_COPYPEN);
    // 0 and 17 lie just outside the accepted modes. The 0 returned reports the refusal, and the
    // mode set before stays.
    EXPECT_EQ(canvas.dc.SetROP2(0), 0);
    EXPECT_EQ(canvas.dc.SetROP2(17), 0);
    EXPECT_EQ(canvas.dc.GetROP2(), R2_XORPEN);
    EXPECT_EQ(canvas.dc.SetBkColor(RGB(1, 2, 3)), RGB(255, 255, 255));
    EXPECT_EQ(canvas.dc.GetBkColor(), RGB(1, 2, 3));
}

TEST(GdiDc, AttachedSurfaceDrawsIntoTheOwnersBufferWithinItsWidth) {
    // Rows are 6 pixels apart but only 4 wide, so columns 4 and 5 are padding that drawing must
    // not touch.
    constexpr int kStride = 6;
    std::vector<std::uint32_t> pixels(std::size_t{kStride} * 3, 0x12345678u);
    const int before = AfxGetGdiObjectCount();
    {
        CDC dc;
        ASSERT_TRUE(dc.AttachSurface(4, 3, pixels.data(), kStride));
        EXPECT_EQ(AfxGetGdiObjectCount(), before + 1);
        CBrush brush;
        brush.CreateSolidBrush(RGB(0x11, 0x22, 0x33));
        CBrush* old = dc.SelectObject(&brush);
        // The outline falls outside the 4 x 3 surface on all sides, so only the brush reaches the
        // buffer.
        dc.Rectangle(-1, -1, 10, 10);
        dc.SelectObject(old);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, 2, 2);
        EXPECT_EQ(dc.SelectObject(&bitmap), nullptr) << "a window's DC takes no bitmap";
        // Column 4 exists in the buffer but lies beyond the surface's width, so it cannot be read.
        EXPECT_EQ(dc.GetPixel(4, 0), CLR_INVALID);
    }
    EXPECT_EQ(AfxGetGdiObjectCount(), before);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < kStride; ++x) {
            // Drawn pixels are stored with the top byte 0xFF and red above green above blue; the
            // padding keeps its first value.
            EXPECT_EQ(pixels[y * kStride + x], x < 4 ? 0xFF112233u : 0x12345678u) << x << "," << y;
        }
    }
}

TEST(GdiDc, AttachSurfaceRefusesBadBuffersAndMemoryDcs) {
    std::vector<std::uint32_t> pixels(16);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    // This DC is already in use as a memory DC, so even a good buffer is refused.
    EXPECT_FALSE(memory.AttachSurface(4, 4, pixels.data(), 4));
    CDC dc;
    EXPECT_FALSE(dc.AttachSurface(4, 4, nullptr, 4));
    // A stride of 3 is shorter than the width of 4, so rows would overlap.
    EXPECT_FALSE(dc.AttachSurface(4, 4, pixels.data(), 3));
    EXPECT_FALSE(dc.AttachSurface(0, 4, pixels.data(), 4));
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);
    // The refusals left the DC empty, so it can still take a surface; once it has one, it cannot
    // become a memory DC.
    EXPECT_TRUE(dc.AttachSurface(2, 2, pixels.data(), 4));
    EXPECT_FALSE(dc.CreateCompatibleDC(nullptr));
}

}  // namespace
