// Locks in the framework's shape: a recursive critical section and a scoped lock on it.
#pragma once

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
