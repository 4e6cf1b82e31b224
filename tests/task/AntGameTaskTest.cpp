// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "model/AntScene.h"
#include "platform/clock.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/mainwnd.h"
#include "platform/msgbox.h"
#include "platform/thread.h"
#include "task/AntGameTask.h"
#include "tests/support/Allocations.h"
#include "tests/task/GameClock.h"

namespace {

using namespace std::chrono_literals;

template <class Pred>
bool WaitUntil(Pred pred) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

using testing_clock::SetTicks;

// Counts the passes through their checkpoints (each pass asks for one repaint before it), and the
// games by how they ended.
class CTestGame : public CAntGameTask {
public:
    using CWorkerTask::m_bStopRequested;
    std::atomic<int> m_nPasses{0};
    std::atomic<int> m_nGames{0};
    std::atomic<int> m_nCompleted{0};
    std::atomic<int> m_nStopped{0};

protected:
    void Checkpoint() override {
        ++m_nPasses;
        CAntGameTask::Checkpoint();
    }
    void Run() override {
        ++m_nGames;
        try {
            CAntGameTask::Run();
        } catch (int) {
            ++m_nStopped;
            throw;
        }
        ++m_nCompleted;
    }
};

constexpr LPCTSTR kAllKilled = "全滅させました";

// The dialog's side of a game: a main window that owns the task and the field.
class AntGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetMainWnd(&m_wnd);
        m_hWnd = m_wnd.GetSafeHwnd();
        m_scene.SetBounds(0, 0, 300, 200);
        m_task.SetOwner(&m_wnd);
        m_task.SetScene(&m_scene);
        platform::FreezeTickCount(true);
        SetTicks(0x10000);
        m_nBoxesBefore = headless::MessageBoxesShown();
    }

    void TearDown() override {
        // The dialog's teardown: its window goes first, which releases a box still up.
        m_wnd.Destroy();
        m_task.RequestStop();
        m_task.WaitForEnd();
        platform::FreezeTickCount(false);
        platform::SetTickCountOffset(0);
        platform::SetMainWnd(nullptr);
    }

    // Returns once `n` whole passes have begun and ended after the call.
    bool WaitPasses(int n) {
        int start = headless::RepaintRequests(m_hWnd);
        return WaitUntil([&] { return headless::RepaintRequests(m_hWnd) >= start + n + 1; });
    }

    int Ants() { return m_scene.m_ants.GetCount(); }

    // Clicks on live ants until none is left; ants move meanwhile, so it may take a few rounds.
    void KillAll() {
        ASSERT_TRUE(WaitUntil([&] {
            for (int i = 0; i < m_scene.m_ants.GetCount(); ++i) {
                CAnt* pAnt = m_scene.m_ants.GetAt(i);
                if (pAnt != nullptr && !pAnt->m_bDead) {
                    POINT p = pAnt->GetPoint();
                    m_scene.Hit(p.x, p.y);
                }
            }
            return m_scene.CountAlive() == 0;
        }));
    }

    int BoxesShown() { return headless::MessageBoxesShown() - m_nBoxesBefore; }

    headless::TestWindow m_wnd;
    HWND m_hWnd = nullptr;
    CAntScene m_scene;
    CTestGame m_task;
    int m_nBoxesBefore = 0;
};

TEST_F(AntGameTest, AGameStartsWithExactlyFourLiveAntsWhateverTheFieldHeld) {
    for (int i = 0; i < 3; ++i) {
        m_scene.Spawn();
    }
    m_scene.Hit(m_scene.m_ants.GetAt(0)->GetPoint().x, m_scene.m_ants.GetAt(0)->GetPoint().y);
    m_task.Start();
    ASSERT_TRUE(WaitPasses(1));
    EXPECT_EQ(Ants(), 4);
    EXPECT_EQ(m_scene.CountAlive(), 4);
    EXPECT_TRUE(m_task.IsRunning());
}

// Each step sets the clock to base + elapsed and lets whole passes run; spawns come only when
// more than 10000 ms have passed since the last one, also across a wrap of the tick count.
TEST_F(AntGameTest, AnAntIsAddedWhenMoreThanTenSecondsHavePassed) {
    const struct {
        DWORD elapsed;
        int ants;
    } steps[] = {
        {0, 4}, {9999, 4}, {10000, 4}, {10001, 5}, {20001, 5}, {20002, 6},
    };
    for (DWORD base : {DWORD{0x10000}, DWORD{0xFFFFFFFF - 5000}, DWORD{0xFFFFFFFF - 15000}}) {
        SetTicks(base);
        m_task.Start();
        for (const auto& step : steps) {
            SetTicks(base + step.elapsed);
            ASSERT_TRUE(WaitPasses(2));
            EXPECT_EQ(Ants(), step.ants) << std::hex << base << std::dec << " + " << step.elapsed;
        }
        m_task.RequestStop();
        m_task.WaitForEnd();
    }
}

