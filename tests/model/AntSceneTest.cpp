// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <climits>
#include <cmath>
#include <ctime>
#include <vector>

#include <gtest/gtest.h>

#include "model/AntScene.h"
#include "platform/crt.h"

namespace {

// Checks the ant field: where new ants are placed, how a frame moves, turns and reflects them,
// what a click kills and what clearing leaves behind. The fixture gives each test a fresh scene
// and a helper that adds an ant in a chosen state. Tests that need exact numbers put a script in
// place of the random generator and then read how much of it is left, so that the draws are
// counted as well as their results. That script lives outside the scene, so it is dropped after
// each test and cannot feed the next one.
class AntSceneTest : public ::testing::Test {
protected:
    void TearDown() override { platform::ClearRandScript(); }

    // Spawn takes two draws, so two zeros are scripted for it, replacing whatever script was set
    // before: a test must script its own numbers after its last AddAnt. The drawn place is then
    // overwritten. The new ant is the last in the list, and the reference holds until the scene is
    // cleared.
    CAnt& AddAnt(double x, double y, double heading = 0.0, BOOL bDead = FALSE) {
        platform::ScriptRand({0, 0});
        m_scene.Spawn();
        CAnt& ant = *m_scene.m_ants.GetAt(m_scene.m_ants.GetCount() - 1);
        ant.SetPos(x, y);
        ant.m_dHeading = heading;
        ant.m_bDead = bDead;
        return ant;
    }

    CAntScene m_scene;
};

TEST_F(AntSceneTest, ConstructionSeedsTheGeneratorWithTheTimeInSeconds) {
    // A known seed first: a constructor that left the generator alone would give the first number
    // of seed 1, not that of the time.
    crt::srand(1);
    const std::time_t before = std::time(nullptr);
    CAntScene scene;
    const int first = crt::rand();
    const std::time_t after = std::time(nullptr);
    bool bMatches = false;
    // The second may turn over between the two clock readings, so each second from before to after
    // is tried as the seed.
    for (std::time_t t = before; t <= after; ++t) {
        crt::srand(static_cast<unsigned>(t));
        bMatches = bMatches || crt::rand() == first;
    }
    EXPECT_TRUE(bMatches);
}

TEST_F(AntSceneTest, SpawnPlacesALiveAntAtTheDrawnRemaindersFromTheLowEdges) {
    m_scene.SetBounds(10, 20, 110, 70);
    // The first draw is for x, the second for y: 250 % 100 + 10 = 60 and 7 % 50 + 20 = 27.
    platform::ScriptRand({250, 7});
    m_scene.Spawn();
    ASSERT_EQ(m_scene.m_ants.GetCount(), 1);
    CAnt& ant = *m_scene.m_ants.GetAt(0);
    EXPECT_EQ(ant.GetX(), 60.0);
    EXPECT_EQ(ant.GetY(), 27.0);
    EXPECT_FALSE(ant.m_bDead);
    EXPECT_EQ(ant.m_dHeading, 0.0);
    EXPECT_EQ(platform::ScriptedRandRemaining(), 0u);
}

// Whoever looks at the field while an ant is being spawned (the dialog's paint, on its own thread)
// finds every listed ant placed, never a new one still at the origin: here it looks whenever the
// spawn draws from the generator.
TEST_F(AntSceneTest, ANewAntIsPlacedBeforeItJoinsTheField) {
    m_scene.SetBounds(100, 100, 200, 200);
    int nLooks = 0;
    int nUnplaced = 0;
    // The callback runs inside Spawn, once per draw, and walks the ants listed at that moment.
    // With every draw 50 and both extents 100, a placed ant stands at 100 + 50 = 150 on both axes.
    platform::ScriptRandFrom([&] {
        m_scene.ForEachAnt([&](CAnt& ant) {
            ++nLooks;
            nUnplaced += ant.GetPoint() != POINT{150, 150};
        });
        return 50;
    });
    for (int i = 0; i < 3; ++i) {
        m_scene.Spawn();
    }
    EXPECT_EQ(m_scene.m_ants.GetCount(), 3);
    // Two draws a spawn, each finding the ants spawned before.
    EXPECT_EQ(nLooks, 0 + 0 + 1 + 1 + 2 + 2);
    EXPECT_EQ(nUnplaced, 0);
}

TEST_F(AntSceneTest, SpawnStaysOnWholePixelsInsideTheBounds) {
    m_scene.SetBounds(0, 0, 100, 50);
    crt::srand(7);
    for (int i = 0; i < 500; ++i) {
        m_scene.Spawn();
        const CAnt& ant = *m_scene.m_ants.GetAt(i);
        const double x = ant.m_x, y = ant.m_y;
        ASSERT_EQ(x, std::trunc(x));
        ASSERT_EQ(y, std::trunc(y));
        // A remainder of 100 is at most 99, so the high edge itself is not a place an ant can be
        // spawned on.
        ASSERT_TRUE(x >= 0 && x <= 99) << x;
        ASSERT_TRUE(y >= 0 && y <= 49) << y;
    }
}

// Without a positive extent an axis puts the ant on its low edge; the number is still drawn. A
// scene whose bounds were never set has none: its ants stand at the origin.
TEST_F(AntSceneTest, SpawnOnDegenerateOrExtremeBounds) {
    platform::ScriptRand({250, 7});
    m_scene.Spawn();
    EXPECT_EQ(m_scene.m_ants.GetAt(0)->GetPoint(), (POINT{0, 0}));

    // Where the extent is positive the remainder counts: a height of 3 gives 7 % 3 = 1, hence
    // INT_MAX - 2. The row from INT_MIN to INT_MAX has an extent of 4294967295, too wide for an
    // int, and must still yield the draws themselves as offsets from the low edge.
    const struct {
        RECT bounds;
        double x, y;
    } cases[] = {
        {{10, 20, 10, 70}, 10, 27},
        {{10, 20, 110, 20}, 60, 20},
        {{10, 20, 5, 0}, 10, 20},
        {{0, 0, 0, 0}, 0, 0},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 250.0 + INT_MIN, 7.0 + INT_MIN},
        {{INT_MAX, INT_MAX, INT_MIN, INT_MIN}, INT_MAX, INT_MAX},
        {{-100, INT_MAX - 3, 100, INT_MAX}, -50, INT_MAX - 2},
    };
    for (const auto& c : cases) {
        CAntScene scene;
        const RECT& b = c.bounds;
        scene.SetBounds(b.left, b.top, b.right, b.bottom);
        platform::ScriptRand({250, 7});
        scene.Spawn();
        const CAnt& ant = *scene.m_ants.GetAt(0);
        EXPECT_EQ(ant.m_x, c.x) << b.left << "," << b.top << "," << b.right << "," << b.bottom;
        EXPECT_EQ(ant.m_y, c.y) << b.left << "," << b.top << "," << b.right << "," << b.bottom;
        EXPECT_EQ(platform::ScriptedRandRemaining(), 0u);
    }
}

