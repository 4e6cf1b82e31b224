// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "platform/web/EventLoop.h"
#include "platform/web/WindowTimers.h"

namespace {

using namespace std::chrono_literals;
using webbackend::EventLoop;
using webbackend::PageEvent;
using webbackend::WindowTimers;
using Clock = std::chrono::steady_clock;

// Two distinct values that the tests only compare; no window stands behind them.
const HWND kDialog = reinterpret_cast<HWND>(0x1004);
const HWND kAbout = reinterpret_cast<HWND>(0x1008);

PageEvent Message(HWND hWnd, UINT message, WPARAM wParam = 0) {
    return PageEvent{PageEvent::Kind::Message, hWnd, message, wParam, 0};
}

// Records what the loop hands it; `onEvent` may act on an event, as the layer does.
class Recorder : public EventLoop::Handler {
public:
    std::function<void(const PageEvent&)> onEvent;
    // Without a lock: the tests read it on the thread that runs the loop, in RunUntil's condition
    // or after it returns.
    std::vector<PageEvent> events;
    std::atomic<int> wakes{0};

    // Recorded before `onEvent` runs, so that a loop nested in the callback already sees this
    // event in the list.
    void Event(const PageEvent& event) override {
        events.push_back(event);
        if (onEvent) {
            onEvent(event);
        }
    }
    void Woken() override { ++wakes; }

