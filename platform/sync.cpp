// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/sync.h"

// Wraps a recursive mutex as a lockable object, and adds a scoped lock whose m_bAcquired flag
// keeps its Lock and Unlock calls paired.
BOOL CCriticalSection::Lock() {
    m_mutex.lock();
    return TRUE;
}

BOOL CCriticalSection::Unlock() {
    m_mutex.unlock();
    return TRUE;
}

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock) : m_pObject(pObject) {
    if (bInitialLock) {
        Lock();
    }
}

CSingleLock::~CSingleLock() {
    Unlock();
}

// A repeated call while held does not lock again, so one Unlock releases it.
BOOL CSingleLock::Lock() {
    if (!m_bAcquired && m_pObject != nullptr) {
        m_bAcquired = m_pObject->Lock();
    }
    return m_bAcquired;
}

BOOL CSingleLock::Unlock() {
    if (m_bAcquired) {
        m_pObject->Unlock();
        m_bAcquired = FALSE;
    }
    return TRUE;
}
