// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/gdi_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform::raster {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Runs of pixels go eight at a time: a fixed count of loads and stores that the compiler makes
// vector instructions of even at -O2, where a loop of unknown length stays one pixel per
// instruction.
constexpr std::size_t kBlock = 8;

void FillRun(std::uint32_t* to, std::size_t n, std::uint32_t colour) {
    std::size_t i = 0;
    for (; i + kBlock <= n; i += kBlock) {
        for (std::size_t k = 0; k < kBlock; ++k) {
            to[i + k] = colour;
        }
    }
    for (; i < n; ++i) {
        to[i] = colour;
    }
}

// Runs of two different surfaces never overlap, which __restrict tells the compiler.
void CopyRunOpaque(std::uint32_t* __restrict to, const std::uint32_t* __restrict from,
                   std::size_t n) {
    std::size_t i = 0;
    for (; i + kBlock <= n; i += kBlock) {
        for (std::size_t k = 0; k < kBlock; ++k) {
            to[i + k] = from[i + k] | kOpaque;
        }
    }
    for (; i < n; ++i) {
        to[i] = from[i] | kOpaque;
    }
}

// Pixels of a run that differ by less than this many columns count as one change: every
// rectangle handed on costs a request of its own.
constexpr std::size_t kJoin = 32;

// Four pixels as one value that the compiler keeps in a vector register, and the same as two
// halves.
using Quad = std::uint32_t __attribute__((vector_size(4 * sizeof(std::uint32_t))));
using QuadHalves = std::uint64_t __attribute__((vector_size(sizeof(Quad))));

Quad LoadQuad(const std::uint32_t* from) {
    Quad quad;
    std::memcpy(&quad, from, sizeof quad);
    return quad;
}

// Copies eight pixels, opaque; false, writing nothing, when they were there already.
bool CopyBlockIfChanged(std::uint32_t* __restrict to, const std::uint32_t* __restrict from) {
    const Quad first = LoadQuad(from) | kOpaque;
    const Quad second = LoadQuad(from + 4) | kOpaque;
    const auto differs =
        __builtin_bit_cast(QuadHalves, (first ^ LoadQuad(to)) | (second ^ LoadQuad(to + 4)));
    if ((differs[0] | differs[1]) == 0) {
        return false;
    }
    std::memcpy(to, &first, sizeof first);
    std::memcpy(to + 4, &second, sizeof second);
    return true;
}

// CopyRunOpaque that also calls changed(first, end) for the runs of offsets whose pixels it
// changed, those less than kJoin apart joined, found eight pixels at a time as it copies. Blocks
// that stay the same are not written.
template <class Changed>
void CopyRunFindingChanges(std::uint32_t* __restrict to, const std::uint32_t* __restrict from,
                           std::size_t n, Changed changed) {
    std::size_t runFirst = 0;
    std::size_t runEnd = 0;
    bool inRun = false;
    auto note = [&](std::size_t first, std::size_t end) {
        if (inRun && first < runEnd + kJoin) {
            runEnd = end;
            return;
        }
        if (inRun) {
            changed(runFirst, runEnd);
        }
        inRun = true;
        runFirst = first;
        runEnd = end;
    };
    std::size_t i = 0;
    for (; i + kBlock <= n; i += kBlock) {
        if (CopyBlockIfChanged(to + i, from + i)) {
            note(i, i + kBlock);
        }
    }
    std::uint32_t differs = 0;
    for (std::size_t k = i; k < n; ++k) {
        const std::uint32_t pixel = from[k] | kOpaque;
        differs |= pixel ^ to[k];
        to[k] = pixel;
    }
    if (differs != 0) {
        note(i, n);
    }
    if (inRun) {
        changed(runFirst, runEnd);
    }
}

// Turns the changed runs of consecutive rows into rectangles: a run joins the rectangle of the
// row above when their columns come within kJoin, else it starts one; a rectangle that a row
// does not reach is complete and goes to the changes.
class ChangedBands {
public:
    explicit ChangedBands(Changes& changes) : m_changes(changes) {}
    ~ChangedBands() {
        for (int k = 0; k < m_count; ++k) {
            m_changes.Add(m_open[k]);
        }
    }
    ChangedBands(const ChangedBands&) = delete;
    ChangedBands& operator=(const ChangedBands&) = delete;

