#include "task/WorkerTask.h"

CWorkerTask::CWorkerTask() {
    Reset();
}

CWorkerTask::~CWorkerTask() {
    RequestStop();
    WaitForEnd();
}

void CWorkerTask::Start() {
    // m_bStarting is cleared only after m_nState is set, so one of the two is always seen.
    if (m_bStarting.load() || m_nState.load() != 0) {
        return;
    }
    // The previous worker has left Run; let its thread end before its signal is replaced.
    m_workerEnd.Wait();
    m_workerEnd = {};
    Reset();
    m_bStarting.store(TRUE);
    m_pThread = AfxBeginThread(ThreadEntry, this, THREAD_PRIORITY_NORMAL, 0, 0, nullptr);
    if (m_pThread == nullptr) {
        m_bStarting.store(FALSE);
    }
}

void CWorkerTask::RequestStop() {
    m_bStopRequested.store(TRUE);
}

BOOL CWorkerTask::IsRunning() const {
    return m_nState.load() == 1;
}

void CWorkerTask::WaitForEnd() {
    m_bStarting.wait(TRUE);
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

UINT CWorkerTask::ThreadEntry(LPVOID pParam) {
    auto* pTask = static_cast<CWorkerTask*>(pParam);
    pTask->m_workerEnd = AfxGetThread()->GetEndSignal();
    pTask->m_nState.store(1);
    pTask->m_bStarting.store(FALSE);
    pTask->m_bStarting.notify_all();
    try {
        pTask->Run();
    } catch (...) {
        // The cancellation, or a failure of the job: either way the job is over, silently.
    }
    pTask->m_nState.store(0);
    return 0;
}
