// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <climits>

#include <gtest/gtest.h>

#include "model/Ant.h"
#include "platform/crt.h"

namespace {

// Checks a single ant: the whole-pixel step along its heading, the small random turn on every
// third step, the box around it, the two reflections and the stillness of a dead ant. Each test
// places an ant, scripts the random numbers where draws matter, moves or bounces it and then reads
// its state. The count of scripted numbers left shows on which steps the ant drew. The script
// outlasts the ant, so it is dropped after each test.
class AntTest : public ::testing::Test {
protected:
    void TearDown() override { platform::ClearRandScript(); }

    // Sets only place and heading; the step counter is left alone, so on a new ant the first turn
    // is still due on the third move.
    static CAnt& Place(CAnt& ant, double x, double y, double heading) {
        ant.SetPos(x, y);
        ant.m_dHeading = heading;
        return ant;
    }
};

// A new ant stands alive at the origin heading along +x: its first step takes it seven pixels that
// way, and its hit box reaches fifteen pixels around its centre.
TEST_F(AntTest, ANewAntStepsSevenPixelsAlongXFromTheOriginInAThirtyPixelBox) {
    CAnt ant;
    ant.Move();
    EXPECT_EQ(ant.GetPoint(), (POINT{7, 0}));
    EXPECT_EQ(ant.GetRect(), (RECT{-8, -15, 22, 15}));
}

// Truncation toward zero: 7 only straight along +x, 6 a hair off an axis, never 7 by flooring.
TEST_F(AntTest, MoveStepsByTruncatedWholePixels) {
    // At 1.57 the step is 7 * cos = 0.006 across and 7 * sin = 6.99999 down, cut to 0 and 6. At
    // 4.71 the small part is negative, -0.017, and must also give 0, where flooring would give -1.
    const struct {
        double heading;
        double x, y;
    } cases[] = {
        {0.0, 107, 100},   {1.57, 100, 106},   {3.14, 94, 100}, {-1.57, 100, 94},
        {0.785, 104, 104}, {0.0175, 106, 100}, {4.71, 100, 94}, {2.355, 96, 104},
    };
    for (const auto& c : cases) {
        CAnt ant;
        Place(ant, 100, 100, c.heading);
        platform::ScriptRand({9});
        ant.Move();
        EXPECT_EQ(ant.GetX(), c.x) << c.heading;
        EXPECT_EQ(ant.GetY(), c.y) << c.heading;
        EXPECT_EQ(ant.m_dHeading, c.heading) << c.heading;
        EXPECT_EQ(ant.m_nFrame, 1) << c.heading;
        EXPECT_EQ(platform::ScriptedRandRemaining(), 1u) << c.heading;
    }
}

TEST_F(AntTest, TurnsOnlyOnEveryThirdStepByTheDrawnTenth) {
    // The last digit of the draw, times 0.0175, is added to the heading: 13 turns by 3 parts,
    // 32767 by 7. The second scripted number, 5, must wait for the sixth step.
    const struct {
        int r;
        double turn;
    } cases[] = {{0, 0.0}, {13, 3 * 0.0175}, {29, 9 * 0.0175}, {32767, 7 * 0.0175}};
    for (const auto& c : cases) {
        CAnt ant;
        Place(ant, 0, 0, 1.0);
        platform::ScriptRand({c.r, 5});
        ant.Move();
        ant.Move();
        EXPECT_EQ(platform::ScriptedRandRemaining(), 2u) << c.r;
        EXPECT_EQ(ant.m_dHeading, 1.0) << c.r;
        ant.Move();
        EXPECT_EQ(platform::ScriptedRandRemaining(), 1u) << c.r;
        EXPECT_DOUBLE_EQ(ant.m_dHeading, 1.0 + c.turn) << c.r;
        ant.Move();
        ant.Move();
        EXPECT_EQ(platform::ScriptedRandRemaining(), 1u) << c.r;
        ant.Move();
        EXPECT_EQ(platform::ScriptedRandRemaining(), 0u) << c.r;
        EXPECT_DOUBLE_EQ(ant.m_dHeading, 1.0 + c.turn + 5 * 0.0175) << c.r;
    }
}

TEST_F(AntTest, TurnTakesEffectFromTheNextStep) {
    CAnt ant;
    Place(ant, 0, 0, 0.0);
    platform::ScriptRand({9});
    ant.Move();
    ant.Move();
    ant.Move();
    EXPECT_EQ(ant.GetX(), 21.0);
    EXPECT_EQ(ant.GetY(), 0.0);
    ant.Move();  // heading 0.1575: 6.91 across, 1.10 down
    EXPECT_EQ(ant.GetX(), 27.0);
    EXPECT_EQ(ant.GetY(), 1.0);
}

TEST_F(AntTest, DeadAntNeitherMovesNorCountsNorTurnsNorDraws) {
    CAnt ant;
    Place(ant, 50, 60, 0.5);
    // With two steps counted, the next move of a live ant would be its third and would draw, so an
    // untouched script shows that death stops the turn as well.
    ant.m_nFrame = 2;
    ant.m_bDead = TRUE;
    platform::ScriptRand({1, 2, 3});
    for (int i = 0; i < 4; ++i) {
        ant.Move();
    }
    EXPECT_EQ(ant.GetX(), 50.0);
    EXPECT_EQ(ant.GetY(), 60.0);
    EXPECT_EQ(ant.m_dHeading, 0.5);
    EXPECT_EQ(ant.m_nFrame, 2);
    EXPECT_EQ(platform::ScriptedRandRemaining(), 3u);
}

// Adding one to INT_MAX in a plain int is undefined in C++; the counter has to go on at INT_MIN,
// and the ant still takes its step.
TEST_F(AntTest, StepCounterWrapsInsteadOfOverflowing) {
    CAnt ant;
    ant.m_nFrame = INT_MAX;
    ant.Move();
    EXPECT_EQ(ant.m_nFrame, INT_MIN);
    EXPECT_EQ(ant.GetX(), 7.0);
}

TEST_F(AntTest, BouncesReflectTheHeadingOnlyWithTheDecimalConstants) {
    // BounceX gives 3.14 - h and BounceY 6.28 - h, with no return to the range of one turn: -7.5
    // becomes 10.64 and 20.0 becomes -13.72.
    const struct {
        void (CAnt::*bounce)();
        double heading, reflected;
    } cases[] = {
        {&CAnt::BounceX, 0.0, 3.14}, {&CAnt::BounceY, 0.0, 6.28},   {&CAnt::BounceX, 1.0, 2.14},
        {&CAnt::BounceY, 1.0, 5.28}, {&CAnt::BounceX, -7.5, 10.64}, {&CAnt::BounceY, 20.0, -13.72},
    };
    for (const auto& c : cases) {
        CAnt ant;
        Place(ant, 3, 4, c.heading);
        (ant.*c.bounce)();
        EXPECT_DOUBLE_EQ(ant.m_dHeading, c.reflected) << c.heading;
        (ant.*c.bounce)();
        // The same bounce twice restores the heading, up to the rounding of two subtractions,
        // hence the tolerance here.
        EXPECT_NEAR(ant.m_dHeading, c.heading, 1e-12) << c.heading;
        EXPECT_EQ(ant.GetX(), 3.0);
        EXPECT_EQ(ant.GetY(), 4.0);
    }
}

}  // namespace