    void Run(long long y, long long first, long long end) {
        const RECT run{static_cast<LONG>(first), static_cast<LONG>(y), static_cast<LONG>(end),
                       static_cast<LONG>(y + 1)};
        for (int k = 0; k < m_count; ++k) {
            RECT& band = m_open[k];
            if (band.bottom >= y && first < band.right + static_cast<long long>(kJoin) &&
                band.left < end + static_cast<long long>(kJoin)) {
                UnionRect(&band, &band, &run);
                return;
            }
        }
        if (m_count == kOpen) {
            Close(0);
        }
        m_open[m_count++] = run;
    }

    void EndRow(long long y) {
        for (int k = m_count - 1; k >= 0; --k) {
            if (m_open[k].bottom <= y) {
                Close(k);
            }
        }
    }

private:
    static constexpr int kOpen = 8;

    void Close(int k) {
        m_changes.Add(m_open[k]);
        m_open[k] = m_open[--m_count];
    }

    Changes& m_changes;
    std::array<RECT, kOpen> m_open{};
    int m_count = 0;
};

// Inclusive run of columns; 64-bit so that edges near the int limits cannot overflow.
struct Span {
    long long lo = 1;
    long long hi = 0;
    bool Empty() const { return lo > hi; }
};

void FillSpan(const Surface& s, std::uint32_t* row, long long lo, long long hi,
              std::uint32_t colour, int rop) {
    lo = std::max(lo, 0LL);
    hi = std::min(hi, static_cast<long long>(s.width) - 1);
    if (lo > hi) {
        return;
    }
    if (rop == R2_COPYPEN) {
        FillRun(row + lo, static_cast<std::size_t>(hi - lo + 1), colour);
        return;
    }
    for (long long x = lo; x <= hi; ++x) {
        row[x] = Mix(rop, colour, row[x]);
    }
}

// Draws the figure made of rows top..bottom-1, each row one span. The outline is every pixel
// whose left, right, upper or lower neighbour is outside the figure, so it is worked out from
// the unclipped spans of the rows above and below and clipping cannot invent edges.
template <class SpanOf>
void FillFigure(const Surface& s, long long top, long long bottom, SpanOf spanOf, std::uint32_t pen,
                std::uint32_t brush, int rop) {
    const long long y0 = std::max(top, 0LL);
    const long long y1 = std::min(bottom, static_cast<long long>(s.height));
    if (y0 >= y1) {
        return;
    }
    auto rowSpan = [&](long long y) { return y < top || y >= bottom ? Span{} : spanOf(y); };
    Span above = rowSpan(y0 - 1);
    Span here = rowSpan(y0);
    for (long long y = y0; y < y1; ++y) {
        const Span below = rowSpan(y + 1);
        if (!here.Empty()) {
            std::uint32_t* row = s.Row(static_cast<int>(y));
            Span inner{std::max({here.lo + 1, above.lo, below.lo}),
                       std::min({here.hi - 1, above.hi, below.hi})};
            if (above.Empty() || below.Empty() || inner.Empty()) {
                FillSpan(s, row, here.lo, here.hi, pen, rop);
            } else {
                FillSpan(s, row, here.lo, inner.lo - 1, pen, rop);
                FillSpan(s, row, inner.lo, inner.hi, brush, rop);
                FillSpan(s, row, inner.hi + 1, here.hi, pen, rop);
            }
        }
        above = here;
        here = below;
    }
}

void Order(RECT& box) {
    if (box.left > box.right) {
        std::swap(box.left, box.right);
    }
    if (box.top > box.bottom) {
        std::swap(box.top, box.bottom);
    }
}

// The range [i0, i1) of offsets i in [0, n) for which both a + i and b + i lie in their extents.
struct Range {
    long long i0;
    long long i1;
};
Range ClipBoth(long long n, long long a, long long extentA, long long b, long long extentB) {
    return {std::max({0LL, -a, -b}), std::min({n, extentA - a, extentB - b})};
}

// The span of one row of the ellipse inscribed in a w x h box. In doubled coordinates relative
// to the centre, pixel (x, y) has its centre at X = 2x - sumX, Y = 2y - sumY and lies in the
// figure when X^2 h^2 + Y^2 w^2 <= w^2 h^2; dy is the row's Y.
template <class Num>
Span EllipseRow(long long dy, Num w, Num h, long long sumX) {
    const Num room = (h * h - static_cast<Num>(dy) * dy) * w * w;
    if (room < 0) {
        return Span{};
    }
    auto fits = [&](long long dx) { return static_cast<Num>(dx) * dx * h * h <= room; };
    auto reach = static_cast<long long>(std::sqrt(room) / h);
    while (fits(reach + 1)) {
        ++reach;
    }
    while (reach > 0 && !fits(reach)) {
        --reach;
    }
    // x = (X + sumX) / 2 for the X of matching parity within [-reach, reach].
    return Span{-((reach - sumX) >> 1), (reach + sumX) >> 1};
}

}  // namespace

