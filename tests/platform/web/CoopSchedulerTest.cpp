// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The rules of the web build's cooperative threads, run without a browser: each context is a
// system thread that runs only while it holds the baton, so exactly one runs at a time as on the
// page, and the world's time is a clock that moves only when every thread waits.
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/web/CoopScheduler.h"

namespace {

using namespace std::chrono_literals;
using webbackend::CoopScheduler;
using TimePoint = CoopScheduler::TimePoint;

// Control passes by naming the next context in m_pRunning under m_mutex and waking every thread
// that waits on m_turn; a context's thread goes on from TakeTurn only once it is the one named.
// That handover also orders memory between the threads, which is why the world, the counters and
// the clock need no lock of their own as long as only the baton's holder touches them.
class BatonSwitcher : public CoopScheduler::Switcher {
public:
    // Thrown where a context that is going away would run again: it unwinds the thread.
    struct Unwound {};
    // Thrown by Idle when every thread waits and nothing in the world will wake one.
    struct Deadlock {};

    // What the world does while every thread waits, when its time comes (a page event).
    std::deque<std::pair<TimePoint, std::function<void()>>> world;
    int nTurns = 0;      // the world's turns
    int nBareTurns = 0;  // of them, turns given while threads were ready (no wait)
    int nInterrupts = 0;
    int nContexts = 0;  // made and not yet destroyed
    // A default TimePoint is thus an hour in the past, not the present.
    TimePoint now = TimePoint{} + 1h;
    // How far the clock moves on each reading, as a real one does between two readings.
    CoopScheduler::Clock::duration tick{};

    // Wraps the thread that calls it. This baton has no std::thread of its own, so its destructor
    // joins nothing, and it is named as the running one at once because its thread is already
    // running.
    std::unique_ptr<CoopScheduler::Context> Current() override {
        auto baton = std::make_unique<Baton>(*this);
        m_pRunning = baton.get();
        return baton;
    }

    // The system thread starts here but blocks in TakeTurn until a Switch names its baton, so run
    // does not begin within Make. The raw pointer stays valid when the unique_ptr is handed over,
    // since the baton itself does not move.
    std::unique_ptr<CoopScheduler::Context> Make(void (*run)(void*), void* arg) override {
        auto baton = std::make_unique<Baton>(*this);
        Baton* self = baton.get();
        baton->thread = std::thread([this, self, run, arg] {
            try {
                // Inside the try block because a context destroyed before its first turn throws
                // Unwound here; run is then not called at all.
                TakeTurn(*self);
                run(arg);
            } catch (const Unwound&) {
            } catch (const Deadlock&) {
                ADD_FAILURE() << "every thread waits, and nothing will wake one";
            }
        });
        return baton;
    }

    // Returns only when another context switches back to `from`, and leaves by Unwound if `from`
    // is destroyed in the meantime.
    void Switch(CoopScheduler::Context& from, CoopScheduler::Context& to) override {
        {
            // Held in a scope of its own: TakeTurn locks the same mutex, which is not recursive.
            std::lock_guard lock(m_mutex);
            m_pRunning = &static_cast<Baton&>(to);
        }
        // All contexts share one condition variable and only one of them finds its condition true.
        // Waking a single thread could pick the wrong one, and the turn would be lost.
        m_turn.notify_all();
        TakeTurn(static_cast<Baton&>(from));
    }

    // The world's turn: the page's events that are due by its end, in order, until one of them
    // readies a thread (Interrupt), then the clock at the turn's end.
    void Idle(CoopScheduler::Clock::duration timeout) override {
        if (timeout < CoopScheduler::Clock::duration::zero()) {
            // The page sets no timer for a negative delay: only its next event would end the wait.
            timeout = CoopScheduler::kForever;
        }
        ++nTurns;
        if (timeout == CoopScheduler::Clock::duration::zero()) {
            ++nBareTurns;
        }
        // TimePoint::max() marks a turn without an end, and the check after the loop relies on it.
        // A timeout of 30 ms gives a turn that ends at now + 30 ms, and an event due exactly then
        // still belongs to it.
        const TimePoint until =
            timeout == CoopScheduler::kForever ? TimePoint::max() : now + timeout;
        const int nInterruptsBefore = nInterrupts;
        // nInterrupts counts over the whole test, so an interrupt of this turn shows as a change
        // from the number at its start. Later events stay queued for the next turn.
        while (!world.empty() && world.front().first <= until && nInterrupts == nInterruptsBefore) {
            // Taken out of the queue before it runs, so that an event may add others to the world
            // without disturbing the entry in use.
            auto [at, what] = std::move(world.front());
            world.pop_front();
            // An event may have come due while threads were still running, so its time can lie
            // before now; the clock must not go back.
            now = std::max(now, at);
            what();
        }
        // The clock stays at the event's time. A thread readied by an event at 100 ms runs at 100
        // ms, even if the turn could have lasted longer.
        if (nInterrupts != nInterruptsBefore) {
            return;
        }
        // Without an end to the turn every queued event was due, so the world is empty by now and
        // none of its events readied a thread.
        if (until == TimePoint::max()) {
            throw Deadlock{};
        }
        now = std::max(now, until);
    }

