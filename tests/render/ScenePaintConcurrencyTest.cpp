#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "model/AntScene.h"
#include "platform/crt.h"
#include "platform/gdi.h"
#include "tests/platform/GdiCanvas.h"

namespace {

using testing_gdi::Canvas;

constexpr COLORREF kField = 0xFAFAFA;
constexpr COLORREF kLive = 0x262626;
constexpr COLORREF kDead = 0x8C8C8C;

// The dialog's thread paints and hits while a worker runs games back to back, each starting with
// the Clear that deletes the ants a pass may be drawing. Run under ASan and TSan this shows that a
// pass never touches a deleted ant and that every shared field is read without a data race.
TEST(ScenePaintConcurrency, PassesStaySafeAgainstAWorkerThatClearsSpawnsAndSteps) {
    CAntScene scene;
    scene.SetBounds(10, 10, 110, 90);
    Canvas window(120, 100);
    std::atomic<bool> done{false};

    std::thread worker([&] {
        // Short games, so that Clear comes often and meets passes in every phase.
        for (int game = 0; game < 3000; ++game) {
            scene.Clear();
            for (int i = 0; i < 12; ++i) {
                scene.Spawn();
            }
            scene.StepAll();
            scene.StepAll();
        }
        done = true;
    });

    int passes = 0;
    while (!done || passes == 0) {
        scene.Paint(&window.dc);
        scene.Hit(40 + passes % 40, 30 + passes % 30);
        if (++passes % 8 != 0) {
            continue;
        }
        for (int y = 10; y < 90; y += 3) {
            for (int x = 10; x < 110; x += 3) {
                const COLORREF c = window.dc.GetPixel(x, y);
                ASSERT_TRUE(c == kField || c == kLive || c == kDead) << x << "," << y;
            }
        }
    }
    worker.join();

    // Quiet again: the last pass shows an ant at the centre of every ant of the last game.
    scene.Paint(&window.dc);
    for (int i = 0; i < scene.m_ants.GetCount(); ++i) {
        const POINT p = scene.m_ants.GetAt(i)->GetPoint();
        if (p.x >= 10 && p.x < 110 && p.y >= 10 && p.y < 90) {
            EXPECT_NE(window.dc.GetPixel(p.x, p.y), kField) << "ant " << i;
        }
    }
    EXPECT_EQ(scene.m_ants.GetCount(), 12);
}

}  // namespace