TEST_F(AntGameTest, KillingEveryAntEndsTheGameWithOneMessageAndNoFurtherAnt) {
    m_task.Start();
    ASSERT_TRUE(WaitPasses(1));
    KillAll();
    auto box = headless::TakeMessageBox(10s);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), kAllKilled);
    EXPECT_EQ(box->Type(), MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(box->Owner(), m_hWnd);
    EXPECT_TRUE(m_task.IsRunning());
    // One repaint per pass, and a last one for the final picture.
    EXPECT_EQ(headless::RepaintRequests(m_hWnd), m_task.m_nPasses + 1);

    // A spawn falls due while the box is up, but the game is over.
    SetTicks(0x10000 + 20000);
    box->Complete(IDOK);
    m_task.WaitForEnd();
    EXPECT_FALSE(m_task.IsRunning());
    EXPECT_EQ(Ants(), 4);
    EXPECT_EQ(BoxesShown(), 1);
    EXPECT_EQ(headless::TakeMessageBox(0ms), nullptr);
}

TEST_F(AntGameTest, AStoppedGameShowsNoMessageAndLeavesItsAnts) {
    m_task.Start();
    ASSERT_TRUE(WaitPasses(2));
    m_task.RequestStop();
    m_task.WaitForEnd();
    EXPECT_FALSE(m_task.IsRunning());
    EXPECT_EQ(m_task.m_bStopRequested, FALSE);
    EXPECT_EQ(BoxesShown(), 0);
    EXPECT_EQ(headless::RepaintRequests(m_hWnd), m_task.m_nPasses);
    EXPECT_EQ(Ants(), 4);
    EXPECT_EQ(m_scene.CountAlive(), 4);
}

TEST_F(AntGameTest, AStopAfterTheLastCheckpointNeitherSuppressesTheMessageNorOutlivesTheNextStart) {
    m_task.Start();
    ASSERT_TRUE(WaitPasses(1));
    KillAll();
    auto box = headless::TakeMessageBox(10s);
    ASSERT_NE(box, nullptr);
    m_task.RequestStop();
    box->Complete(IDOK);
    m_task.WaitForEnd();
    EXPECT_EQ(BoxesShown(), 1);
    EXPECT_EQ(m_task.m_bStopRequested, TRUE);

    m_task.Start();
    ASSERT_TRUE(WaitPasses(3));
    EXPECT_TRUE(m_task.IsRunning());
    EXPECT_EQ(m_task.m_bStopRequested, FALSE);
    EXPECT_EQ(m_scene.CountAlive(), 4);
}

TEST_F(AntGameTest, PassesAfterTheOwnerWindowIsGoneRequestNoRepaint) {
    m_task.Start();
    ASSERT_TRUE(WaitPasses(1));
    m_wnd.Destroy();
    // The game goes on: its ants still move.
    CAnt* pAnt = m_scene.m_ants.GetAt(0);
    POINT first = pAnt->GetPoint();
    ASSERT_TRUE(WaitUntil([&] { return pAnt->GetPoint() != first; }));
    EXPECT_EQ(headless::RepaintRequests(m_hWnd), 0);
    EXPECT_TRUE(m_task.IsRunning());
}

TEST_F(AntGameTest, DestroyingARunningGameStopsItAndWaitsForIt) {
    auto task = std::make_unique<CAntGameTask>();
    task->SetOwner(&m_wnd);
    task->SetScene(&m_scene);
    task->Start();
    ASSERT_TRUE(WaitPasses(1));
    // On the heap, so that a worker left running after this would be caught using freed memory.
    task.reset();
    EXPECT_EQ(BoxesShown(), 0);
    EXPECT_EQ(m_scene.CountAlive(), 4);
}

// Teardown while the game ends by itself: whether the owner goes while the box is up or before
// it comes up, the worker ends and the owner's wait returns.
TEST_F(AntGameTest, TeardownWhileTheMessageIsUpReleasesTheWorker) {
    m_task.Start();
    ASSERT_TRUE(WaitPasses(1));
    KillAll();
    auto box = headless::TakeMessageBox(10s);
    ASSERT_NE(box, nullptr);
    m_wnd.Destroy();
    m_task.RequestStop();
    m_task.WaitForEnd();
    EXPECT_TRUE(box->IsComplete());
    EXPECT_FALSE(m_task.IsRunning());
}

