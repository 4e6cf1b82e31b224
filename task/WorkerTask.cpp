// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "task/WorkerTask.h"

#include "platform/sync.h"

CWorkerTask::CWorkerTask() {
    Reset();
}

CWorkerTask::~CWorkerTask() {
    RequestStop();
    WaitForEnd();
}

void CWorkerTask::Start() {
    {
        std::lock_guard lock(m_startMutex);
        // The worker sets m_nState before it clears the mark, so one of the two is always seen.
        if (m_bStarting || m_nState.load() != 0) {
            return;
        }
        m_bStarting = true;
    }
    // The previous worker has left Run; let its thread end before its signal is replaced.
    m_workerEnd.Wait();
    m_workerEnd = {};
    Reset();
    try {
        m_pThread = AfxBeginThread(ThreadEntry, this, THREAD_PRIORITY_NORMAL, 0, 0, nullptr);
    } catch (...) {
        // No memory for the thread: no worker, as when creation fails. The owner's message
        // handler could not carry the exception anyway.
    }
    if (m_pThread == nullptr) {
        EndStarting();
    }
}

void CWorkerTask::RequestStop() {
    m_bStopRequested.store(TRUE);
}

BOOL CWorkerTask::IsRunning() const {
    return m_nState.load() == 1;
}

void CWorkerTask::WaitForEnd() {
    {
        std::unique_lock lock(m_startMutex);
        platform::WaitUntil(m_startEnded, lock, [this] { return !m_bStarting; });
    }
    m_workerEnd.Wait();
}

void CWorkerTask::Checkpoint() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (m_bStopRequested.load() == FALSE) {
        return;
    }
    m_bStopRequested.store(FALSE);
    throw -1;
}

void CWorkerTask::Reset() {
    m_pThread = nullptr;
    m_nState.store(0);
    m_bStopRequested.store(FALSE);
}

void CWorkerTask::EndStarting() {
    std::lock_guard lock(m_startMutex);
    m_bStarting = false;
    m_startEnded.notify_all();
}

UINT CWorkerTask::ThreadEntry(LPVOID pParam) {
    auto* pTask = static_cast<CWorkerTask*>(pParam);
    CWinThread* pThread = AfxGetThread();
    pTask->m_workerEnd = pThread->GetEndSignal();
    // What the job shows belongs to the task's window, whatever the program's main window is:
    // the window's end answers its boxes, so that an owner that waits for the job never waits for
    // a box that nobody will show.
    pThread->m_pMainWnd = pTask->m_pOwner;
    pTask->m_nState.store(1);
    pTask->EndStarting();
    try {
        pTask->Run();
    } catch (...) {
        // The cancellation, or a failure of the job: either way the job is over, silently.
    }
    pTask->m_nState.store(0);
    return 0;
}