// Field (0, 0, 200, 200); every case is a first step, so no number is drawn.
TEST_F(AntSceneTest, StepAllReflectsOnlyPointsStrictlyOutside) {
    // A step is cut to whole pixels: 7 along heading 0.0, but only 6 along 3.14 or 1.57. The ant
    // is tested where it lands and is not put back, only its heading changes. The corner case
    // fixes the order of the two reflections: first 3.14 - 3.14 = 0, then 6.28 - 0 = 6.28; the
    // other way round would give 0.
    const struct {
        const char* name;
        double x, y, heading;
        double x2, y2, heading2;
    } cases[] = {
        {"onto the right edge", 193, 100, 0.0, 200, 100, 0.0},
        {"past the right edge", 194, 100, 0.0, 201, 100, 3.14},
        {"onto the left edge", 6, 100, 3.14, 0, 100, 3.14},
        {"past the left edge", 5, 100, 3.14, -1, 100, 0.0},
        {"onto the bottom edge", 100, 194, 1.57, 100, 200, 1.57},
        {"past the bottom edge", 100, 195, 1.57, 100, 201, 6.28 - 1.57},
        {"past the top edge", 100, 3, -1.57, 100, -3, 6.28 + 1.57},
        {"past a corner", -5, -5, 3.14, -11, -5, 6.28},
        {"inside", 100, 100, 0.785, 104, 104, 0.785},
    };
    m_scene.SetBounds(0, 0, 200, 200);
    for (const auto& c : cases) {
        m_scene.Clear();
        CAnt& ant = AddAnt(c.x, c.y, c.heading);
        platform::ScriptRand({3});
        m_scene.StepAll();
        EXPECT_EQ(ant.GetX(), c.x2) << c.name;
        EXPECT_EQ(ant.GetY(), c.y2) << c.name;
        EXPECT_NEAR(ant.m_dHeading, c.heading2, 1e-12) << c.name;
        EXPECT_EQ(platform::ScriptedRandRemaining(), 1u) << c.name;
    }
}

// A dead ant does not move back in, so the wall test finds it outside again on each frame. Past
// one side the heading alternates between 3.14 - 0.5 and 0.5. Past a corner both reflections
// apply, 6.28 - (3.14 - h) = h + 3.14, so it grows by 3.14 a frame and is not brought back into a
// single turn.
TEST_F(AntSceneTest, DeadAntOutsideStaysButIsReflectedEveryFrame) {
    m_scene.SetBounds(0, 0, 200, 200);
    CAnt& side = AddAnt(-10, 100, 0.5, TRUE);
    CAnt& corner = AddAnt(250, -10, 0.5, TRUE);
    for (int frame = 1; frame <= 4; ++frame) {
        m_scene.StepAll();
        EXPECT_NEAR(side.m_dHeading, frame % 2 ? 3.14 - 0.5 : 0.5, 1e-12) << frame;
        EXPECT_NEAR(corner.m_dHeading, 0.5 + frame * 3.14, 1e-12) << frame;
    }
    EXPECT_EQ(side.GetPoint(), (POINT{-10, 100}));
    EXPECT_EQ(corner.GetPoint(), (POINT{250, -10}));
}

