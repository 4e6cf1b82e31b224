// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/web/CoopScheduler.h"

#include <algorithm>
#include <cerrno>
#include <exception>

namespace webbackend {

// Runs many threads by turns on one, each on its own context, with m_threads owning them and the
// other containers holding plain pointers. Spawn puts a thread in the ready queue, Wait moves the
// running one to the waiting list, and Wake or an expired deadline brings it back through
// MakeReady. Each of these pauses ends in Reschedule, which takes the front of the ready queue or
// gives the world its turn. Mutexes, joins and condition waits are built on Wait and Wake, with an
// object's address as the key.
class CoopScheduler::Thread {
public:
    enum class State { Ready, Running, Waiting, Ended };

    Thread(CoopScheduler& owner, Entry entryPoint, void* argument)
        : scheduler(owner), entry(entryPoint), arg(argument) {}

    CoopScheduler& scheduler;
    const Entry entry;  // null for the first thread, which was running already
    void* const arg;
    void* result = nullptr;
    std::unique_ptr<Context> context;
    State state = State::Ready;
    // While waiting: what for, and until when at the latest.
    const void* waitKey = nullptr;
    std::optional<TimePoint> wakeAt;
    // Set by Wake alone, so that Wait can tell a wake from a deadline that ran out.
    bool woken = false;
    bool released = false;  // detached, or joined: nobody asks after it once it ends
    std::vector<void*> specifics;
};

CoopScheduler::CoopScheduler(Switcher& switcher) : m_switcher(switcher) {}

CoopScheduler::~CoopScheduler() = default;

CoopScheduler::Thread& CoopScheduler::Current() {
    // The first thread is running already, so it gets the caller's context and does not enter the
    // ready queue.
    if (m_pCurrent == nullptr) {
        auto first = std::make_unique<Thread>(*this, nullptr, nullptr);
        first->context = m_switcher.Current();
        first->state = Thread::State::Running;
        m_pCurrent = first.get();
        m_threads.push_back(std::move(first));
    }
    return *m_pCurrent;
}

CoopScheduler::Thread& CoopScheduler::Spawn(Entry entry, void* arg) {
    Current();
    auto thread = std::make_unique<Thread>(*this, entry, arg);
    // The context keeps the thread's raw address, which stays the same when m_threads takes over
    // the pointer or grows.
    thread->context = m_switcher.Make(Run, thread.get());
    Thread& spawned = *thread;
    m_threads.push_back(std::move(thread));
    m_ready.push_back(&spawned);
    return spawned;
}

void CoopScheduler::Run(void* thread) {
    auto& self = *static_cast<Thread*>(thread);
    // A new thread starts here and not behind the Switch in Reschedule, so it has to clear away a
    // thread that ended just before it by itself.
    self.scheduler.Release();
    self.scheduler.Exit(self.entry(self.arg));
}

bool CoopScheduler::Wait(const void* key, std::optional<TimePoint> until) {
    Thread& self = Current();
    self.state = Thread::State::Waiting;
    self.waitKey = key;
    self.wakeAt = until;
    self.woken = false;
    m_waiting.push_back(&self);
    Reschedule();
    return self.woken;
}

int CoopScheduler::Wake(const void* key, int count) {
    int nWoken = 0;
    for (auto it = m_waiting.begin(); it != m_waiting.end() && nWoken < count;) {
        Thread& waiter = **it;
        // A null key matches no waiter, so a thread that only sleeps is left to its deadline.
        if (key == nullptr || waiter.waitKey != key) {
            ++it;
            continue;
        }
        it = m_waiting.erase(it);
        waiter.woken = true;
        MakeReady(waiter);
        ++nWoken;
    }
    // Only during the world's turn is there an Idle to cut short; otherwise the caller runs on,
    // and the next Reschedule finds the readied threads.
    if (nWoken > 0 && m_bIdle) {
        m_switcher.Interrupt();
    }
    return nWoken;
}

void CoopScheduler::Yield() {
    // The caller queues behind the threads that are ready; if there are none, Reschedule picks it
    // again and returns without a switch.
    MakeReady(Current());
    Reschedule();
}

int CoopScheduler::Lock(Mutex& mutex, bool bWait) {
    const Thread* self = &Current();
    if (mutex.owner == self) {
        if (!mutex.recursive) {
            return bWait ? EDEADLK : EBUSY;
        }
        ++mutex.count;
        return 0;
    }
    // Unlock wakes a waiter but does not hand it the mutex. Another thread may take it before the
    // waiter runs, so the waiter looks again.
    while (mutex.owner != nullptr) {
        if (!bWait) {
            return EBUSY;
        }
        Wait(&mutex);
    }
    mutex.owner = self;
    mutex.count = 1;
    return 0;
}

int CoopScheduler::Unlock(Mutex& mutex) {
    if (mutex.owner != &Current()) {
        return EPERM;
    }
    if (--mutex.count == 0) {
        mutex.owner = nullptr;
        Wake(&mutex, 1);
    }
    return 0;
}

bool CoopScheduler::WaitReleasing(const void* key, Mutex& mutex, std::optional<TimePoint> until) {
    const unsigned count = mutex.count;
    // A recursive mutex held three times must be let go of entirely: with the count at 1 a single
    // Unlock frees it, and the 3 is put back after the Lock.
    mutex.count = 1;
    Unlock(mutex);
    const bool bWoken = Wait(key, until);
    // This wait has no deadline, so the call may return later than `until`; the result tells only
    // how the wait on the key ended.
    Lock(mutex, true);
    mutex.count = count;
    return bWoken;
}

void CoopScheduler::Exit(void* result) {
    Thread& self = Current();
    self.result = result;
    self.state = Thread::State::Ended;
    // The number of threads is an upper bound for the waiters, so every joiner is readied.
    Wake(EndKey(self), static_cast<int>(m_threads.size()));
    Reschedule();
    // Nothing switches back to a thread that has ended.
    std::terminate();
}

void* CoopScheduler::Join(Thread& thread) {
    while (thread.state != Thread::State::Ended) {
        Wait(EndKey(thread));
    }
    // Copied first, because Release may destroy the thread.
    void* result = thread.result;
    thread.released = true;
    Release();
    return result;
}

void CoopScheduler::Detach(Thread& thread) {
    // A thread that has ended already goes at once; one still alive goes with a later Release.
    thread.released = true;
    Release();
}

std::vector<void*>& CoopScheduler::Specifics() {
    return Current().specifics;
}

void CoopScheduler::Reschedule() {
    Thread& self = *m_pCurrent;
    for (;;) {
        // One reading of the clock for the whole round: a deadline not yet expired is ahead of
        // it, so the world is never asked to wait a negative time.
        const TimePoint now = m_switcher.Now();
        if (!m_lastTurn) {
            m_lastTurn = now;
        }
        WakeExpired(now);
        if (m_ready.empty()) {
            // With no deadline among the waiters, only an Interrupt can end the turn. Afterwards
            // the round starts over with a new reading of the clock.
            const std::optional<TimePoint> deadline = NextDeadline();
            GiveTurn(deadline ? *deadline - now : kForever);
            continue;
        }
        // If the last turn ended at 100 ms, a round at 110 ms gives the world a turn of zero
        // length before the next ready thread runs.
        if (now - *m_lastTurn >= kSlice) {
            GiveTurn(Clock::duration::zero());
            continue;
        }
        Thread& next = *m_ready.front();
        m_ready.pop_front();
        next.state = Thread::State::Running;
        if (&next == &self) {
            return;
        }
        // Set before the switch, as the thread switched to relies on it at once, in Release and
        // Current.
        m_pCurrent = &next;
        m_switcher.Switch(*self.context, *next.context);
        // Running again; whoever switched here made this the current thread.
        Release();
        return;
    }
}

void CoopScheduler::GiveTurn(Clock::duration timeout) {
    m_bIdle = true;
    m_switcher.Idle(timeout);
    m_bIdle = false;
    m_lastTurn.reset();  // ended now: the next round's reading
}

void CoopScheduler::WakeExpired(TimePoint now) {
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        Thread& waiter = **it;
        // A deadline equal to now has expired. The woken flag stays false, which makes Wait report
        // a timeout.
        if (!waiter.wakeAt || *waiter.wakeAt > now) {
            ++it;
            continue;
        }
        it = m_waiting.erase(it);
        MakeReady(waiter);
    }
}

std::optional<CoopScheduler::TimePoint> CoopScheduler::NextDeadline() const {
    std::optional<TimePoint> next;
    for (const Thread* waiter : m_waiting) {
        if (waiter->wakeAt && (!next || *waiter->wakeAt < *next)) {
            next = waiter->wakeAt;
        }
    }
    return next;
}

// The caller must have taken the thread off the waiting list, or a later wake would queue it
// twice.
void CoopScheduler::MakeReady(Thread& thread) {
    thread.state = Thread::State::Ready;
    thread.waitKey = nullptr;
    thread.wakeAt.reset();
    m_ready.push_back(&thread);
}

// Ended threads that nobody asks after go, but for the running one, whose stack is in use.
void CoopScheduler::Release() {
    std::erase_if(m_threads, [this](const std::unique_ptr<Thread>& thread) {
        return thread.get() != m_pCurrent && thread->released &&
               thread->state == Thread::State::Ended;
    });
}

}  // namespace webbackend
