// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The threads interface that the C++ library calls (pthreads, nanosleep, sched_yield), as
// cooperative threads on the page's one thread: std::thread, std::mutex,
// std::condition_variable and std::this_thread work as they are, and every wait gives way to the
// other threads or, when none can run, to the browser. The linker sends the library's calls here
// (--wrap, platform/web/CMakeLists.txt); each thread runs on an Emscripten fiber, and the browser's
// event loop drives the scheduler while every thread waits (library_coop.js).
#include <emscripten/fiber.h>

#include <pthread.h>
#include <sched.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <vector>

#include "platform/web/CoopScheduler.h"

extern "C" {
// library_coop.js: gives the browser's event loop its turn (Asyncify) for `ms` at most (0: a turn
// and no more; infinity: until interrupted), or until interrupted; interrupting ends it soon.
void varnel_coop_idle(double ms);
void varnel_coop_interrupt();
void varnel_coop_fiber_started();
}

namespace {

using webbackend::CoopScheduler;

// Room for the stacks of the deepest waits: the GUI thread's modal loops and the worker's box.
constexpr std::size_t kCStackSize = 256 * 1024;
// Room for a waiting thread's frames as Asyncify unwinds them, the same budget as the runtime's for
// a sleep in the browser (one number, platform/web/CMakeLists.txt).
constexpr std::size_t kUnwoundStackSize = VARNEL_UNWOUND_STACK_SIZE;

struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};
using Block = std::unique_ptr<void, FreeBlock>;

Block Allocate(std::size_t size) {
    Block block(std::aligned_alloc(16, size));
    if (block == nullptr) {
        std::abort();
    }
    return block;
}

struct Fiber : CoopScheduler::Context {
    // The thread's first run, on its own stack.
    static void Start(void* fiber) {
        varnel_coop_fiber_started();
        const auto& self = *static_cast<Fiber*>(fiber);
        self.run(self.arg);
    }

    emscripten_fiber_t handle{};
    Block unwound = Allocate(kUnwoundStackSize);  // the stack's frames while it does not run
    Block stack;  // none for the first thread, which runs on the program's own stack
    void (*run)(void*) = nullptr;
    void* arg = nullptr;
};

class FiberSwitcher : public CoopScheduler::Switcher {
public:
    std::unique_ptr<CoopScheduler::Context> Current() override {
        auto fiber = std::make_unique<Fiber>();
        emscripten_fiber_init_from_current_context(&fiber->handle, fiber->unwound.get(),
                                                   kUnwoundStackSize);
        return fiber;
    }

    std::unique_ptr<CoopScheduler::Context> Make(void (*run)(void*), void* arg) override {
        auto fiber = std::make_unique<Fiber>();
        fiber->stack = Allocate(kCStackSize);
        fiber->run = run;
        fiber->arg = arg;
        emscripten_fiber_init(&fiber->handle, Fiber::Start, fiber.get(), fiber->stack.get(),
                              kCStackSize, fiber->unwound.get(), kUnwoundStackSize);
        return fiber;
    }

    void Switch(CoopScheduler::Context& from, CoopScheduler::Context& to) override {
        emscripten_fiber_swap(&static_cast<Fiber&>(from).handle, &static_cast<Fiber&>(to).handle);
    }

    void Idle(CoopScheduler::Clock::duration timeout) override {
        varnel_coop_idle(timeout == CoopScheduler::kForever
                             ? std::numeric_limits<double>::infinity()
                             : std::chrono::duration<double, std::milli>(timeout).count());
    }

    void Interrupt() override { varnel_coop_interrupt(); }

    CoopScheduler::TimePoint Now() override { return CoopScheduler::Clock::now(); }
};

// Never destroyed: the static objects that go at the program's end still lock and unlock.
CoopScheduler& Scheduler() {
    static auto* scheduler = new CoopScheduler(*new FiberSwitcher);
    return *scheduler;
}

CoopScheduler::Thread& ThreadOf(pthread_t thread) {
    return *reinterpret_cast<CoopScheduler::Thread*>(thread);
}

