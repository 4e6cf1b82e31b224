// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/gdi.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <utility>

#include "platform/gdi_raster.h"

namespace {

// Drawing goes through a CDC to the raster functions, with pens, brushes and bitmaps whose data is
// shared by reference count between wrappers and DCs. A memory DC draws on its selected bitmap, a
// window DC on a pixel buffer lent through AttachSurface. Each drawing call shifts its coordinates
// by the DC's origin and then records the box it touched; a window DC also gathers changes until
// TakeChanges empties them. Deleting a wrapper drops only its own share, so data still selected in
// a DC lives on. This counter covers DCs and all objects made as counted.
std::atomic<int> g_liveObjects{0};

// Pens and brushes come and go with every shape drawn. The blocks that hold them (object and
// shared count in one) are kept by the thread that frees them for its next ones, so that drawing
// stops going to the heap once it has warmed up. The kept list is trivial and so outlives the
// thread's other objects; its closer hands the blocks back when the thread ends, and frees that
// come later go straight to the heap.
template <class T>
class RecyclingAllocator {
public:
    using value_type = T;

    RecyclingAllocator() = default;
    // allocate_shared rebinds the allocator to its own block type through this conversion. Nothing
    // is copied, as the kept list belongs to the type and thread, not to an instance.
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) {}

    T* allocate(std::size_t n) {
        // Kept blocks have room for exactly one T, so larger requests go to the heap.
        if (n == 1 && t_kept.count > 0) {
            return static_cast<T*>(t_kept.blocks[--t_kept.count]);
        }
        return std::allocator<T>().allocate(n);
    }

    void deallocate(T* p, std::size_t n) {
        if (n == 1 && !t_kept.closed && t_kept.count < kKept) {
            static_cast<void>(&t_closer);  // the first use on a thread arms its closer
            t_kept.blocks[t_kept.count++] = p;
            return;
        }
        std::allocator<T>().deallocate(p, n);
    }

    // The instances hold no state, so any one of them may free what another allocated.
    friend bool operator==(const RecyclingAllocator&, const RecyclingAllocator&) { return true; }

private:
    // A thread that frees ten blocks in a row keeps eight and returns the other two to the heap.
    static constexpr int kKept = 8;

    struct Kept {
        void* blocks[kKept];
        int count;
        bool closed;
    };

    struct Closer {
        ~Closer() {
            while (t_kept.count > 0) {
                std::allocator<T>().deallocate(static_cast<T*>(t_kept.blocks[--t_kept.count]), 1);
            }
            // Set once the list is drained; otherwise a block freed by a later thread-local
            // destructor would be kept with nothing left to release it.
            t_kept.closed = true;
        }
    };

    // The kept list is one for every cooperative thread where threads are cooperative (the web
    // build): sound, as a block that one thread kept serves any other as well, and taking or
    // keeping one never waits, so no other thread runs halfway through.
    static inline constinit thread_local Kept t_kept{};
    static inline thread_local Closer t_closer;
};

// The pixels come from std::calloc, so they must go back through std::free and not delete[].
struct FreePixels {
    void operator()(std::uint32_t* pixels) const { std::free(pixels); }
};

}  // namespace

namespace platform {

enum class GdiKind { Pen, Brush, Bitmap };

struct GdiObjectData {
    GdiObjectData(GdiKind k, bool isCounted) : kind(k), counted(isCounted) {
        if (counted) {
            g_liveObjects.fetch_add(1, std::memory_order_relaxed);
        }
    }
    ~GdiObjectData() {
        if (counted) {
            g_liveObjects.fetch_sub(1, std::memory_order_relaxed);
        }
    }
    GdiObjectData(const GdiObjectData&) = delete;
    GdiObjectData& operator=(const GdiObjectData&) = delete;

    // Rows are packed, so the stride in pixels equals the width. The surface borrows the pixels
    // and must not outlive this object.
    raster::Surface AsSurface() { return {pixels.get(), width, height, width}; }

