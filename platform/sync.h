// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Locks in the framework's shape: a recursive critical section and a scoped lock on it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/types.h"

class CSyncObject {
public:
    virtual ~CSyncObject() = default;
    virtual BOOL Lock() = 0;
    virtual BOOL Unlock() = 0;
};

// Recursive, like the platform's: the owning thread may enter it again.
class CCriticalSection : public CSyncObject {
public:
    CCriticalSection() = default;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    BOOL Lock() override;
    BOOL Unlock() override;

private:
    std::recursive_mutex m_mutex;
};

// Holds a sync object for its own lifetime (or from Lock to Unlock), releasing it on unwinding.
class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE);
    ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    BOOL Lock();
    BOOL Unlock();
    BOOL IsLocked() const { return m_bAcquired; }

private:
    CSyncObject* m_pObject;
    BOOL m_bAcquired = FALSE;
};

namespace platform {

// Waits on `cv` until `ready()` holds, as cv.wait(lock, ready) does. The condition variable of
// mingw-w64's thread library can lose a notification (seen under Wine: a waiter sleeps on with its
// flag set), so the wait also wakes by itself now and then to look again: a lost notification
// costs one slice, and a delivered one ends the wait at once as before.
template <class Predicate>
void WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, Predicate ready) {
    constexpr std::chrono::milliseconds kSlice{50};
    while (!cv.wait_for(lock, kSlice, ready)) {
    }
}

}  // namespace platform
