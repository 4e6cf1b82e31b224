// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Threads in the framework's shape: AfxBeginThread with a self-deleting CWinThread, and a message
// queue per thread (PostThreadMessage, PeekMessageA, TranslateMessage, DispatchMessageA).
#pragma once

#include <memory>

#include "platform/types.h"

class CWnd;

using LPVOID = void*;
using AFX_THREADPROC = UINT (*)(LPVOID);

constexpr int THREAD_PRIORITY_NORMAL = 0;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

constexpr UINT WM_USER = 0x0400;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

namespace platform {

class ThreadStarter;

// Becomes set when a thread started by AfxBeginThread has ended: its procedure has returned, its
// CWinThread is deleted and its queue is gone. Copies share one signal, which outlives the thread.
// An empty signal counts as set.
class ThreadEndSignal {
public:
    ThreadEndSignal() = default;

    void Wait() const;
    bool IsSet() const;

private:
    friend class ThreadStarter;
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace platform

// A thread started by AfxBeginThread. It deletes itself when its thread ends, so the creator may
// use it only while it knows that the thread still runs; the thread reaches it through
// AfxGetThread.
class CWinThread {
public:
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;
    virtual ~CWinThread();

    // Valid on the thread itself for as long as it runs.
    platform::ThreadEndSignal GetEndSignal() const { return m_endSignal; }

    DWORD m_nThreadID = 0;
    // The thread's own main window, which AfxGetMainWnd gives on the thread and which owns the
    // message boxes it shows; nullptr: the application's. Set and read by the thread itself.
    CWnd* m_pMainWnd = nullptr;

private:
    friend class platform::ThreadStarter;
    CWinThread() = default;

    platform::ThreadEndSignal m_endSignal;
};

// Runs proc(param) on a new thread at once. Every thread gets the default priority and stack, and
// no creation flag is supported. Returns nullptr when the thread cannot be created.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                           int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0, void* lpSecurityAttrs = nullptr);

// The CWinThread of the calling thread, or nullptr on a thread that AfxBeginThread did not start.
CWinThread* AfxGetThread();

DWORD GetCurrentThreadId();

// Queues a thread message (hwnd NULL) for the thread; FALSE when the thread has no queue. A thread
// gets its queue when AfxBeginThread creates it, or else with its first PeekMessageA.
BOOL PostThreadMessage(DWORD idThread, UINT msg, WPARAM wParam, LPARAM lParam);

// Takes (PM_REMOVE) or looks at the oldest message of the calling thread that matches the
// filter: hWnd NULL matches any message, a range of 0..0 any number. Returns FALSE at once when
// nothing matches; a poll of an empty queue takes no lock and allocates nothing.
BOOL PeekMessageA(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);

// Keyboard messages are translated by the window-system backend before they are queued, so there
// is nothing left to translate here.
BOOL TranslateMessage(const MSG* lpMsg);

// Hands a window message to the window layer's dispatcher; a thread message has no window to go
// to and is dropped.
LRESULT DispatchMessageA(const MSG* lpMsg);

namespace platform {

using WindowMessageDispatcher = LRESULT (*)(const MSG& msg);

// Installed by the window layer; nullptr removes it (window messages are then dropped too).
void SetWindowMessageDispatcher(WindowMessageDispatcher dispatcher);

// Test seam: the next `count` calls of AfxBeginThread fail as if no thread could be created:
// they return nullptr, or throw std::bad_alloc as when there is no memory for the thread object.
enum class ThreadCreationFailure { ReturnNull, OutOfMemory };
void FailThreadCreation(int count, ThreadCreationFailure how = ThreadCreationFailure::ReturnNull);

}  // namespace platform