using Mutex = CoopScheduler::Mutex;
static_assert(sizeof(Mutex) <= sizeof(pthread_mutex_t));

// The state lives in the pthread_mutex_t itself, which all zero is an unlocked plain mutex.
Mutex& StateOf(pthread_mutex_t* mutex) {
    return *reinterpret_cast<Mutex*>(mutex);
}

// The C library's thread-specific keys: a destructor for each key in use.
struct Keys {
    std::vector<void (*)(void*)> destructors;
    std::vector<bool> inUse;
};

Keys& TheKeys() {
    static auto* keys = new Keys;
    return *keys;
}

// Runs the destructors of the running thread's values, as a thread's end does, until none is left.
void DestroySpecifics() {
    std::vector<void*>& values = Scheduler().Specifics();
    for (int round = 0; round < PTHREAD_DESTRUCTOR_ITERATIONS; ++round) {
        bool bAny = false;
        for (std::size_t key = 0; key < values.size(); ++key) {
            void* value = values[key];
            void (*destroy)(void*) = TheKeys().destructors[key];
            if (value != nullptr && destroy != nullptr && TheKeys().inUse[key]) {
                values[key] = nullptr;
                destroy(value);
                bAny = true;
            }
        }
        if (!bAny) {
            return;
        }
    }
}

struct Start {
    void* (*entry)(void*);
    void* arg;
};

void* RunThread(void* start) noexcept {
    const std::unique_ptr<Start> what(static_cast<Start*>(start));
    void* result = what->entry(what->arg);
    DestroySpecifics();
    return result;
}

// A timed wait's end, which the C library gives as a time of the realtime clock, on the
// scheduler's clock; a day at the most, as a wait far beyond is looked at again by its caller.
std::optional<CoopScheduler::TimePoint> Deadline(const timespec* abstime) {
    if (abstime == nullptr) {
        return std::nullopt;
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    constexpr std::chrono::seconds kLongest = std::chrono::hours(24);
    const std::chrono::seconds seconds{
        std::min<std::int64_t>(abstime->tv_sec - now.tv_sec, kLongest.count())};
    const auto left = seconds + std::chrono::nanoseconds(abstime->tv_nsec - now.tv_nsec);
    return CoopScheduler::Clock::now() +
           std::chrono::duration_cast<CoopScheduler::Clock::duration>(left);
}

int CondWait(pthread_cond_t* cond, pthread_mutex_t* mutex, const timespec* abstime) {
    Mutex& state = StateOf(mutex);
    if (state.owner != &Scheduler().Current()) {
        return EPERM;
    }
    return Scheduler().WaitReleasing(cond, state, Deadline(abstime)) ? 0 : ETIMEDOUT;
}

}  // namespace