    const GdiKind kind;
    // Constant, so the destructor takes back exactly what the constructor counted.
    const bool counted;
    // The wrapper that made the object, handed back by SelectObject; null once it let go.
    CGdiObject* owner = nullptr;
    std::uint32_t colour = 0;  // pens and brushes
    int width = 0;             // bitmaps
    int height = 0;
    std::unique_ptr<std::uint32_t[], FreePixels> pixels;
};

struct DcData {
    explicit DcData(bool isMemory);
    ~DcData() { g_liveObjects.fetch_sub(1, std::memory_order_relaxed); }
    DcData(const DcData&) = delete;
    DcData& operator=(const DcData&) = delete;

    const bool memory;
    // A borrowed view: the pixels belong to the selected bitmap or to the caller of AttachSurface.
    raster::Surface surface;
    // The DC's coordinates of the surface's first pixel: a DC clipped to part of a window's
    // buffer draws on a surface that starts at the clip.
    POINT origin{};
    // These shares keep selected data alive after its wrapper is deleted, so drawing can go on
    // with it.
    std::shared_ptr<GdiObjectData> pen;
    std::shared_ptr<GdiObjectData> brush;
    std::shared_ptr<GdiObjectData> bitmap;
    COLORREF bkColor = RGB(255, 255, 255);
    int rop = R2_COPYPEN;
    RECT bounds{};            // empty: nothing drawn yet
    raster::Changes changes;  // a window DC's, in the DC's coordinates

    // Adds the box (in any corner order) to the drawn bounds, clipped to the surface; on a
    // window DC to the changes too, unless the drawing found its changes itself.
    void Accumulate(int x1, int y1, int x2, int y2, bool changedAll = true) {
        // The corners are sorted and then clipped: with origin.x 10 and a surface 100 wide, x from
        // 120 to 5 becomes 10 to 110.
        RECT box{std::max(std::min(x1, x2), origin.x), std::max(std::min(y1, y2), origin.y),
                 std::min(std::max(x1, x2), origin.x + surface.width),
                 std::min(std::max(y1, y2), origin.y + surface.height)};
        // UnionRect ignores an empty operand, so the first box replaces the empty start and a box
        // clipped away leaves the bounds as they were.
        UnionRect(&bounds, &bounds, &box);
        if (!memory && changedAll) {
            changes.Add(box);
        }
    }
    // A rectangle in the DC's coordinates, on the surface.
    RECT OnSurface(int x1, int y1, int x2, int y2) const {
        return RECT{x1 - origin.x, y1 - origin.y, x2 - origin.x, y2 - origin.y};
    }
    // Wrappers for selected objects that have none of their own (stock objects, the default
    // bitmap), so that SelectObject can hand them back like any other.
    std::map<const GdiObjectData*, std::unique_ptr<CGdiObject>> temporaries;
};

namespace {

std::shared_ptr<GdiObjectData> MakeObject(GdiKind kind, bool counted = true) {
    return std::allocate_shared<GdiObjectData>(RecyclingAllocator<GdiObjectData>(), kind, counted);
}

// Stock objects stay out of the live count, so a program that has released everything of its own
// reads zero.
std::shared_ptr<GdiObjectData> StockObject(GdiKind kind, COLORREF cr) {
    auto object = MakeObject(kind, false);
    object->colour = raster::ToPixel(cr);
    return object;
}

// One pen serves all DCs; the language runs this initialisation once even if threads race to it.
// It has no owner, so Wrapper must supply a temporary when it is deselected.
const std::shared_ptr<GdiObjectData>& BlackPen() {
    static const auto pen = StockObject(GdiKind::Pen, RGB(0, 0, 0));
    return pen;
}

const std::shared_ptr<GdiObjectData>& WhiteBrush() {
    static const auto brush = StockObject(GdiKind::Brush, RGB(255, 255, 255));
    return brush;
}

// Black: zero pages, which stay untouched until drawn on. nullptr when they cannot be had.
std::shared_ptr<GdiObjectData> MakeBitmap(int width, int height, bool counted = true) {
    // Checked before the casts below, which would turn a negative size into a huge count.
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    auto bitmap = MakeObject(GdiKind::Bitmap, counted);
    bitmap->pixels.reset(static_cast<std::uint32_t*>(
        std::calloc(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                    sizeof(std::uint32_t))));
    // Returning here destroys the object, which takes back the count added for it.
    if (!bitmap->pixels) {
        return nullptr;
    }
    bitmap->width = width;
    bitmap->height = height;
    return bitmap;
}

}  // namespace

DcData::DcData(bool isMemory) : memory(isMemory), pen(BlackPen()), brush(WhiteBrush()) {
    g_liveObjects.fetch_add(1, std::memory_order_relaxed);
    if (memory) {
        // Until a bitmap is selected, a memory DC can draw on one pixel only. This placeholder is
        // uncounted, like the stock objects.
        bitmap = MakeBitmap(1, 1, false);
        surface = bitmap->AsSurface();
    }
}

}  // namespace platform

