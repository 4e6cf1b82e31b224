// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/list.h"
#include "platform/sync.h"
#include "platform/types.h"

namespace {

// Pins the behaviour of the Windows and MFC style basics: rectangles, colour packing, the tick
// count, the recursive lock and the linked list. The tests build their own values, except that the
// tick count's offset and freeze live outside the test, which clears both before it ends.
TEST(Rect, PtInRectIsHalfOpen) {
    RECT rc;
    SetRect(&rc, 10, 20, 30, 40);
    const struct {
        POINT pt;
        BOOL inside;
    } cases[] = {
        {{10, 20}, TRUE},  {{29, 39}, TRUE}, {{30, 20}, FALSE},
        {{10, 40}, FALSE}, {{9, 25}, FALSE}, {{15, 19}, FALSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PtInRect(&rc, c.pt), c.inside) << c.pt.x << "," << c.pt.y;
    }
}

TEST(Rect, InflateRectMovesEverySideOutwards) {
    // The rectangle starts with no area, so the result is the margins alone: 10 - 2 = 8 to 10 + 2
    // = 12 across, 7 to 13 down.
    RECT rc{10, 10, 10, 10};
    InflateRect(&rc, 2, 3);
    EXPECT_EQ(rc, (RECT{8, 7, 12, 13}));
}

TEST(Rect, UnionIgnoresEmptyRectanglesAndIntersectionMayBeEmpty) {
    // Having no width is enough to make a rectangle empty, even one six high, and its position
    // must then not stretch the union.
    const RECT a{0, 0, 10, 10}, b{5, 5, 20, 8}, far{30, 30, 40, 40}, empty{3, 3, 3, 9};
    const struct {
        RECT r1, r2, unionRect, intersection;
    } cases[] = {
        {a, b, {0, 0, 20, 10}, {5, 5, 10, 8}},
        {a, empty, a, {}},
        {empty, b, b, {}},
        {a, far, {0, 0, 40, 40}, {}},
    };
    for (const auto& c : cases) {
        RECT u, i;
        UnionRect(&u, &c.r1, &c.r2);
        IntersectRect(&i, &c.r1, &c.r2);
        EXPECT_EQ(u, c.unionRect);
        EXPECT_EQ(i, c.intersection);
    }
}

TEST(Color, RgbIsLaidOutBlueGreenRed) {
    EXPECT_EQ(RGB(0x11, 0x22, 0x33), 0x00332211u);
    EXPECT_EQ(GetRValue(0x00332211u), 0x11);
    EXPECT_EQ(GetBValue(0x00332211u), 0x33);
}

TEST(TickCount, OffsetWrapsTheUnsignedCount) {
    // Frozen, so the two reads can differ by the offset alone.
    platform::FreezeTickCount(true);
    DWORD before = GetTickCount();
    // Adding 0xFFFFFFF0 modulo 2^32 steps the count back by 16; the unsigned difference still
    // gives the amount added.
    platform::SetTickCountOffset(platform::GetTickCountOffset() + 0xFFFFFFF0u);
    DWORD after = GetTickCount();
    EXPECT_EQ(static_cast<DWORD>(after - before), 0xFFFFFFF0u);
    platform::SetTickCountOffset(0);
    platform::FreezeTickCount(false);
}

TEST(CriticalSection, IsRecursiveAndScopedLockReleasesOnUnwinding) {
    CCriticalSection cs;
    {
        CSingleLock outer(&cs, TRUE);
        CSingleLock inner(&cs, TRUE);
        EXPECT_TRUE(inner.IsLocked());
    }
    try {
        CSingleLock lock(&cs, TRUE);
        throw -1;
    } catch (int) {
    }
    bool acquired = false;
    // Only another thread can show that the lock is free, as this one could take it again while
    // holding it. Were it still held, the join would never return.
    std::thread other([&] {
        CSingleLock lock(&cs, TRUE);
        acquired = lock.IsLocked();
    });
    other.join();
    EXPECT_TRUE(acquired);
}

TEST(List, AppendsAtTailRemovesAtHeadAndFindsByIndex) {
    CList<int, int> list;
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    for (int i = 1; i <= 4; ++i) {
        list.AddTail(i * 10);
    }
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.RemoveHead(), 10);
    std::vector<int> walked;
    // GetNext returns the element at pos and moves pos on, to null after the tail.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        walked.push_back(list.GetNext(pos));
    }
    EXPECT_EQ(walked, (std::vector<int>{20, 30, 40}));
    EXPECT_EQ(list.GetAt(list.FindIndex(2)), 40);
    // Three elements are left, so 3 is one past the last index until 50 is added.
    EXPECT_EQ(list.FindIndex(3), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    list.AddTail(50);
    EXPECT_EQ(list.GetAt(list.FindIndex(3)), 50);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
