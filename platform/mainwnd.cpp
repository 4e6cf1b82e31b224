// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/mainwnd.h"

#include <atomic>

#include "platform/thread.h"

namespace {

// Holds one application's registration and a fallback main window in atomics that the functions
// below share. A lookup tries the calling thread's window, then the application's slot, then the
// fallback. The slot is a pointer to the application's own variable, so a later change there shows
// without registering again.
std::atomic<CCmdTarget*> g_pAppTarget{nullptr};
std::atomic<CWnd**> g_ppAppMainWnd{nullptr};
std::atomic<CWnd*> g_pMainWnd{nullptr};
std::atomic<bool> g_bMainWndFailed{false};

}  // namespace

CWnd* AfxGetMainWnd() {
    if (CWinThread* pThread = AfxGetThread();
        pThread != nullptr && pThread->m_pMainWnd != nullptr) {
        return pThread->m_pMainWnd;
    }
    // A registered slot decides even when it holds null; the window from SetMainWnd counts only
    // while no slot is registered.
    if (CWnd** ppMainWnd = g_ppAppMainWnd.load(std::memory_order_acquire)) {
        return *ppMainWnd;
    }
    return g_pMainWnd.load(std::memory_order_acquire);
}

namespace platform {

void RegisterApplication(CCmdTarget* pCommandTarget, CWnd** ppMainWnd) {
    CCmdTarget* expected = nullptr;
    if (g_pAppTarget.compare_exchange_strong(expected, pCommandTarget)) {
        g_ppAppMainWnd.store(ppMainWnd, std::memory_order_release);
    }
}

void UnregisterApplication(CCmdTarget* pCommandTarget) {
    if (g_pAppTarget.load(std::memory_order_acquire) != pCommandTarget) {
        return;
    }
    // The slot is cleared first: once the target is null another application can register, and a
    // later store here could wipe its slot.
    g_ppAppMainWnd.store(nullptr, std::memory_order_release);
    g_pAppTarget.store(nullptr, std::memory_order_release);
}

CCmdTarget* ApplicationCommandTarget() {
    return g_pAppTarget.load(std::memory_order_acquire);
}

void SetMainWnd(CWnd* pWnd) {
    g_pMainWnd.store(pWnd, std::memory_order_release);
}

void ForgetMainWnd(CWnd* pWnd) {
    CWnd* expected = pWnd;
    // Clears the fallback only if it still names pWnd, so another window set meanwhile stays.
    g_pMainWnd.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
    if (CWnd** ppMainWnd = g_ppAppMainWnd.load(std::memory_order_acquire);
        ppMainWnd != nullptr && *ppMainWnd == pWnd) {
        *ppMainWnd = nullptr;
    }
}

void NoteMainWndFailed() {
    g_bMainWndFailed.store(true);
}

bool MainWndFailed() {
    return g_bMainWndFailed.load();
}

void ClearMainWndFailed() {
    g_bMainWndFailed.store(false);
}

}  // namespace platform