using platform::DcData;
using platform::GdiKind;
using platform::GdiObjectData;
namespace raster = platform::raster;

int AfxGetGdiObjectCount() {
    return g_liveObjects.load(std::memory_order_relaxed);
}

// CGdiObject

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::DeleteObject() {
    if (!m_object) {
        return FALSE;
    }
    // A temporary from Wrapper holds data it does not own, so only the owning wrapper clears the
    // link. If a DC still has the data selected, the null owner keeps Wrapper from returning a
    // pointer to a wrapper that has gone.
    if (m_object->owner == this) {
        m_object->owner = nullptr;
    }
    m_object.reset();
    return TRUE;
}

int CGdiObject::GetObject(int nCount, void* lpObject) const {
    // A buffer too small for a whole BITMAP gets nothing rather than part of one. On success a
    // bitmap 10 pixels wide reports 40 bytes a row, and a null pixel pointer.
    if (!m_object || m_object->kind != GdiKind::Bitmap || lpObject == nullptr ||
        nCount < static_cast<int>(sizeof(BITMAP))) {
        return 0;
    }
    *static_cast<BITMAP*>(lpObject) =
        BITMAP{0, m_object->width, m_object->height, m_object->width * 4, 1, 32, nullptr};
    return sizeof(BITMAP);
}

// A null object is refused here, so callers can pass on a failed MakeBitmap without checking it. A
// wrapper that already holds something keeps it.
BOOL CGdiObject::Adopt(std::shared_ptr<GdiObjectData> object) {
    if (m_object || !object) {
        return FALSE;
    }
    m_object = std::move(object);
    m_object->owner = this;
    return TRUE;
}

BOOL CPen::CreatePen(int nPenStyle, int /*nWidth*/, COLORREF crColor) {
    // Only solid pens are made. A wrapper in use must be emptied with DeleteObject before it can
    // take another pen.
    if (nPenStyle != PS_SOLID || GetSafeHandle() != nullptr) {
        return FALSE;
    }
    auto pen = platform::MakeObject(GdiKind::Pen);
    pen->colour = raster::ToPixel(crColor);
    return Adopt(std::move(pen));
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    if (GetSafeHandle() != nullptr) {
        return FALSE;
    }
    auto brush = platform::MakeObject(GdiKind::Brush);
    brush->colour = raster::ToPixel(crColor);
    return Adopt(std::move(brush));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* /*pDC*/, int nWidth, int nHeight) {
    if (GetSafeHandle() != nullptr) {
        return FALSE;
    }
    return Adopt(platform::MakeBitmap(nWidth, nHeight));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    if (GetSafeHandle() != nullptr) {
        return FALSE;
    }
    // Only the low 16 bits select the resource: 0x12345 looks up 0x2345.
    const platform::BitmapResource* found = platform::FindBitmap(nIDResource & 0xFFFFu);
    if (found == nullptr) {
        return FALSE;
    }
    const platform::BitmapResource& res = *found;
    auto bitmap = platform::MakeBitmap(res.width, res.height);
    // The sizes must agree because the loop below runs over the resource's pixels and writes to
    // the bitmap's.
    if (!bitmap || res.pixels.size() !=
                       static_cast<std::size_t>(res.width) * static_cast<std::size_t>(res.height)) {
        return FALSE;
    }
    for (std::size_t i = 0; i < res.pixels.size(); ++i) {
        // The top byte is set whatever the resource holds: 0x00123456 becomes 0xFF123456.
        bitmap->pixels[i] = res.pixels[i] | 0xFF000000u;
    }
    return Adopt(std::move(bitmap));
}

