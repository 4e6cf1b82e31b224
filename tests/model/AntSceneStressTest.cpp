#include <atomic>
#include <cmath>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "model/AntScene.h"

namespace {

// The worker plays short games (Clear, Spawn, StepAll, CountAlive) while the dialog's thread
// clicks and walks the ants as painting does. Run under ThreadSanitizer and AddressSanitizer,
// this shows that no pass touches a cleared ant and that the shared fields are race-free.
TEST(AntSceneStress, WorkerGamesAgainstClicksAndPaintingPasses) {
    constexpr int kGames = 1500;
    constexpr int kAntsPerGame = 20;
    constexpr int kStepsPerGame = 10;
    constexpr int kMaxDialogPasses = 200000;

    CAntScene scene;
    scene.SetBounds(0, 0, 120, 80);
    std::atomic<bool> bWorkerDone{false};

    std::thread worker([&] {
        for (int game = 0; game < kGames; ++game) {
            scene.Clear();
            for (int i = 0; i < kAntsPerGame; ++i) {
                scene.Spawn();
            }
            for (int step = 0; step < kStepsPerGame; ++step) {
                scene.StepAll();
            }
            const int nAlive = scene.CountAlive();
            EXPECT_GE(nAlive, 0);
            EXPECT_LE(nAlive, kAntsPerGame);
        }
        bWorkerDone = true;
    });

    std::minstd_rand clicks(1);
    std::uniform_int_distribution<int> xs(-20, 140), ys(-20, 100);
    int nPasses = 0;
    int nAntsSeen = 0;
    while (!bWorkerDone && nPasses < kMaxDialogPasses) {
        scene.Hit(xs(clicks), ys(clicks));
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
        });
        ++nPasses;
    }
    worker.join();
    EXPECT_GT(nPasses, 0);
    RecordProperty("dialog_passes", nPasses);
    RecordProperty("ants_seen", nAntsSeen);
}

}  // namespace