    void Interrupt() override { ++nInterrupts; }

    // Moves the clock before it is read: with a tick of 2 ms two readings in a row differ by 2 ms.
    // With the default tick of zero, readings alone move nothing, and tests can compare times
    // exactly.
    TimePoint Now() override {
        now += tick;
        return now;
    }

private:
    struct Baton : CoopScheduler::Context {
        explicit Baton(BatonSwitcher& owner) : switcher(owner) { ++switcher.nContexts; }
        // A thread that still waits in TakeTurn is told to go and unwinds; one that has ended is
        // simply joined. This must run on another thread than the baton's own, since a thread
        // cannot join itself.
        ~Baton() override {
            --switcher.nContexts;
            if (thread.joinable()) {
                {
                    // Set under the mutex, or the waiter could test its condition, miss the
                    // notification and sleep on, and the join below would not return.
                    std::lock_guard lock(switcher.m_mutex);
                    bGoing = true;
                }
                switcher.m_turn.notify_all();
                thread.join();
            }
        }
        BatonSwitcher& switcher;
        std::thread thread;
        bool bGoing = false;
    };

    // The condition is tested before sleeping, so a turn given before the thread got here is not
    // missed. A context that is going away unwinds even if it is also the one named.
    void TakeTurn(Baton& self) {
        std::unique_lock lock(m_mutex);
        m_turn.wait(lock, [&] { return m_pRunning == &self || self.bGoing; });
        if (self.bGoing) {
            throw Unwound{};
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_turn;
    Baton* m_pRunning = nullptr;
};

// One scenario: threads that write what they do into a trace.
struct World {
    // First, so that they outlive the threads that run them.
    std::vector<std::unique_ptr<std::function<void()>>> bodies;
    // Declared before the scheduler and so destroyed after it: the scheduler refers to it, and
    // each baton's destructor uses its mutex and counter.
    BatonSwitcher switcher;
    CoopScheduler scheduler{switcher};
    std::vector<std::string> trace;

    // The scheduler takes a plain function and a pointer, so a lambda with captures is kept in
    // `bodies` and passed by address. Each sits in its own allocation, which keeps that address
    // valid when the vector grows.
    CoopScheduler::Thread& Spawn(std::function<void()> body) {
        bodies.push_back(std::make_unique<std::function<void()>>(std::move(body)));
        return scheduler.Spawn(
            [](void* body) noexcept -> void* {
                (*static_cast<std::function<void()>*>(body))();
                return nullptr;
            },
            bodies.back().get());
    }

    void Note(std::string what) { trace.push_back(std::move(what)); }

    std::string Trace() const {
        std::string joined;
        for (const std::string& step : trace) {
            joined += (joined.empty() ? "" : " ") + step;
        }
        return joined;
    }
};

// The trace must match exactly, steps joined by single spaces; a step may itself hold spaces, as
// "page event" does.
struct Rule {
    const char* name;
    // Runs on the first thread, which may spawn others, and joins what it must.
    std::function<void(World&)> play;
    const char* trace;
};

const int kKey = 0;
// Only the address counts: waiters and wakers that pass the same one meet. The int's value plays
// no part.
const void* const key = &kKey;

// The thread bodies refer to locals of `play`, so every row joins the threads it spawns before it
// returns.
const Rule kRules[] = {
    {"a new thread runs only once the running one waits, and threads run in the order they "
     "became ready",
     [](World& w) {
         auto& a = w.Spawn([&] { w.Note("a"); });
         auto& b = w.Spawn([&] { w.Note("b"); });
         w.Note("main");
         w.scheduler.Join(a);
         w.scheduler.Join(b);
         w.Note("joined");
     },
     "main a b joined"},
    {"a yield lets every ready thread run first, then the yielder",
     [](World& w) {
         auto& a = w.Spawn([&] {
             w.Note("a1");
             w.scheduler.Yield();
             w.Note("a2");
         });
         w.scheduler.Yield();
         w.Note("main");
         w.scheduler.Join(a);
     },
     "a1 main a2"},
    {"sleepers wake in the order of their deadlines, and the clock moves only while all wait",
     [](World& w) {
         // One start for both threads, so the offsets in the trace are exact. The later sleeper is
         // spawned first, which tells the order of deadlines from the order of spawning.
         const TimePoint start = w.switcher.Now();
         auto& late = w.Spawn([&] {
             // A null key with a deadline serves as a plain sleep.
             w.scheduler.Wait(nullptr, start + 30ms);
             w.Note("late@" + std::to_string((w.switcher.Now() - start) / 1ms));
         });
         auto& early = w.Spawn([&] {
             w.scheduler.Wait(nullptr, start + 10ms);
             w.Note("early@" + std::to_string((w.switcher.Now() - start) / 1ms));
         });
         w.scheduler.Join(late);
         w.scheduler.Join(early);
     },
     "early@10 late@30"},
    {"a wait on a lock held by a sleeping thread lasts until the sleeper lets it go",
     [](World& w) {
         CoopScheduler::Mutex mutex{};
         auto& holder = w.Spawn([&] {
             w.scheduler.Lock(mutex, true);
             w.Note("held");
             // The lock is kept through the sleep. The taker runs meanwhile, is told EBUSY by the
             // attempt that may not wait, then blocks in the one that may.
             w.scheduler.Wait(nullptr, w.switcher.Now() + 50ms);
             w.Note("released");
             w.scheduler.Unlock(mutex);
         });
         auto& taker = w.Spawn([&] {
             w.Note(w.scheduler.Lock(mutex, false) == EBUSY ? "busy" : "not busy");
             w.scheduler.Lock(mutex, true);
             w.Note("taken");
             w.scheduler.Unlock(mutex);
         });
         w.scheduler.Join(holder);
         w.scheduler.Join(taker);
     },
     "held busy released taken"},
    {"a thread's end wakes the one that joins it, with its result",
     [](World& w) {
         // Static, so that the worker can name it without a capture; a lambda with captures would
         // not convert to the plain function that Spawn takes.
         static int result = 7;
         // Goes to the scheduler directly because World::Spawn gives every thread a null result.
         auto& worker = w.scheduler.Spawn(
             [](void* world) noexcept -> void* {
                 auto& self = *static_cast<World*>(world);
                 self.scheduler.Wait(nullptr, self.switcher.Now() + 5ms);
                 self.Note("ends");
                 return &result;
             },
             &w);
         w.Note("joins");
         void* joined = w.scheduler.Join(worker);
         w.Note(joined == &result ? "got 7" : "lost the result");
     },
     "joins ends got 7"},
    {"a message posted by a running thread readies the waiter, which runs once the poster waits",
     [](World& w) {
         auto& waiter = w.Spawn([&] { w.Note(w.scheduler.Wait(key) ? "woken" : "timed out"); });
         // Lets the waiter reach its Wait first; otherwise the Wake would find nobody on the key.
         w.scheduler.Yield();
         w.Note(w.scheduler.Wake(key, 1) == 1 ? "posted" : "nobody waited");
         w.Note("poster goes on");
         w.scheduler.Join(waiter);
     },
     "posted poster goes on woken"},
    {"a message from the world while every thread waits ends the wait for the world",
     [](World& w) {
         // No other thread exists, so the wait below leaves the world as the only source of a
         // wake. The Wake made inside the event has to reach Interrupt, or Idle would go on to its
         // Deadlock.
         w.switcher.world.emplace_back(w.switcher.Now() + 100ms, [&] {
             w.Note("page event");
             w.scheduler.Wake(key, 1);
         });
         w.Note(w.scheduler.Wait(key) ? "woken" : "timed out");
         w.Note(w.switcher.nInterrupts == 1 ? "interrupted" : "not interrupted");
     },
     "page event woken interrupted"},
    {"a sleep wakes by itself even when the clock moves between two readings",
     [](World& w) {
         // Due between the scheduler's reading of the clock and the world's.
         w.switcher.tick = 2ms;
         // Each reading moves the clock by 2 ms, so a deadline 3 ms after a reading falls between
         // two later ones. A remaining time worked out past the deadline would be negative, which
         // Idle treats as no timer at all.
         w.scheduler.Wait(nullptr, w.switcher.Now() + 3ms);
         w.Note("awake");
     },
     "awake"},
    {"threads that stay ready still give the world its turn once they have run a slice",
     [](World& w) {
         const TimePoint start = w.switcher.Now();
         bool bClicked = false;
         // Due at once, but events run only within Idle, and neither thread below ever sleeps. The
         // click therefore depends on the scheduler giving up a turn after a slice.
         w.switcher.world.emplace_back(start, [&] {
             bClicked = true;
             // The extra millisecond is one step of work, which may run past the end of the slice.
             w.Note(w.switcher.Now() - start <= CoopScheduler::kSlice + 1ms ? "click within a slice"
                                                                            : "click late");
         });
         // Each works a millisecond and yields, until the page's click or for a second.
         const auto busy = [&] {
             // The bound ends the test with a wrong trace, instead of an endless loop, if the
             // click does not come.
             for (int i = 0; i < 1000 && !bClicked; ++i) {
                 w.switcher.now += 1ms;
                 w.scheduler.Yield();
             }
         };
         auto& other = w.Spawn(busy);
         busy();
         w.scheduler.Join(other);
         // Exactly one turn: the one that brought the click. Both threads stop working after it
         // and finish without having to wait for the world.
         w.Note(std::to_string(w.switcher.nTurns) + " turn");
     },
     "click within a slice 1 turn"},
    {"threads that wait within every slice give the world its turns while they wait, and no more",
     [](World& w) {
         // A game's rhythm: a step of 2 ms and a sleep of 10, beside a frame of 3 ms every 20.
         const auto work = [&](std::chrono::milliseconds length, std::chrono::milliseconds every) {
             for (int i = 0; i < 50; ++i) {
                 w.switcher.now += length;
                 w.scheduler.Wait(nullptr, w.switcher.Now() + every);
             }
         };
         auto& frames = w.Spawn([&] { work(3ms, 20ms); });
         // Runs on the first thread beside `frames`. Both sleep after each step, so the world gets
         // its turns from those waits, and no turn with a zero timeout should be needed.
         work(2ms, 10ms);
         w.scheduler.Join(frames);
         w.Note(std::to_string(w.switcher.nBareTurns) + " turns while ready");
     },
     "0 turns while ready"},
    {"a timed wait that nobody wakes ends at its deadline, not woken",
     [](World& w) {
         const TimePoint deadline = w.switcher.Now() + 20ms;
         w.Note(w.scheduler.Wait(key, deadline) ? "woken" : "timed out");
         // Exact equality holds because the tick is zero and Idle sets the clock to the very end
         // of its turn.
         w.Note(w.switcher.Now() == deadline ? "at the deadline" : "at another time");
     },
     "timed out at the deadline"},
    {"a wake reaches the waiters on its key only, the first to wait first",
     [](World& w) {
         const int other = 0;
         auto& first = w.Spawn([&] { w.Note(w.scheduler.Wait(key) ? "first" : "first?"); });
         auto& elsewhere = w.Spawn([&] { w.Note(w.scheduler.Wait(&other) ? "other" : "?"); });
         auto& second = w.Spawn([&] { w.Note(w.scheduler.Wait(key) ? "second" : "second?"); });
         // Lets all three threads reach their waits, in the order they were spawned.
         w.scheduler.Yield();
         w.scheduler.Wake(key, 1);
         // The first waiter runs before the next Wake. If the earlier one had readied both waiters
         // on the key, "second" would still come next, but the trace also needs "other" to follow
         // it.
         w.scheduler.Yield();
         w.scheduler.Wake(key, 1);
         w.scheduler.Wake(&other, 1);
         w.scheduler.Join(first);
         w.scheduler.Join(second);
         w.scheduler.Join(elsewhere);
     },
     "first second other"},
    {"a condition wait lets the lock go while it waits and holds it again, as often as before",
     [](World& w) {
         // The leading true lets the owner lock again; a plain Mutex{} answers EDEADLK instead, as
         // a test further down shows.
         CoopScheduler::Mutex mutex{true, nullptr, 0};
         auto& other = w.Spawn([&] {
             // Runs only once the first thread waits. Success without waiting shows that both of
             // its holds were let go, not just one.
             w.Note(w.scheduler.Lock(mutex, false) == 0 ? "other took it" : "still held");
             w.scheduler.Unlock(mutex);
             w.scheduler.Wake(key, 1);
         });
         w.scheduler.Lock(mutex, true);
         w.scheduler.Lock(mutex, true);
         w.Note(w.scheduler.WaitReleasing(key, mutex, std::nullopt) ? "woken" : "timed out");
         // Counts the holds down: the first Unlock leaves one, the second succeeds only if there
         // were two, and the third gets EPERM because nothing is held any more.
         w.scheduler.Unlock(mutex);
         w.Note(w.scheduler.Unlock(mutex) == 0 ? "held twice" : "held once");
         w.Note(w.scheduler.Unlock(mutex) == EPERM ? "free" : "still held");
         w.scheduler.Join(other);
     },
     "other took it woken held twice free"},
};

// GoogleTest finds this by argument-dependent lookup and prints the rule's name for a failing
// parameter, where it would otherwise dump the object's bytes.
void PrintTo(const Rule& rule, std::ostream* out) {
    *out << rule.name;
}

class CoopSchedulerRules : public testing::TestWithParam<Rule> {};

TEST_P(CoopSchedulerRules, Hold) {
    World world;
    world.scheduler.Current();
    // Idle throws on whichever thread called it, which may be this one. The trace is still
    // compared afterwards, so a deadlock also shows how far the rule got.
    try {
        GetParam().play(world);
    } catch (const BatonSwitcher::Deadlock&) {
        ADD_FAILURE() << "every thread waits, and nothing will wake one";
    }
    EXPECT_EQ(world.Trace(), GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(Table, CoopSchedulerRules, testing::ValuesIn(kRules),
                         [](const testing::TestParamInfo<Rule>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the sentence in `name` cannot serve; the first row
                             // becomes Rule0.
                             return "Rule" + std::to_string(info.index);
                         });

TEST(CoopScheduler, APlainMutexRefusesItsOwnerAndIsLetGoOnlyByIt) {
    World world;
    CoopScheduler::Mutex mutex{};
    EXPECT_EQ(world.scheduler.Lock(mutex, true), 0);
    EXPECT_EQ(world.scheduler.Lock(mutex, true), EDEADLK);
    EXPECT_EQ(world.scheduler.Lock(mutex, false), EBUSY);
    // The refusal must also leave the lock as it was: the owner's Unlock at the end still returns
    // 0.
    auto& stranger = world.Spawn(
        [&] { world.Note(world.scheduler.Unlock(mutex) == EPERM ? "refused" : "let go"); });
    world.scheduler.Join(stranger);
    EXPECT_EQ(world.Trace(), "refused");
    EXPECT_EQ(world.scheduler.Unlock(mutex), 0);
}

TEST(CoopScheduler, AThreadThatEndsWhileNoOtherCanRunWaitsForTheWorldFirst) {
    World world;
    world.switcher.world.emplace_back(world.switcher.Now() + 40ms, [&] {
        world.Note("page event");
        world.scheduler.Wake(key, 1);
    });
    // Runs when the first thread waits on the key, and ends with no thread ready. The event 40 ms
    // on must still be reached from there to wake the first thread.
    world.Spawn([&] { world.Note("ends"); });
    world.Note(world.scheduler.Wait(key) ? "woken" : "timed out");
    EXPECT_EQ(world.Trace(), "ends page event woken");
}

// A game starts a thread each time: what ended must not pile up.
TEST(CoopScheduler, AThreadsStackGoesOnceItHasEndedAndIsJoinedOrDetached) {
    World world;
    world.scheduler.Current();
    auto& joined = world.Spawn([] {});
    auto& detached =
        world.Spawn([&] { world.scheduler.Wait(nullptr, world.switcher.Now() + 5ms); });
    // The test's own thread and the two spawned ones, whose contexts exist before they have run.
    EXPECT_EQ(world.switcher.nContexts, 3);
    // Detached before its first turn, so its end has to free its context without a Join.
    world.scheduler.Detach(detached);
    world.scheduler.Join(joined);
    EXPECT_EQ(world.switcher.nContexts, 2) << "the joined thread's stack is still there";
    // Longer than the detached thread's 5 ms sleep, so that thread ends during this wait.
    world.scheduler.Wait(nullptr, world.switcher.Now() + 10ms);
    EXPECT_EQ(world.switcher.nContexts, 1) << "the detached thread's stack is still there";
}

}  // namespace