// CDC

CDC::CDC() = default;

// Defaulted here, where DcData is complete, because deleting it needs the full type.
CDC::~CDC() = default;

BOOL CDC::CreateCompatibleDC(CDC* /*pDC*/) {
    if (m_dc) {
        return FALSE;
    }
    m_dc = std::make_unique<DcData>(true);
    return TRUE;
}

BOOL CDC::AttachSurface(int width, int height, std::uint32_t* pixels, int stride,
                        const RECT* lpClip) {
    // A memory DC is refused because its surface has to follow its selected bitmap. A window DC
    // may be attached again; it then keeps its pen, brush, background colour and drawing mode.
    if ((m_dc && m_dc->memory) || pixels == nullptr || width <= 0 || height <= 0 ||
        stride < width) {
        return FALSE;
    }
    RECT clip{0, 0, width, height};
    if (lpClip != nullptr && !IntersectRect(&clip, &clip, lpClip)) {
        clip = RECT{};
    }
    if (!m_dc) {
        m_dc = std::make_unique<DcData>(false);
    }
    // With a stride of 100, a clip at left 10, top 2 starts the surface at pixel 210. The origin
    // (10, 2) then takes the DC's point (12, 3) to (2, 1) on the surface.
    m_dc->origin = POINT{clip.left, clip.top};
    m_dc->surface =
        raster::Surface{pixels + static_cast<std::ptrdiff_t>(clip.top) * stride + clip.left,
                        clip.right - clip.left, clip.bottom - clip.top, stride};
    // Bounds and changes describe the previous buffer, so both start afresh.
    m_dc->bounds = RECT{};
    m_dc->changes.Clear();
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (!m_dc) {
        return FALSE;
    }
    // The temporaries go too, so a pointer that SelectObject returned for a stock object is no
    // longer valid after this.
    m_dc.reset();
    return TRUE;
}

CGdiObject* CDC::Wrapper(const std::shared_ptr<GdiObjectData>& object) {
    if (!object) {
        return nullptr;
    }
    if (object->owner != nullptr) {
        return object->owner;
    }
    // Keyed by the data, so an unowned object that is selected and deselected repeatedly gets the
    // same wrapper while the DC lives.
    std::unique_ptr<CGdiObject>& temporary = m_dc->temporaries[object.get()];
    if (!temporary) {
        // The class must match the kind, because callers cast the result down to CPen, CBrush or
        // CBitmap.
        switch (object->kind) {
            case GdiKind::Pen:
                temporary = std::make_unique<CPen>();
                break;
            case GdiKind::Brush:
                temporary = std::make_unique<CBrush>();
                break;
            case GdiKind::Bitmap:
                temporary = std::make_unique<CBitmap>();
                break;
        }
    }
    // A temporary that someone emptied is filled again rather than handed back empty.
    temporary->m_object = object;
    return temporary.get();
}

