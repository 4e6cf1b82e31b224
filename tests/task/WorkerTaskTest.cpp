// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "platform/thread.h"
#include "task/WorkerTask.h"

namespace {

using namespace std::chrono_literals;

class Event {
public:
    void Set() {
        {
            std::lock_guard lock(m_mutex);
            m_bSet = true;
        }
        m_cv.notify_all();
    }
    bool Wait() {
        std::unique_lock lock(m_mutex);
        return m_cv.wait_for(lock, 10s, [this] { return m_bSet; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bSet = false;
};

// A task whose job is a function kept outside it, so that the job may outlive the task's
// destruction and the test can see what it did.
class CTestTask : public CWorkerTask {
public:
    using Job = std::function<void(CTestTask&)>;
    explicit CTestTask(const Job& job) : m_job(job) {}

    using CWorkerTask::m_bStopRequested;

    // Non-virtual, so that the job may call it while the task is being destroyed.
    void Pass() { CWorkerTask::Checkpoint(); }

protected:
    void Run() override { m_job(*this); }

private:
    const Job& m_job;
};

// What the jobs did.
struct Log {
    std::atomic<int> nRuns{0};
    std::atomic<int> nReturned{0};
    std::atomic<int> nCancellation{0};
    Event entered;
    Event release;
};

// Passes checkpoints until it is cancelled, recording the cancellation.
CTestTask::Job LoopUntilStopped(Log& log) {
    return [&log](CTestTask& task) {
        ++log.nRuns;
        log.entered.Set();
        try {
            for (;;) {
                task.Pass();
                std::this_thread::yield();
            }
        } catch (int e) {
            log.nCancellation = e;
            throw;
        }
    };
}

// Passes one checkpoint, then holds until released and returns.
CTestTask::Job HoldThenReturn(Log& log) {
    return [&log](CTestTask& task) {
        ++log.nRuns;
        task.Pass();
        log.entered.Set();
        EXPECT_TRUE(log.release.Wait());
        ++log.nReturned;
    };
}

TEST(WorkerTask, AStopBeforeStartHasNoEffectOnTheJob) {
    Log log;
    CTestTask::Job job = HoldThenReturn(log);
    CTestTask task(job);
    task.RequestStop();
    EXPECT_EQ(task.m_bStopRequested, TRUE);
    task.Start();
    log.release.Set();
    task.WaitForEnd();
    EXPECT_EQ(log.nReturned, 1);
    EXPECT_EQ(log.nCancellation, 0);
    EXPECT_EQ(task.m_bStopRequested, FALSE);
}

TEST(WorkerTask, AStopDuringTheJobCancelsItAtTheNextCheckpoint) {
    Log log;
    CTestTask::Job job = LoopUntilStopped(log);
    CTestTask task(job);
    task.Start();
    ASSERT_TRUE(log.entered.Wait());
    EXPECT_TRUE(task.IsRunning());
    task.RequestStop();
    task.WaitForEnd();
    EXPECT_EQ(log.nCancellation, -1);
    EXPECT_FALSE(task.IsRunning());
    EXPECT_EQ(task.m_bStopRequested, FALSE);
}

TEST(WorkerTask, AStopAfterTheLastCheckpointStaysPendingUntilTheNextStart) {
    Log log;
    CTestTask::Job job = HoldThenReturn(log);
    CTestTask task(job);
    task.Start();
    ASSERT_TRUE(log.entered.Wait());
    task.RequestStop();
    log.release.Set();
    task.WaitForEnd();
    EXPECT_EQ(log.nReturned, 1);
    EXPECT_EQ(task.m_bStopRequested, TRUE);

    // The next job passes its checkpoint: Start dropped the old request.
    task.Start();
    task.WaitForEnd();
    EXPECT_EQ(log.nReturned, 2);
    EXPECT_EQ(log.nCancellation, 0);
}

TEST(WorkerTask, StartWhileStartingOrRunningLeavesOneWorker) {
    Log log;
    CTestTask::Job job = HoldThenReturn(log);
    CTestTask task(job);
    task.Start();
    task.Start();
    ASSERT_TRUE(log.entered.Wait());
    EXPECT_TRUE(task.IsRunning());
    task.Start();
    log.release.Set();
    task.WaitForEnd();
    EXPECT_EQ(log.nRuns, 1);
    EXPECT_FALSE(task.IsRunning());
}

TEST(WorkerTask, AJobThatThrowsLeavesTheTaskIdleAndRestartable) {
    const struct {
        const char* name;
        std::function<void()> raise;
    } cases[] = {
        {"runtime_error", [] { throw std::runtime_error("job failed"); }},
        {"bad_alloc", [] { throw std::bad_alloc(); }},
        {"int", [] { throw 7; }},
    };
    for (const auto& c : cases) {
        Log log;
        CTestTask::Job job = [&](CTestTask&) {
            if (++log.nRuns == 1) {
                c.raise();
            }
            ++log.nReturned;
        };
        CTestTask task(job);
        task.Start();
        task.WaitForEnd();
        EXPECT_FALSE(task.IsRunning()) << c.name;
        EXPECT_EQ(log.nReturned, 0) << c.name;
        task.Start();
        task.WaitForEnd();
        EXPECT_EQ(log.nRuns, 2) << c.name;
        EXPECT_EQ(log.nReturned, 1) << c.name;
    }
}

// The job touches nothing of the task once destruction has begun: by then only the base part is
// left, which is what the base destructor can still wait for.
TEST(WorkerTask, DestroyingARunningTaskWaitsForItsWorkerToEnd) {
    Log log;
    platform::ThreadEndSignal workerEnd;
    CTestTask::Job job = [&](CTestTask&) {
        workerEnd = AfxGetThread()->GetEndSignal();
        log.entered.Set();
        EXPECT_TRUE(log.release.Wait());
    };
    auto task = std::make_unique<CTestTask>(job);
    task->Start();
    ASSERT_TRUE(log.entered.Wait());
    auto destroyed = std::async(std::launch::async, [&task] { task.reset(); });
    EXPECT_EQ(destroyed.wait_for(50ms), std::future_status::timeout);
    log.release.Set();
    destroyed.get();
    EXPECT_TRUE(workerEnd.IsSet());
}

TEST(WorkerTask, WaitForEndWithoutAStartReturnsAtOnce) {
    Log log;
    CTestTask::Job job = HoldThenReturn(log);
    CTestTask task(job);
    task.WaitForEnd();
    EXPECT_FALSE(task.IsRunning());
    EXPECT_EQ(log.nRuns, 0);
}

// Creation that returns no thread and creation that runs out of memory end alike: nothing is
// reported, the task stays idle, nothing waits for a worker that never came, and Start works again.
TEST(WorkerTask, AFailedThreadCreationLeavesTheTaskIdleAndALaterStartWorks) {
    for (auto how : {platform::ThreadCreationFailure::ReturnNull,
                     platform::ThreadCreationFailure::OutOfMemory}) {
        const bool bThrows = how == platform::ThreadCreationFailure::OutOfMemory;
        Log log;
        CTestTask::Job job = HoldThenReturn(log);
        CTestTask task(job);
        platform::FailThreadCreation(1, how);
        EXPECT_NO_THROW(task.Start()) << bThrows;
        EXPECT_FALSE(task.IsRunning()) << bThrows;
        task.WaitForEnd();
        EXPECT_EQ(log.nRuns, 0) << bThrows;

        task.Start();
        ASSERT_TRUE(log.entered.Wait()) << bThrows;
        log.release.Set();
        task.WaitForEnd();
        EXPECT_EQ(log.nReturned, 1) << bThrows;
    }
}

TEST(WorkerTask, CheckpointDrainsTheWorkersQueueOnly) {
    std::atomic<DWORD> workerId{0};
    std::atomic<BOOL> leftOver{TRUE};
    Event posted;
    Log log;
    CTestTask::Job job = [&](CTestTask& task) {
        workerId = GetCurrentThreadId();
        log.entered.Set();
        EXPECT_TRUE(posted.Wait());
        task.Pass();
        MSG msg;
        leftOver = PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    };
    CTestTask task(job);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    ASSERT_TRUE(PostThreadMessage(GetCurrentThreadId(), WM_USER + 9, 0, 0));

    task.Start();
    ASSERT_TRUE(log.entered.Wait());
    for (UINT m = WM_USER; m < WM_USER + 3; ++m) {
        ASSERT_TRUE(PostThreadMessage(workerId, m, 0, 0));
    }
    posted.Set();
    task.WaitForEnd();
    EXPECT_FALSE(leftOver);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 9);
}

// Start, stop and restart as fast as the owner's thread can, with jobs that end on their own or by
// cancellation; run under the sanitizers this shows that workers never overlap or outlive the task.
// In any build, a Start on an idle task must start a job.
TEST(WorkerTask, ManyStartStopCyclesKeepOneWorkerAtATime) {
    std::atomic<int> inside{0};
    std::atomic<int> maxInside{0};
    std::atomic<int> runs{0};
    CTestTask::Job job = [&](CTestTask& task) {
        int now = ++inside;
        int seen = maxInside.load();
        while (now > seen && !maxInside.compare_exchange_weak(seen, now)) {
        }
        ++runs;
        struct Leave {
            std::atomic<int>& inside;
            ~Leave() { --inside; }
        } leave{inside};
        for (int i = 0; i < runs % 3; ++i) {
            task.Pass();
        }
    };
    int nSureStarts = 0;
    {
        CTestTask task(job);
        bool bIdle = true;
        for (int i = 0; i < 300; ++i) {
            nSureStarts += bIdle;
            task.Start();
            if (i % 2 == 0) {
                task.RequestStop();
            }
            bIdle = i % 5 == 0;
            if (bIdle) {
                task.WaitForEnd();
                EXPECT_FALSE(task.IsRunning());
            }
        }
        // The owner's teardown: the worker may still be starting, and Run is a virtual call.
        task.RequestStop();
        task.WaitForEnd();
    }
    EXPECT_EQ(maxInside, 1);
    EXPECT_GT(runs, 0);
    EXPECT_GE(runs, nSureStarts);
    EXPECT_EQ(inside, 0);
}

}  // namespace