extern "C" {

int __wrap_pthread_create(pthread_t* thread, const pthread_attr_t*, void* (*entry)(void*),
                          void* arg) {
    auto* start = new Start{entry, arg};
    *thread = reinterpret_cast<pthread_t>(&Scheduler().Spawn(RunThread, start));
    return 0;
}

int __wrap_pthread_join(pthread_t thread, void** result) {
    void* value = Scheduler().Join(ThreadOf(thread));
    if (result != nullptr) {
        *result = value;
    }
    return 0;
}

int __wrap_pthread_detach(pthread_t thread) {
    Scheduler().Detach(ThreadOf(thread));
    return 0;
}

pthread_t __wrap_pthread_self() {
    return reinterpret_cast<pthread_t>(&Scheduler().Current());
}

int __wrap_pthread_equal(pthread_t a, pthread_t b) {
    return a == b;
}

int __wrap_pthread_mutexattr_init(pthread_mutexattr_t* attr) {
    attr->__attr = PTHREAD_MUTEX_NORMAL;
    return 0;
}

int __wrap_pthread_mutexattr_settype(pthread_mutexattr_t* attr, int type) {
    attr->__attr = static_cast<unsigned>(type);
    return 0;
}

int __wrap_pthread_mutexattr_destroy(pthread_mutexattr_t*) {
    return 0;
}

int __wrap_pthread_mutex_init(pthread_mutex_t* mutex, const pthread_mutexattr_t* attr) {
    *mutex = pthread_mutex_t{};
    StateOf(mutex).recursive = attr != nullptr && attr->__attr == PTHREAD_MUTEX_RECURSIVE;
    return 0;
}

int __wrap_pthread_mutex_destroy(pthread_mutex_t*) {
    return 0;
}

int __wrap_pthread_mutex_lock(pthread_mutex_t* mutex) {
    return Scheduler().Lock(StateOf(mutex), true);
}

int __wrap_pthread_mutex_trylock(pthread_mutex_t* mutex) {
    return Scheduler().Lock(StateOf(mutex), false);
}

int __wrap_pthread_mutex_unlock(pthread_mutex_t* mutex) {
    return Scheduler().Unlock(StateOf(mutex));
}

int __wrap_pthread_cond_init(pthread_cond_t* cond, const pthread_condattr_t*) {
    *cond = pthread_cond_t{};
    return 0;
}

int __wrap_pthread_cond_destroy(pthread_cond_t*) {
    return 0;
}

int __wrap_pthread_cond_wait(pthread_cond_t* cond, pthread_mutex_t* mutex) {
    return CondWait(cond, mutex, nullptr);
}

int __wrap_pthread_cond_timedwait(pthread_cond_t* cond, pthread_mutex_t* mutex,
                                  const timespec* abstime) {
    return CondWait(cond, mutex, abstime);
}

int __wrap_pthread_cond_signal(pthread_cond_t* cond) {
    Scheduler().Wake(cond, 1);
    return 0;
}

int __wrap_pthread_cond_broadcast(pthread_cond_t* cond) {
    Scheduler().Wake(cond, INT32_MAX);
    return 0;
}

int __wrap_pthread_key_create(pthread_key_t* key, void (*destructor)(void*)) {
    Keys& keys = TheKeys();
    std::size_t free = 0;
    while (free < keys.inUse.size() && keys.inUse[free]) {
        ++free;
    }
    if (free == keys.inUse.size()) {
        if (free == PTHREAD_KEYS_MAX) {
            return EAGAIN;
        }
        keys.inUse.push_back(false);
        keys.destructors.push_back(nullptr);
    }
    keys.inUse[free] = true;
    keys.destructors[free] = destructor;
    *key = static_cast<pthread_key_t>(free);
    return 0;
}

int __wrap_pthread_key_delete(pthread_key_t key) {
    Keys& keys = TheKeys();
    if (key >= keys.inUse.size() || !keys.inUse[key]) {
        return EINVAL;
    }
    keys.inUse[key] = false;
    keys.destructors[key] = nullptr;
    return 0;
}

void* __wrap_pthread_getspecific(pthread_key_t key) {
    std::vector<void*>& values = Scheduler().Specifics();
    return key < values.size() ? values[key] : nullptr;
}

int __wrap_pthread_setspecific(pthread_key_t key, const void* value) {
    if (key >= TheKeys().inUse.size() || !TheKeys().inUse[key]) {
        return EINVAL;
    }
    std::vector<void*>& values = Scheduler().Specifics();
    if (key >= values.size()) {
        values.resize(key + 1, nullptr);
    }
    values[key] = const_cast<void*>(value);
    return 0;
}

int __wrap_nanosleep(const timespec* duration, timespec* remaining) {
    if (duration->tv_sec < 0 || duration->tv_nsec < 0 || duration->tv_nsec >= 1000000000) {
        errno = EINVAL;
        return -1;
    }
    const auto length =
        std::chrono::seconds(duration->tv_sec) + std::chrono::nanoseconds(duration->tv_nsec);
    Scheduler().Wait(nullptr,
                     CoopScheduler::Clock::now() +
                         std::chrono::duration_cast<CoopScheduler::Clock::duration>(length));
    if (remaining != nullptr) {
        *remaining = timespec{};
    }
    return 0;
}

int __wrap_sched_yield() {
    Scheduler().Yield();
    return 0;
}
}
