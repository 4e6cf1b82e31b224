// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "model/LockedPtrList.h"
#include "tests/support/Allocations.h"

namespace {

// Numbers itself in order of construction and records the order of destruction.
struct CRecorder {
    static inline std::atomic<int> s_nNext{0};
    static inline std::vector<int> s_destroyed;

    CRecorder() : m_nId(s_nNext++) {}
    ~CRecorder() { s_destroyed.push_back(m_nId); }

    const int m_nId;
};

class LockedPtrListTest : public ::testing::Test {
protected:
    void SetUp() override {
        CRecorder::s_nNext = 0;
        CRecorder::s_destroyed.clear();
        // Destructors that run while allocations fail record without allocating.
        CRecorder::s_destroyed.reserve(16);
    }
    void TearDown() override { m_list.RemoveAll(); }

    CLockedPtrList<CRecorder> m_list;
};

TEST_F(LockedPtrListTest, IndicesOutsideTheListGiveNull) {
    EXPECT_EQ(m_list.GetAt(0), nullptr);
    EXPECT_EQ(m_list.GetAt(-1), nullptr);
    m_list.Add(std::make_unique<CRecorder>());
    m_list.Add(std::make_unique<CRecorder>());
    for (int i : {-1, 2, 3, -2147483647 - 1, 2147483647}) {
        EXPECT_EQ(m_list.GetAt(i), nullptr) << i;
    }
}

// The two ways in: an element the list makes by its default constructor, or one made ready first.
struct Adding {
    const char* name;
    std::function<CRecorder*(CLockedPtrList<CRecorder>&)> add;
};
const Adding kAddings[] = {
    {"AddNew", [](CLockedPtrList<CRecorder>& list) { return list.AddNew(); }},
    {"Add",
     [](CLockedPtrList<CRecorder>& list) { return list.Add(std::make_unique<CRecorder>()); }},
};

TEST_F(LockedPtrListTest, KeepsElementsInTheOrderAdded) {
    for (const Adding& adding : kAddings) {
        SCOPED_TRACE(adding.name);
        SetUp();
        CRecorder* added[3] = {adding.add(m_list), adding.add(m_list), adding.add(m_list)};
        ASSERT_EQ(m_list.GetCount(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(m_list.GetAt(i), added[i]);
            EXPECT_EQ(added[i]->m_nId, i);
        }
        m_list.RemoveAll();
    }
}

// Without memory, bad_alloc passes out of AddNew and the list stays as it was; the lock is
// released on the way out, or the next GetAt would never return.
TEST_F(LockedPtrListTest, AddNewWithoutMemoryForTheElementThrowsAndAppendsNothing) {
    m_list.AddNew();
    bool thrown = false;
    try {
        testing_support::AllocationFailure failing(0);
        m_list.AddNew();
    } catch (const std::bad_alloc&) {
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(m_list.GetCount(), 1);
    EXPECT_EQ(m_list.GetAt(1), nullptr);
    EXPECT_EQ(CRecorder::s_nNext, 1);
}

// The element is made, then the list's node storage runs out: adding with the element's one
// allocation allowed succeeds until an element needs new node storage. That one throws, appends
// nothing, and its element is destroyed rather than leaked.
TEST_F(LockedPtrListTest, AddNewWithoutMemoryForItsNodeThrowsAndDestroysTheElement) {
    bool thrown = false;
    for (int i = 0; i < 10000 && !thrown; ++i) {
        const int count = m_list.GetCount();
        CRecorder* added = nullptr;
        try {
            testing_support::AllocationFailure failing(1);
            added = m_list.AddNew();
        } catch (const std::bad_alloc&) {
            thrown = true;
        }
        if (thrown) {
            EXPECT_EQ(m_list.GetCount(), count);
            EXPECT_EQ(m_list.GetAt(count), nullptr);
            EXPECT_EQ(CRecorder::s_destroyed, std::vector<int>{count});
        } else {
            ASSERT_EQ(m_list.GetAt(count), added);
        }
    }
    EXPECT_TRUE(thrown) << "the list never needed node storage";
}

TEST_F(LockedPtrListTest, RemoveAllDestroysEveryElementOldestFirst) {
    m_list.RemoveAll();
    EXPECT_EQ(m_list.GetCount(), 0);
    EXPECT_TRUE(CRecorder::s_destroyed.empty());
    for (int i = 0; i < 4; ++i) {
        m_list.Add(std::make_unique<CRecorder>());
    }
    m_list.RemoveAll();
    EXPECT_EQ(m_list.GetCount(), 0);
    EXPECT_EQ(m_list.GetAt(0), nullptr);
    EXPECT_EQ(CRecorder::s_destroyed, (std::vector<int>{0, 1, 2, 3}));
    m_list.Add(std::make_unique<CRecorder>());
    EXPECT_EQ(m_list.GetAt(0)->m_nId, 4);
}

TEST_F(LockedPtrListTest, DestructorDeletesNoElement) {
    std::vector<CRecorder*> elements;
    {
        CLockedPtrList<CRecorder> list;
        elements = {list.Add(std::make_unique<CRecorder>()),
                    list.Add(std::make_unique<CRecorder>())};
    }
    EXPECT_TRUE(CRecorder::s_destroyed.empty());
    for (CRecorder* p : elements) {
        delete p;
    }
}

TEST_F(LockedPtrListTest, ElementAddedDuringAWalkIsSeenWholeAtItsIndexOrNotAtAll) {
    constexpr int kCount = 2000;
    std::thread adder([this] {
        for (int i = 0; i < kCount; ++i) {
            m_list.Add(std::make_unique<CRecorder>());
        }
    });
    int nSeen = 0;
    while (nSeen < kCount) {
        CLockedPtrList<CRecorder>::CWalk walk(m_list);
        nSeen = 0;
        for (int i = 0; i < m_list.GetCount(); ++i) {
            CRecorder* p = m_list.GetAt(i);
            ASSERT_NE(p, nullptr) << i;
            ASSERT_EQ(p->m_nId, i);
            ++nSeen;
        }
    }
    adder.join();
}

// The walker keeps reading the element it holds; if RemoveAll did not wait, the read would be a
// use after free (and the destruction would already be recorded).
TEST_F(LockedPtrListTest, RemoveAllWaitsForTheWalkInProgress) {
    m_list.Add(std::make_unique<CRecorder>());
    std::atomic<bool> removing{false};
    std::thread remover;
    {
        CLockedPtrList<CRecorder>::CWalk walk(m_list);
        CRecorder* p = m_list.GetAt(0);
        remover = std::thread([&] {
            removing = true;
            m_list.RemoveAll();
        });
        while (!removing) {
            std::this_thread::yield();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(p->m_nId, 0);
        EXPECT_TRUE(CRecorder::s_destroyed.empty());
    }
    remover.join();
    EXPECT_EQ(CRecorder::s_destroyed, (std::vector<int>{0}));
    EXPECT_EQ(m_list.GetCount(), 0);
}

}  // namespace
