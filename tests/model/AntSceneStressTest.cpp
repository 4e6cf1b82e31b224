// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "model/AntScene.h"

namespace {

// The dialog's clicks: far enough apart that most places of an ant cover none of them.
constexpr POINT kClicks[] = {{20, 20}, {70, 20}, {120, 20}, {45, 60},
                             {95, 60}, {20, 95}, {130, 90}};

// A dead ant stands within one step of the click that killed it: a move that was under way when
// the click landed still ends.
bool NearAClick(CAnt& ant) {
    RECT rc = ant.GetRect();
    const int nStep = static_cast<int>(ant.m_dSpeed);
    InflateRect(&rc, nStep, nStep);
    return std::any_of(std::begin(kClicks), std::end(kClicks),
                       [&rc](POINT click) { return PtInRect(&rc, click); });
}

// The worker plays short games (Clear, Spawn, StepAll, CountAlive) while the dialog's thread
// clicks and walks the ants as painting does. Run under ThreadSanitizer and AddressSanitizer,
// this shows that no pass touches a cleared ant and that the shared fields are race-free; in any
// build a pass must find the list whole (it never shrinks under a walk), each game must hold all
// its ants, and a dead ant must stay by the click that killed it.
TEST(AntSceneStress, WorkerGamesAgainstClicksAndPaintingPasses) {
    constexpr int kAntsPerGame = 20;
    constexpr int kStepsPerGame = 10;
    // Games go on for as long as the dialog's thread makes its passes and until it has seen dead
    // ants, however the two threads are run.
    constexpr int kDialogPasses = 20000;
    constexpr int kDeadToSee = 100;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);

    CAntScene scene;
    scene.SetBounds(0, 0, 120, 80);
    std::atomic<bool> bDialogDone{false};

    std::thread worker([&] {
        do {
            scene.Clear();
            for (int i = 0; i < kAntsPerGame; ++i) {
                scene.Spawn();
            }
            EXPECT_EQ(scene.m_ants.GetCount(), kAntsPerGame);
            for (int step = 0; step < kStepsPerGame; ++step) {
                scene.StepAll();
            }
            const int nAlive = scene.CountAlive();
            EXPECT_GE(nAlive, 0);
            EXPECT_LE(nAlive, kAntsPerGame);
        } while (!bDialogDone);
    });

    int nPasses = 0;
    int nAntsSeen = 0;
    int nShrunk = 0;
    int nDeadSeen = 0;
    int nDeadAwayFromClicks = 0;
    while ((nPasses < kDialogPasses || nDeadSeen < kDeadToSee) &&
           std::chrono::steady_clock::now() < deadline) {
        const POINT click = kClicks[nPasses % std::size(kClicks)];
        scene.Hit(click.x, click.y);
        int nVisited = 0;
        scene.ForEachAnt([&](CAnt& ant) {
            const double x = ant.m_x.load(std::memory_order_relaxed);
            const double y = ant.m_y.load(std::memory_order_relaxed);
            const double heading = ant.m_dHeading.load(std::memory_order_relaxed);
            const BOOL bDead = ant.m_bDead.load(std::memory_order_relaxed);
            EXPECT_EQ(x, std::trunc(x));
            EXPECT_EQ(y, std::trunc(y));
            EXPECT_TRUE(std::isfinite(heading));
            EXPECT_TRUE(bDead == TRUE || bDead == FALSE);
            ++nAntsSeen;
            nShrunk += scene.m_ants.GetCount() < ++nVisited;
            if (bDead) {
                ++nDeadSeen;
                nDeadAwayFromClicks += !NearAClick(ant);
            }
        });
        ++nPasses;
    }
    bDialogDone = true;
    worker.join();
    EXPECT_EQ(nShrunk, 0);
    EXPECT_GE(nDeadSeen, kDeadToSee);
    EXPECT_EQ(nDeadAwayFromClicks, 0) << "of " << nDeadSeen;
    RecordProperty("dialog_passes", nPasses);
    RecordProperty("ants_seen", nAntsSeen);
}

}  // namespace
