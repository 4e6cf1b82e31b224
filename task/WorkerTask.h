// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// CWorkerTask: the base of a job that runs on a worker thread of its own and that the owner's
// thread can stop cooperatively; the job calls Checkpoint between its units of work.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/thread.h"
#include "platform/types.h"

class CWnd;

class CWorkerTask {
public:
    CWorkerTask();
    // Stops the job and waits for its thread, so that a task never goes away under its worker.
    virtual ~CWorkerTask();
    CWorkerTask(const CWorkerTask&) = delete;
    CWorkerTask& operator=(const CWorkerTask&) = delete;

    // The window that the job works for; on the worker it is the main window (AfxGetMainWnd), so
    // that the job's message boxes belong to it. Set before Start.
    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    CWnd* GetOwner() const { return m_pOwner; }

    // Ignored while a job is running or its thread is starting.
    void Start();
    void RequestStop();
    BOOL IsRunning() const;
    // Owner's thread only: returns once the thread of the last Start has ended.
    void WaitForEnd();

protected:
    // Keeps the worker's queue drained; throws int -1 (the cancellation) on a stop request.
    virtual void Checkpoint();
    virtual void Run() = 0;

    void Reset();
    static UINT ThreadEntry(LPVOID pParam);

    std::atomic<BOOL> m_bStopRequested{FALSE};
    CWinThread* m_pThread = nullptr;
    std::atomic<int> m_nState{0};
    CWnd* m_pOwner = nullptr;

private:
    void EndStarting();

    // Set by Start until the worker has entered ThreadEntry or its creation has failed, so that a
    // second Start in between sees the task busy although m_nState is still 0. A mutex and a
    // condition variable, not an atomic wait, which some runtimes do not wake reliably.
    std::mutex m_startMutex;
    std::condition_variable m_startEnded;
    bool m_bStarting = false;
    // The end of the last worker thread: m_pThread deletes itself and cannot be waited on.
    // Written by the worker while m_bStarting is set, read by the owner only after it is clear.
    platform::ThreadEndSignal m_workerEnd;
};
