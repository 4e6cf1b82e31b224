// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// CLockedPtrList<T>: a list of owned pointers that two threads use at once. Each of GetAt, AddNew,
// Add and RemoveAll holds m_cs for exactly its own duration; GetCount reads without a lock.
// A pass that keeps element pointers between calls holds a CWalk for its duration, and
// RemoveAll waits for the walk in progress to end (new walks wait for RemoveAll) before it
// deletes anything, so no pass ever touches a deleted element. Walks do not nest.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/list.h"
#include "platform/sync.h"

template <class T>
class CLockedPtrList {
public:
    // Keeps every element the holder can reach alive until it goes out of scope.
    class CWalk {
    public:
        explicit CWalk(CLockedPtrList& list) : m_list(list) {
            std::unique_lock lock(m_list.m_walkMutex);
            platform::WaitUntil(m_list.m_walkChanged, lock, [this] { return !m_list.m_bRemoving; });
            ++m_list.m_nWalks;
        }
        ~CWalk() {
            std::lock_guard lock(m_list.m_walkMutex);
            if (--m_list.m_nWalks == 0) {
                m_list.m_walkChanged.notify_all();
            }
        }
        CWalk(const CWalk&) = delete;
        CWalk& operator=(const CWalk&) = delete;

    private:
        CLockedPtrList& m_list;
    };

    CLockedPtrList() = default;
    CLockedPtrList(const CLockedPtrList&) = delete;
    CLockedPtrList& operator=(const CLockedPtrList&) = delete;

    // Deletes no element: the owner empties the list with RemoveAll first.
    virtual ~CLockedPtrList() = default;

    T* GetAt(int i) {
        CSingleLock lock(&m_cs, TRUE);
        POSITION pos = m_list.FindIndex(i);
        return pos == nullptr ? nullptr : m_list.GetAt(pos);
    }

    // A new element by its default constructor, at the tail. When there is no memory for it or for
    // its node, std::bad_alloc passes out and nothing is appended.
    T* AddNew() {
        CSingleLock lock(&m_cs, TRUE);
        auto pNew = std::make_unique<T>();
        m_list.AddTail(pNew.get());
        return pNew.release();
    }

    // Takes an element that is ready: another thread may find it the moment it is in.
    T* Add(std::unique_ptr<T> pElement) {
        CSingleLock lock(&m_cs, TRUE);
        m_list.AddTail(pElement.get());
        return pElement.release();
    }

    // Must not be called by a thread that holds a CWalk of this list.
    void RemoveAll() {
        if (GetCount() == 0) {
            return;
        }
        CRemoval removal(*this);
        CSingleLock lock(&m_cs, TRUE);
        while (!m_list.IsEmpty()) {
            delete m_list.RemoveHead();
        }
    }

    int GetCount() const { return static_cast<int>(m_list.GetCount()); }

private:
    // Shuts out walks from when the last one in progress has ended until the removal is done.
    class CRemoval {
    public:
        explicit CRemoval(CLockedPtrList& list) : m_list(list) {
            std::unique_lock lock(m_list.m_walkMutex);
            platform::WaitUntil(m_list.m_walkChanged, lock, [this] { return !m_list.m_bRemoving; });
            m_list.m_bRemoving = true;
            platform::WaitUntil(m_list.m_walkChanged, lock,
                                [this] { return m_list.m_nWalks == 0; });
        }
        ~CRemoval() {
            std::lock_guard lock(m_list.m_walkMutex);
            m_list.m_bRemoving = false;
            m_list.m_walkChanged.notify_all();
        }
        CRemoval(const CRemoval&) = delete;
        CRemoval& operator=(const CRemoval&) = delete;

    private:
        CLockedPtrList& m_list;
    };

    CCriticalSection m_cs;
    CList<T*, T*> m_list;
    std::mutex m_walkMutex;
    std::condition_variable m_walkChanged;
    int m_nWalks = 0;
    bool m_bRemoving = false;
};