    // Each comparison adds 0 or 1, so only events that match in all three fields count.
    int Count(HWND hWnd, UINT message, WPARAM wParam) const {
        int count = 0;
        for (const PageEvent& event : events) {
            count += event.hWnd == hWnd && event.message == message && event.wParam == wParam;
        }
        return count;
    }
};

TEST(EventLoop, WhatThePageSendsFromItsOwnThreadIsHandledInOrderOnTheLoopsThread) {
    Recorder recorder;
    EventLoop loop(recorder);
    std::thread page([&loop] {
        // Keys start at 1, so event i must carry i + 1; a lost, doubled or swapped event breaks
        // the match. The pushes run while the loop is already taking events.
        for (WPARAM key = 1; key <= 200; ++key) {
            loop.Events().Push(Message(kDialog, WM_KEYDOWN, key));
        }
    });
    loop.RunUntil([&recorder] { return recorder.events.size() == 200; });
    page.join();
    for (std::size_t i = 0; i < recorder.events.size(); ++i) {
        EXPECT_EQ(recorder.events[i].wParam, i + 1);
    }
}

TEST(EventLoop, AWakeFromAnyThreadReachesALoopThatWaitsForNothingElse) {
    Recorder recorder;
    EventLoop loop(recorder);
    std::vector<std::thread> wakers;
    for (int i = 0; i < 4; ++i) {
        wakers.emplace_back([&loop] { loop.Events().Wake(); });
    }
    // Asks for at least one wake, not four, so wakes that fall together may be handed on as one.
    loop.RunUntil([&recorder] { return recorder.wakes > 0; });
    for (std::thread& waker : wakers) {
        waker.join();
    }
    EXPECT_TRUE(recorder.events.empty());
}

TEST(EventLoop, TheLayersFrameWakesTheLoopOnceWithNothingElseToComeAndALaterCallMovesIt) {
    Recorder recorder;
    EventLoop loop(recorder);
    // The second call replaces this one. If the hour stood, the first RunUntil would not end after
    // 5 ms.
    loop.WakeAfter(1h);
    loop.WakeAfter(5ms);
    loop.RunUntil([&recorder] { return recorder.wakes == 1; });
    // The hour is gone with the call that moved it: nothing more is due.
    loop.Events().Push(Message(kDialog, WM_KEYDOWN, VK_ESCAPE));
    // A further pass of the loop, ended by a key press, gives a leftover wake the chance to show.
    loop.RunUntil([&recorder] { return !recorder.events.empty(); });
    EXPECT_EQ(recorder.wakes, 1);
}

TEST(EventLoop, TimersSendWmTimerUntilKilledAndAWindowsTimersGoWithIt) {
    Recorder recorder;
    EventLoop loop(recorder);
    const Clock::time_point now = Clock::now();
    loop.Timers().Set(kDialog, 0, 10, now);
    loop.Timers().Set(kDialog, 1, 10, now);
    loop.Timers().Set(kAbout, 0, 10, now);
    loop.Timers().Kill(kDialog, 1);
    loop.Timers().Forget(kAbout);
    // Three periods of 10 ms. The killed and the forgotten timer have the same period and start,
    // so they would have fired by then as well.
    loop.RunUntil([&recorder] { return recorder.Count(kDialog, WM_TIMER, 0) == 3; });
    EXPECT_EQ(recorder.Count(kDialog, WM_TIMER, 1), 0);
    EXPECT_EQ(recorder.Count(kAbout, WM_TIMER, 0), 0);
    // The total leaves no room for an event that the two counts above do not look for.
    EXPECT_EQ(recorder.events.size(), 3u);
}

// A modal dialog's loop, run from an event of the outer loop, handles what came after that event
// before anything newer, and the outer loop never handles an event twice.
TEST(EventLoop, ANestedLoopGoesOnWithTheEventsThatCameBeforeIt) {
    Recorder recorder;
    EventLoop loop(recorder);
    bool nested = false;
    recorder.onEvent = [&](const PageEvent& event) {
        // The flag lets only the first such message open a nested loop.
        if (event.message == WM_SYSCOMMAND && !nested) {
            nested = true;
            loop.Events().Push(Message(kAbout, WM_KEYDOWN, VK_RETURN));
            // The message for kAbout was pushed last, so the nested loop must first handle the two
            // mouse messages already queued. It ends as soon as kAbout's is the latest recorded.
            loop.RunUntil([&recorder] { return recorder.events.back().hWnd == kAbout; });
        }
    };
    loop.Events().Push(Message(kDialog, WM_SYSCOMMAND));
    loop.Events().Push(Message(kDialog, WM_LBUTTONDOWN));
    loop.Events().Push(Message(kDialog, WM_LBUTTONUP));
    loop.RunUntil([&recorder] { return recorder.events.size() == 4; });
    // An event handled by both loops would make more than four. ASSERT also stops the test before
    // the indexing below could run past the end.
    ASSERT_EQ(recorder.events.size(), 4u);
    EXPECT_EQ(recorder.events[0].message, WM_SYSCOMMAND);
    EXPECT_EQ(recorder.events[1].message, WM_LBUTTONDOWN);
    EXPECT_EQ(recorder.events[2].message, WM_LBUTTONUP);
    EXPECT_EQ(recorder.events[3].hWnd, kAbout);
}

TEST(WindowTimers, ATimerIsDueOncePerCheckHoweverLateAndAPeriodAfterTheCheckAgain) {
    WindowTimers timers;
    // Times are passed in, so the test steps through seconds without sleeping and any starting
    // point will do.
    const Clock::time_point t0{};
    timers.Set(kDialog, 7, 500, t0);
    timers.Set(kAbout, 1, 0, t0);  // no period: the shortest there is
    EXPECT_EQ(timers.Next(), t0 + 10ms);
    // The rows run in order on the same timers. At 2000 ms kDialog's timer, due since 500, comes
    // once and is next due at 2500, while kAbout's, due since 20, also comes once and is next due
    // at 2010. Only kAbout's is therefore due in the last row.
    const struct {
        std::chrono::milliseconds at;
        std::vector<std::pair<HWND, UINT_PTR>> due;
        std::chrono::milliseconds next;
    } checks[] = {
        {9ms, {}, 10ms},
        {10ms, {{kAbout, 1}}, 20ms},
        {2000ms, {{kDialog, 7}, {kAbout, 1}}, 2010ms},
        {2010ms, {{kAbout, 1}}, 2020ms},
    };
    for (const auto& check : checks) {
        // TakeDue also sets the next due times, so Next must be read after it.
        EXPECT_EQ(timers.TakeDue(t0 + check.at), check.due) << check.at.count() << " ms";
        EXPECT_EQ(timers.Next(), t0 + check.next) << check.at.count() << " ms";
    }
    // Set again: restarted from then, once.
    timers.Forget(kAbout);
    // Replaces the pending 2500 ms with 2100 + 500 = 2600 ms. A second entry for the same window
    // and id would show as an earlier Next or as two due timers.
    timers.Set(kDialog, 7, 500, t0 + 2100ms);
    EXPECT_EQ(timers.Next(), t0 + 2600ms);
    EXPECT_EQ(timers.TakeDue(t0 + 2600ms).size(), 1u);
    timers.Kill(kDialog, 7);
    // With no timers left there is no next time at all, rather than some far one.
    EXPECT_FALSE(timers.Next().has_value());
}

}  // namespace