CGdiObject* CDC::Select(CGdiObject* pObject, GdiKind wanted) {
    if (!m_dc || pObject == nullptr || !pObject->m_object || pObject->m_object->kind != wanted) {
        return nullptr;
    }
    std::shared_ptr<GdiObjectData>* slot = nullptr;
    switch (wanted) {
        case GdiKind::Pen:
            slot = &m_dc->pen;
            break;
        case GdiKind::Brush:
            slot = &m_dc->brush;
            break;
        case GdiKind::Bitmap:
            // A window DC draws on a buffer lent to it, so it has no bitmap to exchange.
            if (!m_dc->memory) {
                return nullptr;
            }
            slot = &m_dc->bitmap;
            break;
    }
    // previous may hold the last share of data whose wrapper was deleted; it keeps that data alive
    // until Wrapper has given it a temporary.
    std::shared_ptr<GdiObjectData> previous = std::exchange(*slot, pObject->m_object);
    // The surface must follow at once, or it would still point into the old bitmap, which may be
    // freed later.
    if (wanted == GdiKind::Bitmap) {
        m_dc->surface = m_dc->bitmap->AsSurface();
    }
    return Wrapper(previous);
}

CPen* CDC::SelectObject(CPen* pPen) {
    return static_cast<CPen*>(Select(pPen, GdiKind::Pen));
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    return static_cast<CBrush*>(Select(pBrush, GdiKind::Brush));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    return static_cast<CBitmap*>(Select(pBitmap, GdiKind::Bitmap));
}

CPen* CDC::GetCurrentPen() {
    return m_dc ? static_cast<CPen*>(Wrapper(m_dc->pen)) : nullptr;
}

CBrush* CDC::GetCurrentBrush() {
    return m_dc ? static_cast<CBrush*>(Wrapper(m_dc->brush)) : nullptr;
}

// A window DC has no bitmap, which Wrapper turns into a null result.
CBitmap* CDC::GetCurrentBitmap() {
    return m_dc ? static_cast<CBitmap*>(Wrapper(m_dc->bitmap)) : nullptr;
}

COLORREF CDC::SetBkColor(COLORREF crColor) {
    if (!m_dc) {
        return CLR_INVALID;
    }
    // With the top byte masked off, a stored colour can never equal CLR_INVALID, so the returned
    // old colour is not mistaken for a failure.
    return std::exchange(m_dc->bkColor, crColor & 0x00FFFFFFu);
}

COLORREF CDC::GetBkColor() const {
    return m_dc ? m_dc->bkColor : CLR_INVALID;
}

int CDC::SetROP2(int nDrawMode) {
    // The valid modes start at 1, which leaves 0 free to mean failure.
    if (!m_dc || nDrawMode < R2_BLACK || nDrawMode > R2_WHITE) {
        return 0;
    }
    return std::exchange(m_dc->rop, nDrawMode);
}

int CDC::GetROP2() const {
    return m_dc ? m_dc->rop : 0;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
    if (!m_dc) {
        return FALSE;
    }
    raster::FillRectangle(m_dc->surface, m_dc->OnSurface(x1, y1, x2, y2), m_dc->pen->colour,
                          m_dc->brush->colour, m_dc->rop);
    // Bounds are kept in the DC's coordinates, so the corners are passed unshifted, unlike those
    // given to the fill.
    m_dc->Accumulate(x1, y1, x2, y2);
    return TRUE;
}

BOOL CDC::Rectangle(const RECT* lpRect) {
    return lpRect != nullptr && Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
    if (!m_dc) {
        return FALSE;
    }
    raster::FillEllipse(m_dc->surface, m_dc->OnSurface(x1, y1, x2, y2), m_dc->pen->colour,
                        m_dc->brush->colour, m_dc->rop);
    m_dc->Accumulate(x1, y1, x2, y2);
    return TRUE;
}

