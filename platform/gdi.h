// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The GDI as the game sees it, drawn in software over 32-bit pixel buffers: pens, brushes,
// bitmaps and device contexts, with the original platform's coverage rules and object counting.
//
// Pixels are 0xFFRRGGBB in memory (the top byte is written as 0xFF and ignored on reading; a new
// bitmap is zero pages that nothing touches before it is drawn on, black with a top byte of 0,
// and copies from it arrive opaque); colours at the interface are COLORREF 0x00BBGGRR. A DC draws
// into a surface: a memory DC into the bitmap selected into it (a private 1 x 1 one until then), a
// window's DC into a buffer that the window owns and hands over with CDC::AttachSurface.
//
// Objects are used by one thread at a time; only the live-object count is shared.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdi_raster.h"
#include "platform/resources.h"
#include "platform/types.h"

namespace platform {
struct GdiObjectData;
struct DcData;
enum class GdiKind;
}  // namespace platform

using HGDIOBJ = platform::GdiObjectData*;
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HDC = platform::DcData*;

constexpr int PS_SOLID = 0;

constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Flags and results of CDC::GetBoundsRect.
constexpr UINT DCB_RESET = 0x0001;
constexpr UINT DCB_ACCUMULATE = 0x0002;
constexpr UINT DCB_SET = DCB_RESET | DCB_ACCUMULATE;

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

class CDC;

// A wrapper of one GDI object. Destroying the wrapper deletes the object it holds; an object
// still selected into a DC lives on until the DC lets go of it, and counts as live until then.
class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject();

    HGDIOBJ GetSafeHandle() const { return m_object.get(); }
    // Frees the object and leaves the wrapper empty; FALSE when it was empty already.
    BOOL DeleteObject();
    // Fills a BITMAP for a bitmap (nCount at least its size); returns the bytes written.
    int GetObject(int nCount, void* lpObject) const;

protected:
    // Takes ownership of a new object; FALSE (and nothing held) when the wrapper is not empty.
    BOOL Adopt(std::shared_ptr<platform::GdiObjectData> object);

private:
    friend class CDC;
    std::shared_ptr<platform::GdiObjectData> m_object;
};

class CPen : public CGdiObject {
public:
    // Any width draws a one-pixel outline.
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
};

class CBrush : public CGdiObject {
public:
    BOOL CreateSolidBrush(COLORREF crColor);
};

class CBitmap : public CGdiObject {
public:
    // A black 32-bit bitmap; FALSE for sizes that are not positive.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    // Bitmap resource nIDResource (platform::FindBitmap); only the low 16 bits count.
    BOOL LoadBitmap(UINT nIDResource);
    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
};

// A device context. A new DC has a black one-pixel pen and a white brush selected, background
// colour white and R2_COPYPEN. Shapes leave out their right and bottom coordinates.
class CDC {
public:
    CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC GetSafeHdc() const { return m_dc.get(); }

    // A memory DC whose surface is 1 x 1 until a bitmap is selected into it. pDC may be null
    // (the screen); memory DCs are all alike. FALSE when this wrapper holds a DC already.
    BOOL CreateCompatibleDC(CDC* pDC);
    // Makes this wrapper a DC that draws into pixels owned by someone else (a window's client
    // area): width x height pixels of 0x??RRGGBB, rows `stride` pixels apart, from the top. The
    // buffer must outlive the DC or the next AttachSurface. Such a DC takes no bitmap; with
    // lpClip it draws and reads only inside that rectangle, as a paint DC keeps to the part of the
    // window being painted. On a wrapper that holds a DC of this kind already it only moves to the
    // new buffer; on one that holds a memory DC it fails.
    BOOL AttachSurface(int width, int height, std::uint32_t* pixels, int stride,
                       const RECT* lpClip = nullptr);
    // Frees the DC and leaves the wrapper empty; FALSE when it was empty already.
    BOOL DeleteDC();

    // Each returns the object selected before, as a wrapper that stays valid while this DC
    // lives (the object's own wrapper if it has one, else a temporary one owned by the DC), or
    // nullptr when nothing was selected.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CPen* GetCurrentPen();
    CBrush* GetCurrentBrush();
    CBitmap* GetCurrentBitmap();

    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const;
    // Returns the previous mode, or 0 (nothing changed) for a mode outside R2_BLACK..R2_WHITE.
    int SetROP2(int nDrawMode);
    int GetROP2() const;

    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(const RECT* lpRect);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(const RECT* lpRect);

    // Only SRCCOPY. Pixels whose source or target lies outside its surface are left alone.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop);
    // Nearest-pixel stretch; only SRCCOPY and positive extents. Clipped like BitBlt.
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwRop);

    // CLR_INVALID outside the surface.
    COLORREF GetPixel(int x, int y) const;
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    // Draws the icon image at its own size; transparent where its alpha is 0.
    BOOL DrawIcon(int x, int y, HICON hIcon);

    // The bounding rectangle of every pixel that drawing may have changed since the DC was made
    // or last reset (DCB_RESET in flags), clipped to the surface. Returns DCB_SET when something
    // was drawn, DCB_RESET when nothing was. A window presents only this much after a paint.
    UINT GetBoundsRect(RECT* lpRectBounds, UINT flags);

protected:
    // The most rectangles that TakeChanges hands out.
    static constexpr int kMaxChanges = 8;
    // For a DC on someone else's pixels: the rectangles whose pixels drawing changed since the DC
    // was attached or this was last called, at most kMaxChanges of them into `rects`; returns how
    // many. A copy from another DC counts only the pixels it changed, any other figure its box.
    int TakeChanges(RECT* rects);

private:
    CGdiObject* Wrapper(const std::shared_ptr<platform::GdiObjectData>& object);
    CGdiObject* Select(CGdiObject* pObject, platform::GdiKind kind);

    std::unique_ptr<platform::DcData> m_dc;
};

// The number of live pens, brushes, bitmaps and DCs that the program made (stock objects aside).
int AfxGetGdiObjectCount();

namespace platform {

// Icons travel as HICON handles that point at the icon image they draw.
inline HICON IconHandle(const IconImage* image) {
    return reinterpret_cast<HICON>(const_cast<IconImage*>(image));
}
inline const IconImage* IconImageFromHandle(HICON hIcon) {
    return reinterpret_cast<const IconImage*>(hIcon);
}

}  // namespace platform