void Changes::Add(const RECT& rc) {
    if (IsRectEmpty(&rc)) {
        return;
    }
    auto area = [](const RECT& r) {
        return static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    };
    int best = -1;
    long long bestGrowth = 0;
    for (int k = 0; k < m_count; ++k) {
        RECT joined;
        UnionRect(&joined, &m_rects[k], &rc);
        const bool meets = rc.left <= m_rects[k].right && m_rects[k].left <= rc.right &&
                           rc.top <= m_rects[k].bottom && m_rects[k].top <= rc.bottom;
        const long long growth = area(joined) - area(m_rects[k]);
        if (meets) {
            m_rects[k] = joined;
            return;
        }
        if (best < 0 || growth < bestGrowth) {
            best = k;
            bestGrowth = growth;
        }
    }
    if (m_count < kMax) {
        m_rects[m_count++] = rc;
    } else {
        UnionRect(&m_rects[best], &m_rects[best], &rc);
    }
}

std::uint32_t Mix(int rop, std::uint32_t p, std::uint32_t d) {
    // rop - 1 is the truth table of the operation, bit (2 * pen + target) giving the result.
    const unsigned table = static_cast<unsigned>(rop - 1);
    std::uint32_t out = 0;
    if (table & 1u) {
        out |= ~p & ~d;
    }
    if (table & 2u) {
        out |= ~p & d;
    }
    if (table & 4u) {
        out |= p & ~d;
    }
    if (table & 8u) {
        out |= p & d;
    }
    return out | 0xFF000000u;
}

void Fill(const Surface& s, const RECT& rc, std::uint32_t pixel) {
    const int left = std::max(0, static_cast<int>(rc.left));
    const int right = std::min(s.width, static_cast<int>(rc.right));
    if (left >= right) {
        return;
    }
    for (int y = std::max(0, static_cast<int>(rc.top));
         y < std::min(s.height, static_cast<int>(rc.bottom)); ++y) {
        FillRun(s.Row(y) + left, static_cast<std::size_t>(right - left), pixel);
    }
}

void FillRectangle(const Surface& s, RECT box, std::uint32_t pen, std::uint32_t brush, int rop) {
    Order(box);
    const Span span{box.left, static_cast<long long>(box.right) - 1};
    FillFigure(
        s, box.top, box.bottom, [span](long long) { return span; }, pen, brush, rop);
}

void FillEllipse(const Surface& s, RECT box, std::uint32_t pen, std::uint32_t brush, int rop) {
    Order(box);
    const long long w = static_cast<long long>(box.right) - box.left;
    const long long h = static_cast<long long>(box.bottom) - box.top;
    if (w <= 0 || h <= 0) {
        return;
    }
    const long long sumX = static_cast<long long>(box.left) + box.right - 1;
    const long long sumY = static_cast<long long>(box.top) + box.bottom - 1;
    // Exact 64-bit integers while W^2 H^2 fits, long double beyond.
    constexpr long long kExactLimit = 32767;
    if (w <= kExactLimit && h <= kExactLimit) {
        FillFigure(
            s, box.top, box.bottom,
            [&](long long y) { return EllipseRow<long long>(2 * y - sumY, w, h, sumX); }, pen,
            brush, rop);
    } else {
        FillFigure(
            s, box.top, box.bottom,
            [&](long long y) { return EllipseRow<long double>(2 * y - sumY, w, h, sumX); }, pen,
            brush, rop);
    }
}

