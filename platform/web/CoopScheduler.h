// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Cooperative threads: the program's threads where the system gives it only one (a web page
// without shared memory). One thread runs at a time, and it gives way only where it waits: for a
// key to be woken (the layer's locks, condition variables and thread ends are built on this), for
// a time, or to let the others run. The rest is the Switcher's: the contexts the threads run on
// and the world's turn (Emscripten's fibers and the browser's event loop in the page; system
// threads passing a baton in the tests). Single-threaded by design: every call comes from the
// thread that runs, or from the world during its turn (Idle).
//
// Two rules keep the world alive, whatever the threads do. Every sleep wakes by itself: the clock
// is read once a round, so the world is never asked to wait a negative time, which would be a
// wait for its next event. And the world has its turn at least once a slice while threads stay
// ready, so that the page renders and takes input; under a load the threads cannot carry they
// slow down, and the page never freezes.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace webbackend {

class CoopScheduler {
public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;
    // A thread's function. An exception that would leave it ends the program (std::terminate, and
    // so the program's own report), as it does where threads are the system's, instead of
    // unwinding into the world that runs the threads.
    using Entry = void* (*)(void*) noexcept;

    // The longest that threads run on, while some are ready, before the world has its turn: well
    // within the layer's frame interval (20 ms), so that each frame is shown.
    static constexpr Clock::duration kSlice = std::chrono::milliseconds(10);
    // A wait of the world that only an Interrupt ends.
    static constexpr Clock::duration kForever = Clock::duration::max();

    // What a thread runs on: its own stack, for as long as the thread lives.
    class Context {
    public:
        virtual ~Context() = default;
    };

    class Switcher {
    public:
        virtual ~Switcher() = default;
        // The context of the caller, which becomes the first thread.
        virtual std::unique_ptr<Context> Current() = 0;
        // A context that, first switched to, calls run(arg); run never returns.
        virtual std::unique_ptr<Context> Make(void (*run)(void*), void* arg) = 0;
        // Leaves `from` where it is and goes on in `to`; returns when something switches back.
        virtual void Switch(Context& from, Context& to) = 0;
        // The world's turn: returns once it has had it and `timeout` has passed (never negative;
        // zero is a turn and no more, kForever a wait for Interrupt alone), or soon after an
        // Interrupt.
        virtual void Idle(Clock::duration timeout) = 0;
        // Called by the world during Idle when it has made a thread ready: Idle returns soon.
        virtual void Interrupt() = 0;
        virtual TimePoint Now() = 0;
    };

    class Thread;

    // A mutex, as the C library's mutex objects keep it: all zero is an unlocked plain mutex.
    struct Mutex {
        bool recursive;
        const Thread* owner;
        unsigned count;
    };

    explicit CoopScheduler(Switcher& switcher);
    ~CoopScheduler();
    CoopScheduler(const CoopScheduler&) = delete;
    CoopScheduler& operator=(const CoopScheduler&) = delete;

    // The running thread; the caller's first call makes it the first thread.
    Thread& Current();

    // A new thread, ready to run entry(arg) after the threads that are ready already.
    Thread& Spawn(Entry entry, void* arg);

    // Waits until Wake(key) or, when `until` is given, that time; true when woken. A thread that
    // waits on no key only sleeps.
    bool Wait(const void* key, std::optional<TimePoint> until = std::nullopt);
    // Readies up to `count` threads that wait on `key`, in the order they began waiting; the
    // caller runs on. Returns how many it readied. May be called by the world during Idle.
    int Wake(const void* key, int count);
    // Lets every thread that is ready run first.
    void Yield();

    // Takes the mutex, waiting while another thread holds it (bWait) or failing: 0, or EBUSY
    // without waiting, EDEADLK when the caller holds a plain mutex already.
    int Lock(Mutex& mutex, bool bWait);
    // 0, or EPERM when the caller does not hold it.
    int Unlock(Mutex& mutex);
    // A condition variable's wait: lets go of the mutex the caller holds, waits on `key` as Wait
    // does, and takes the mutex back as it was held. Nothing runs in between to miss a Wake.
    bool WaitReleasing(const void* key, Mutex& mutex, std::optional<TimePoint> until);

    // The running thread's end: its result goes to the one that joins it. Never returns.
    [[noreturn]] void Exit(void* result);
    // Waits for the thread's end and releases it; its result. Not the running thread.
    void* Join(Thread& thread);
    // The thread is released once it ends, with nobody to join it.
    void Detach(Thread& thread);

    // Slots of the running thread that the thread-specific values of the C library live in.
    std::vector<void*>& Specifics();

private:
    // The key that a thread's end wakes.
    static const void* EndKey(const Thread& thread) { return &thread; }
    static void Run(void* thread);
    // The running thread has stopped running (waits, yields or has ended): runs the next ready
    // thread, once the world has had its turn if threads have run a slice since its last one;
    // gives the world its turn until the nearest deadline while none is ready; returns once the
    // running thread is running again.
    void Reschedule();
    // The world's turn, for `timeout` at most.
    void GiveTurn(Clock::duration timeout);
    void WakeExpired(TimePoint now);
    std::optional<TimePoint> NextDeadline() const;
    void MakeReady(Thread& thread);
    void Release();

    Switcher& m_switcher;
    std::vector<std::unique_ptr<Thread>> m_threads;
    std::deque<Thread*> m_ready;
    // The waiting threads, in the order they began waiting.
    std::vector<Thread*> m_waiting;
    Thread* m_pCurrent = nullptr;
    bool m_bIdle = false;
    // When the world's last turn ended; unknown during a turn and before the first thread.
    std::optional<TimePoint> m_lastTurn;
};

}  // namespace webbackend
