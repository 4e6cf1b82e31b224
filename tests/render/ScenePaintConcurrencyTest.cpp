// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "model/AntScene.h"
#include "platform/crt.h"
#include "platform/gdi.h"
#include "tests/platform/GdiCanvas.h"
#include "tests/support/FieldColors.h"

namespace {

using testing_gdi::Canvas;

using testing_support::kDeadAntColor;
using testing_support::kFieldColor;
using testing_support::kLiveAntColor;

// The dialog's thread hits and paints while a worker runs games back to back, each starting with
// the Clear that deletes the ants a pass may be drawing. Run under ASan and TSan this shows that a
// pass never touches a deleted ant and that every shared field is read without a data race. In
// any build, a pass shows every dead ant that stood still through it: only this thread kills, so
// an ant found dead before a pass and at the same place after it was in the list all through it.
// (A step of the worker's that began before the kill may still move the ant once.)
TEST(ScenePaintConcurrency, PassesStaySafeAgainstAWorkerThatClearsSpawnsAndSteps) {
    CAntScene scene;
    scene.SetBounds(10, 10, 110, 90);
    Canvas window(120, 100);
    // Games go on for as long as the dialog's thread paints and until it has checked dead ants,
    // however the two threads are run.
    constexpr int kPasses = 1000;
    constexpr int kDeadToCheck = 100;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::atomic<bool> bPainted{false};

    std::thread worker([&] {
        // Short games, so that Clear comes often and meets passes in every phase.
        do {
            scene.Clear();
            for (int i = 0; i < 12; ++i) {
                scene.Spawn();
            }
            scene.StepAll();
            scene.StepAll();
        } while (!bPainted);
    });

    int nDeadChecked = 0;
    int nDeadMissing = 0;
    for (int passes = 0; (passes < kPasses || nDeadChecked < kDeadToCheck) &&
                         std::chrono::steady_clock::now() < deadline;) {
        scene.Hit(40 + passes % 40, 30 + passes % 30);
        std::map<const CAnt*, POINT> deadBefore;
        scene.ForEachAnt([&](CAnt& ant) {
            if (ant.m_bDead) {
                deadBefore[&ant] = ant.GetPoint();
            }
        });
        scene.Paint(&window.dc);
        scene.ForEachAnt([&](CAnt& ant) {
            const POINT p = ant.GetPoint();
            const auto before = deadBefore.find(&ant);
            if (ant.m_bDead && before != deadBefore.end() && before->second.x == p.x &&
                before->second.y == p.y && p.x >= 10 && p.x < 110 && p.y >= 10 && p.y < 90) {
                ++nDeadChecked;
                nDeadMissing += window.dc.GetPixel(p.x, p.y) == kFieldColor;
            }
        });
        if (++passes % 8 != 0) {
            continue;
        }
        for (int y = 10; y < 90; y += 3) {
            for (int x = 10; x < 110; x += 3) {
                const COLORREF c = window.dc.GetPixel(x, y);
                ASSERT_TRUE(c == kFieldColor || c == kLiveAntColor || c == kDeadAntColor)
                    << x << "," << y;
            }
        }
    }
    bPainted = true;
    worker.join();

    // Quiet again: the last pass shows an ant at the centre of every ant of the last game.
    scene.Paint(&window.dc);
    for (int i = 0; i < scene.m_ants.GetCount(); ++i) {
        const POINT p = scene.m_ants.GetAt(i)->GetPoint();
        if (p.x >= 10 && p.x < 110 && p.y >= 10 && p.y < 90) {
            EXPECT_NE(window.dc.GetPixel(p.x, p.y), kFieldColor) << "ant " << i;
        }
    }
    EXPECT_EQ(scene.m_ants.GetCount(), 12);
    EXPECT_GE(nDeadChecked, kDeadToCheck);
    EXPECT_EQ(nDeadMissing, 0) << "of " << nDeadChecked;
}

}  // namespace