void Copy(const Surface& dst, int x, int y, int w, int h, const Surface& src, int xSrc, int ySrc,
          Changes* changes) {
    const Range cols = ClipBoth(w, x, dst.width, xSrc, src.width);
    const Range rows = ClipBoth(h, y, dst.height, ySrc, src.height);
    if (cols.i0 >= cols.i1 || rows.i0 >= rows.i1) {
        return;
    }
    const auto n = static_cast<std::size_t>(cols.i1 - cols.i0);
    const long long left = x + cols.i0;
    // Within one surface pixels move as they are, and the rows may overlap. From another they
    // arrive opaque: a bitmap that was never drawn on holds zeros.
    const bool within = dst.pixels == src.pixels;
    if (within && changes != nullptr) {
        changes->Add(RECT{static_cast<LONG>(left), static_cast<LONG>(y + rows.i0),
                          static_cast<LONG>(left + static_cast<long long>(n)),
                          static_cast<LONG>(y + rows.i1)});
    }
    auto rowTo = [&](long long i) { return dst.Row(static_cast<int>(y + i)) + left; };
    auto rowFrom = [&](long long i) {
        return src.Row(static_cast<int>(ySrc + i)) + xSrc + cols.i0;
    };
    if (within) {
        // A copy downwards must start at the bottom not to read rows it has written.
        const bool upwards = y > ySrc;
        for (long long k = rows.i0; k < rows.i1; ++k) {
            const long long i = upwards ? rows.i1 - 1 - (k - rows.i0) : k;
            std::memmove(rowTo(i), rowFrom(i), n * sizeof(std::uint32_t));
        }
    } else if (changes != nullptr) {
        ChangedBands bands(*changes);
        for (long long i = rows.i0; i < rows.i1; ++i) {
            CopyRunFindingChanges(rowTo(i), rowFrom(i), n, [&](std::size_t from, std::size_t to) {
                bands.Run(y + i, left + static_cast<long long>(from),
                          left + static_cast<long long>(to));
            });
            bands.EndRow(y + i);
        }
    } else {
        for (long long i = rows.i0; i < rows.i1; ++i) {
            CopyRunOpaque(rowTo(i), rowFrom(i), n);
        }
    }
}

void Stretch(const Surface& dst, int x, int y, int w, int h, const Surface& src, int xSrc, int ySrc,
             int wSrc, int hSrc) {
    if (w <= 0 || h <= 0 || wSrc <= 0 || hSrc <= 0) {
        return;
    }
    // Target offset i samples the source at the centre of its pixel: (2i + 1) * wSrc / (2w).
    auto sample = [](long long i, long long n, long long nSrc) {
        return (2 * i + 1) * nSrc / (2 * n);
    };
    struct Pick {
        int target;
        int source;
    };
    std::vector<Pick> cols;
    for (long long i = std::max(0LL, -static_cast<long long>(x));
         i < std::min<long long>(w, static_cast<long long>(dst.width) - x); ++i) {
        const long long sx = xSrc + sample(i, w, wSrc);
        if (sx >= 0 && sx < src.width) {
            cols.push_back({static_cast<int>(x + i), static_cast<int>(sx)});
        }
    }
    if (cols.empty()) {
        return;
    }
    // Each row goes through a buffer, so a stretch within one row of a surface reads first.
    std::vector<std::uint32_t> line(cols.size());
    for (long long j = std::max(0LL, -static_cast<long long>(y));
         j < std::min<long long>(h, static_cast<long long>(dst.height) - y); ++j) {
        const long long sy = ySrc + sample(j, h, hSrc);
        if (sy < 0 || sy >= src.height) {
            continue;
        }
        const std::uint32_t* from = src.Row(static_cast<int>(sy));
        for (std::size_t k = 0; k < cols.size(); ++k) {
            line[k] = from[cols[k].source];
        }
        std::uint32_t* to = dst.Row(static_cast<int>(y + j));
        for (std::size_t k = 0; k < cols.size(); ++k) {
            to[cols[k].target] = line[k] | kOpaque;
        }
    }
}

void DrawImage(const Surface& dst, int x, int y, const std::uint32_t* argb, int w, int h) {
    const Range cols = ClipBoth(w, x, dst.width, 0, w);
    const Range rows = ClipBoth(h, y, dst.height, 0, h);
    for (long long j = rows.i0; j < rows.i1; ++j) {
        std::uint32_t* to = dst.Row(static_cast<int>(y + j)) + x;
        const std::uint32_t* from = argb + j * w;
        for (long long i = cols.i0; i < cols.i1; ++i) {
            const std::uint32_t s = from[i];
            const std::uint32_t a = s >> 24;
            if (a == 0xFF) {
                to[i] = s;
            } else if (a != 0) {
                std::uint32_t out = 0xFF000000u;
                for (int shift = 0; shift < 24; shift += 8) {
                    const std::uint32_t sc = (s >> shift) & 0xFF;
                    const std::uint32_t dc = (to[i] >> shift) & 0xFF;
                    out |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
                }
                to[i] = out;
            }
        }
    }
}

}  // namespace platform::raster