TEST_F(AntGameTest, TeardownBeforeTheMessageComesUpShowsNoBox) {
    m_task.Start();
    ASSERT_TRUE(WaitPasses(1));
    m_wnd.Destroy();
    KillAll();
    m_task.RequestStop();
    m_task.WaitForEnd();
    EXPECT_FALSE(m_task.IsRunning());
    EXPECT_EQ(BoxesShown(), 0);
}

// The closing box belongs to the game's window, whatever the program's main window is: the
// window's end answers it, so that a teardown that waits for the game cannot wait for a box that
// nobody will show.
TEST_F(AntGameTest, TheClosingBoxBelongsToTheGamesWindowWhateverTheMainWindowIs) {
    headless::TestWindow other;
    for (CWnd* pMain : {static_cast<CWnd*>(&other), static_cast<CWnd*>(nullptr)}) {
        SCOPED_TRACE(pMain != nullptr ? "another main window" : "no main window");
        platform::SetMainWnd(pMain);
        headless::TestWindow game;
        const HWND hGame = game.m_hWnd;
        m_task.SetOwner(&game);
        m_task.Start();
        ASSERT_TRUE(WaitUntil([&] { return headless::RepaintRequests(hGame) > 0; }));
        KillAll();
        auto box = headless::TakeMessageBox(10s);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Owner(), hGame);
        game.Destroy();
        EXPECT_TRUE(box->IsComplete());
        // Answered all the same, should the check above fail: the worker must end.
        box->Complete(0);
        m_task.WaitForEnd();
    }
    m_task.SetOwner(&m_wnd);
}

TEST_F(AntGameTest, NoMemoryForAnAntEndsTheGameLikeAStop) {
    m_scene.Spawn();
    {
        // The worker's first new ant finds no memory.
        testing_support::AllocationFailureElsewhere failing(sizeof(CAnt));
        m_task.Start();
        m_task.WaitForEnd();
        EXPECT_TRUE(failing.Failed()) << "the game never tried to add an ant";
    }
    EXPECT_FALSE(m_task.IsRunning());
    EXPECT_EQ(Ants(), 0);
    EXPECT_EQ(BoxesShown(), 0);

    m_task.Start();
    ASSERT_TRUE(WaitPasses(1));
    EXPECT_EQ(m_scene.CountAlive(), 4);
}

// Games started and stopped as fast as the dialog can, while its thread clicks all over the field
// and paints; games that end by themselves get their box answered. Run under the sanitizers. In
// any build the games must add up: each one ends by a stop or with exactly one box, which comes
// up only once every ant is dead.
TEST_F(AntGameTest, ManyStartStopCyclesWhileTheDialogHitsAnts) {
    platform::FreezeTickCount(false);
    std::atomic<bool> done{false};
    int nBoxes = 0;
    int nBoxesWithLiveAnts = 0;
    std::thread dialog([&] {
        int x = 0;
        while (!done) {
            for (int y = 0; y < 200; y += 20) {
                m_scene.Hit(x, y);
            }
            x = (x + 7) % 300;
            m_scene.ForEachAnt([](CAnt& ant) { (void)ant.GetRect(); });
            if (auto box = headless::TakeMessageBox(0ms)) {
                // The game waits for the answer, so nothing can spawn meanwhile.
                nBoxesWithLiveAnts += m_scene.CountAlive() != 0;
                ++nBoxes;
                box->Complete(IDOK);
            }
        }
    });
    for (int i = 0; i < 200; ++i) {
        m_task.Start();
        // Varies how far the game gets: not started, playing, or ended with its box up.
        std::this_thread::sleep_for(std::chrono::microseconds(i % 7 * 500));
        if (i % 3 != 0) {
            m_task.RequestStop();
        }
        if (i % 2 == 0) {
            m_task.WaitForEnd();
        }
    }
    m_task.RequestStop();
    m_task.WaitForEnd();
    done = true;
    dialog.join();
    EXPECT_FALSE(m_task.IsRunning());
    EXPECT_GT(m_task.m_nGames, 0);
    EXPECT_EQ(m_task.m_nGames, m_task.m_nStopped + m_task.m_nCompleted);
    EXPECT_EQ(nBoxes, m_task.m_nCompleted);
    EXPECT_EQ(nBoxes, BoxesShown());
    EXPECT_EQ(nBoxesWithLiveAnts, 0);
}

}  // namespace