BOOL CDC::Ellipse(const RECT* lpRect) {
    return lpRect != nullptr && Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) {
    if (!m_dc || pSrcDC == nullptr || !pSrcDC->m_dc || dwRop != SRCCOPY) {
        return FALSE;
    }
    const DcData& src = *pSrcDC->m_dc;
    raster::Changes found;
    // A memory DC passes null, since it keeps no changes to be reported.
    raster::Copy(m_dc->surface, x - m_dc->origin.x, y - m_dc->origin.y, nWidth, nHeight,
                 src.surface, xSrc - src.origin.x, ySrc - src.origin.y,
                 m_dc->memory ? nullptr : &found);
    // Copy works in surface coordinates, so its findings are shifted back: with an origin of (10,
    // 5), a change at (2, 3) is stored at (12, 8).
    for (RECT rc : found) {
        OffsetRect(&rc, m_dc->origin.x, m_dc->origin.y);
        m_dc->changes.Add(rc);
    }
    // The whole box counts as drawn, but false keeps it out of the changes, which already have the
    // areas Copy found.
    m_dc->Accumulate(x, y, x + nWidth, y + nHeight, false);
    return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop) {
    // Negative sizes, which mirror the image in Win32, are refused, as are empty ones.
    if (!m_dc || pSrcDC == nullptr || !pSrcDC->m_dc || dwRop != SRCCOPY || nWidth <= 0 ||
        nHeight <= 0 || nSrcWidth <= 0 || nSrcHeight <= 0) {
        return FALSE;
    }
    const DcData& src = *pSrcDC->m_dc;
    raster::Stretch(m_dc->surface, x - m_dc->origin.x, y - m_dc->origin.y, nWidth, nHeight,
                    src.surface, xSrc - src.origin.x, ySrc - src.origin.y, nSrcWidth, nSrcHeight);
    // Stretch reports no changes of its own, so the whole destination is taken as changed.
    m_dc->Accumulate(x, y, x + nWidth, y + nHeight);
    return TRUE;
}

COLORREF CDC::GetPixel(int x, int y) const {
    if (!m_dc) {
        return CLR_INVALID;
    }
    x -= m_dc->origin.x;
    y -= m_dc->origin.y;
    // Points outside the clip also give CLR_INVALID, even where the window's buffer has a pixel.
    if (!m_dc->surface.Contains(x, y)) {
        return CLR_INVALID;
    }
    return raster::ToColorRef(m_dc->surface.Row(y)[x]);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
    if (!m_dc || !m_dc->surface.Contains(x - m_dc->origin.x, y - m_dc->origin.y)) {
        return CLR_INVALID;
    }
    m_dc->surface.Row(y - m_dc->origin.y)[x - m_dc->origin.x] = raster::ToPixel(crColor);
    // Right and bottom edges are exclusive, so a single pixel is a box one wide and one high.
    m_dc->Accumulate(x, y, x + 1, y + 1);
    return crColor & 0x00FFFFFFu;
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    const platform::IconImage* image = platform::IconImageFromHandle(hIcon);
    // The pixel count must match the size because DrawImage receives a bare pointer with no
    // length.
    if (!m_dc || image == nullptr || image->width <= 0 || image->height <= 0 ||
        image->pixels.size() !=
            static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height)) {
        return FALSE;
    }
    raster::DrawImage(m_dc->surface, x - m_dc->origin.x, y - m_dc->origin.y, image->pixels.data(),
                      image->width, image->height);
    m_dc->Accumulate(x, y, x + image->width, y + image->height);
    return TRUE;
}

UINT CDC::GetBoundsRect(RECT* lpRectBounds, UINT flags) {
    // Copied first, so the caller gets the bounds as they stood before a reset. The reset leaves
    // the gathered changes alone; those are cleared by TakeChanges.
    RECT bounds = m_dc ? m_dc->bounds : RECT{};
    if (lpRectBounds != nullptr) {
        *lpRectBounds = bounds;
    }
    if (m_dc && (flags & DCB_RESET) != 0) {
        m_dc->bounds = RECT{};
    }
    // DCB_RESET has two roles: as a flag it asks for the reset, as a result it says that the
    // bounds were empty.
    return IsRectEmpty(&bounds) ? DCB_RESET : DCB_SET;
}

int CDC::TakeChanges(RECT* rects) {
    if (!m_dc) {
        return 0;
    }
    // The caller must give room for kMaxChanges rectangles; the assertion ties that figure to the
    // most the list can hold.
    static_assert(kMaxChanges == raster::Changes::kMax);
    int count = 0;
    for (const RECT& rc : m_dc->changes) {
        rects[count++] = rc;
    }
    m_dc->changes.Clear();
    return count;
}