TEST_F(AntSceneTest, StepAllMovesEveryLiveAntAndDrawsForEachThirdStep) {
    m_scene.SetBounds(0, 0, 1000, 1000);
    CAnt& first = AddAnt(100, 100);
    CAnt& dead = AddAnt(300, 300, 0.0, TRUE);
    CAnt& last = AddAnt(500, 500, 1.57);
    // On the third frame the first ant draws 1 and the last draws 2, in list order; the dead one
    // between them draws nothing, so 99 is left over. The turn comes after the move, so all three
    // steps use the old heading: 3 * 7 = 21 across, 3 * 6 = 18 down.
    platform::ScriptRand({1, 2, 99});
    for (int i = 0; i < 3; ++i) {
        m_scene.StepAll();
    }
    EXPECT_EQ(platform::ScriptedRandRemaining(), 1u);
    EXPECT_EQ(first.GetPoint(), (POINT{121, 100}));
    EXPECT_DOUBLE_EQ(first.m_dHeading, 0.0175);
    EXPECT_EQ(dead.GetPoint(), (POINT{300, 300}));
    EXPECT_EQ(last.GetPoint(), (POINT{500, 518}));
    EXPECT_DOUBLE_EQ(last.m_dHeading, 1.57 + 2 * 0.0175);
}

TEST_F(AntSceneTest, HitKillsEveryAntUnderThePointAndNoOther) {
    // The boxes reach 15 pixels each way: 85 to 115 for the first ant, 105 to 135 for the second.
    // Left and top edges belong to a box, right and bottom ones do not, so (85, 85) kills and
    // (115, 100) misses.
    const struct {
        int x, y;
        std::vector<BOOL> dead;
    } cases[] = {
        {105, 105, {TRUE, TRUE, FALSE}},   {85, 85, {TRUE, FALSE, FALSE}},
        {115, 100, {FALSE, FALSE, FALSE}}, {134, 134, {FALSE, TRUE, FALSE}},
        {300, 300, {FALSE, FALSE, FALSE}},
    };
    for (const auto& c : cases) {
        m_scene.Clear();
        CAnt* ants[] = {&AddAnt(100, 100), &AddAnt(120, 120), &AddAnt(400, 400)};
        m_scene.Hit(c.x, c.y);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ants[i]->m_bDead.load(), c.dead[i]) << c.x << "," << c.y << " ant " << i;
        }
    }
}

TEST_F(AntSceneTest, CountAliveCountsTheLiving) {
    EXPECT_EQ(m_scene.CountAlive(), 0);
    AddAnt(100, 100);
    AddAnt(100, 100);
    AddAnt(300, 300, 0.0, TRUE);
    AddAnt(500, 500);
    EXPECT_EQ(m_scene.CountAlive(), 3);
    // Two ants share this place and one click kills both, taking the count from 3 to 1. The same
    // click again finds only dead ants and changes nothing.
    m_scene.Hit(100, 100);
    EXPECT_EQ(m_scene.CountAlive(), 1);
    m_scene.Hit(100, 100);
    EXPECT_EQ(m_scene.CountAlive(), 1);
    m_scene.Hit(500, 500);
    EXPECT_EQ(m_scene.CountAlive(), 0);
}

TEST_F(AntSceneTest, ClearRemovesEveryAnt) {
    m_scene.Clear();
    EXPECT_EQ(m_scene.m_ants.GetCount(), 0);
    AddAnt(1, 1);
    AddAnt(2, 2);
    m_scene.Clear();
    EXPECT_EQ(m_scene.m_ants.GetCount(), 0);
    EXPECT_EQ(m_scene.m_ants.GetAt(0), nullptr);
    EXPECT_EQ(m_scene.CountAlive(), 0);
}

// Bounds 32768 wide make every coordinate the drawn number itself.
TEST_F(AntSceneTest, ASecondGameContinuesTheGeneratorSequence) {
    m_scene.SetBounds(0, 0, 32768, 32768);
    crt::srand(2024);
    // Each spawn uses two numbers, so the two ants of the first game take expected[0] to
    // expected[3] and the next game starts at expected[4]. If Clear seeded the generator again or
    // drew from it, the last ant would stand elsewhere.
    std::vector<int> expected;
    for (int i = 0; i < 6; ++i) {
        expected.push_back(crt::rand());
    }
    crt::srand(2024);
    m_scene.Clear();
    m_scene.Spawn();
    m_scene.Spawn();
    m_scene.Clear();
    m_scene.Spawn();
    CAnt& ant = *m_scene.m_ants.GetAt(0);
    EXPECT_EQ(ant.GetPoint(), (POINT{expected[4], expected[5]}));
}

}  // namespace
