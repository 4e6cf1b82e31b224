// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <chrono>
#include <climits>
#include <future>
#include <limits>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "model/Sprite.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A new sprite is a ten-pixel box at the origin that steps a pixel at a time.
TEST(Sprite, ANewSpriteIsATenPixelBoxAtTheOriginSteppingByOne) {
    CSprite sprite;
    sprite.StepBoth();
    EXPECT_EQ(sprite.GetRect(), (RECT{-4, -4, 6, 6}));
    EXPECT_EQ(sprite.GetTop(), -4.0);
    EXPECT_EQ(sprite.GetRight(), 6.0);
}

TEST(Sprite, RectHalvesTheSizeAsIntegersAndTruncatesTowardZero) {
    const struct {
        double x, y;
        int w, h;
        RECT rect;
    } cases[] = {
        {100, 0, 11, 10, {95, -5, 105, 5}},
        {-0.5, -0.5, 10, 10, {-5, -5, 4, 4}},
        {100.7, -100.7, 30, 30, {85, -115, 115, -85}},
        {0, 0, -11, 11, {5, -5, -5, 5}},
        {0, 0, 0, 1, {0, 0, 0, 0}},
        {2147483640.0, -2147483640.0, 30, 30, {2147483625, INT_MIN, INT_MIN, -2147483625}},
        {1e300, -1e300, 10, 10, {INT_MIN, INT_MIN, INT_MIN, INT_MIN}},
        {kNaN, 3.5, 10, 10, {INT_MIN, -1, INT_MIN, 8}},
    };
    for (const auto& c : cases) {
        CSprite sprite;
        sprite.SetPos(c.x, c.y);
        sprite.SetWidth(c.w);
        sprite.SetHeight(c.h);
        EXPECT_EQ(sprite.GetRect(), c.rect) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST(Sprite, EdgesUseExactHalvesWithoutRounding) {
    CSprite sprite;
    sprite.SetPos(100, 50);
    sprite.SetWidth(11);
    sprite.SetHeight(7);
    EXPECT_EQ(sprite.GetLeft(), 94.5);
    EXPECT_EQ(sprite.GetRight(), 105.5);
    EXPECT_EQ(sprite.GetTop(), 46.5);
    EXPECT_EQ(sprite.GetBottom(), 53.5);
    EXPECT_EQ(sprite.GetWidth(), 11);
    EXPECT_EQ(sprite.GetHeight(), 7);
}

TEST(Sprite, PointTruncatesTowardZero) {
    const struct {
        double x, y;
        POINT point;
    } cases[] = {
        {3.9, -3.9, {3, -3}},
        {-0.5, 0.99, {0, 0}},
        {2147483647.5, -2147483648.5, {INT_MAX, INT_MIN}},
        {1e10, kNaN, {INT_MIN, INT_MIN}},
    };
    for (const auto& c : cases) {
        CSprite sprite;
        sprite.SetPos(c.x, c.y);
        EXPECT_EQ(sprite.GetPoint(), c.point) << c.x << "," << c.y;
    }
}

TEST(Sprite, HitTestIsHalfOpen) {
    const struct {
        int x, y;
        BOOL hit;
    } cases[] = {
        {85, 85, TRUE},    {114, 114, TRUE}, {100, 100, TRUE}, {115, 100, FALSE},
        {100, 115, FALSE}, {84, 100, FALSE}, {100, 84, FALSE},
    };
    CSprite sprite;
    sprite.SetPos(100, 100);
    sprite.SetWidth(30);
    sprite.SetHeight(30);
    for (const auto& c : cases) {
        EXPECT_EQ(sprite.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
    }
}

TEST(Sprite, HitTestGoesThroughTheVirtualRect) {
    struct CWideSprite : CSprite {
        RECT GetRect() override { return RECT{0, 0, 1000, 1000}; }
    } sprite;
    EXPECT_TRUE(sprite.HitTest(500, 500));
    EXPECT_FALSE(sprite.HitTest(-1, 0));
}

// Each move goes from where the sprite stands, by its own steps (or by what MoveBy is given), and
// leaves the steps as they were.
TEST(Sprite, MovesGoFromWhereTheSpriteStandsByItsSteps) {
    using Op = void (*)(CSprite&);
    const struct {
        const char* name;
        Op op;
        double x, y;
    } cases[] = {
        {"MoveBy", [](CSprite& s) { s.MoveBy(-0.5, 4); }, 9.5, 24},
        {"StepLeft", [](CSprite& s) { s.StepLeft(); }, 7.5, 20},
        {"StepRight", [](CSprite& s) { s.StepRight(); }, 12.5, 20},
        {"StepUp", [](CSprite& s) { s.StepUp(); }, 10, 19.75},
        {"StepDown", [](CSprite& s) { s.StepDown(); }, 10, 20.25},
        {"StepBoth", [](CSprite& s) { s.StepBoth(); }, 12.5, 20.25},
    };
    for (const auto& c : cases) {
        CSprite sprite;
        sprite.SetPos(10.0, 20.0);
        sprite.m_dStepX = 2.5;
        sprite.m_dStepY = 0.25;
        c.op(sprite);
        EXPECT_EQ(sprite.GetX(), c.x) << c.name;
        EXPECT_EQ(sprite.GetY(), c.y) << c.name;
        EXPECT_EQ(sprite.m_dStepX, 2.5) << c.name;
        EXPECT_EQ(sprite.m_dStepY, 0.25) << c.name;
        EXPECT_EQ(sprite.m_nFrame, 0) << c.name;
    }
}

// A sprite that looks at itself in the middle of its own move, as a move that folds the wall
// test in would.
class CLookingSprite : public CSprite {
public:
    template <class Look>
    void MoveAndLook(Look look) {
        CMoveScope move(*this);
        StepBoth();
        look();
    }
};

// What the mover reads of its sprite inside its move is the sprite as the move has left it so
// far. It runs on a thread of its own, which is left behind should a read never return.
TEST(Sprite, TheMoverReadsItsOwnSpriteInsideItsMove) {
    struct Seen {
        POINT point;
        RECT rect;
        BOOL hit;
        CSprite::Centre centre;
    };
    auto sprite = std::make_shared<CLookingSprite>();
    sprite->SetPos(10.0, 20.0);
    auto seen = std::make_shared<std::promise<Seen>>();
    std::future<Seen> looked = seen->get_future();
    std::thread([sprite, seen] {
        sprite->MoveAndLook([&] {
            seen->set_value(Seen{sprite->GetPoint(), sprite->GetRect(), sprite->HitTest(6, 16),
                                 sprite->GetCentre()});
        });
    }).detach();
    ASSERT_EQ(looked.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "a read inside the sprite's own move never returned";
    const Seen got = looked.get();
    EXPECT_EQ(got.point, (POINT{11, 21}));
    EXPECT_EQ(got.rect, (RECT{6, 16, 16, 26}));
    EXPECT_TRUE(got.hit);
    EXPECT_EQ(got.centre.x, 11.0);
    EXPECT_EQ(got.centre.y, 21.0);
}

// One thread at a time moves a sprite: a second mover while a move is under way fails loudly in
// a debug build (readers could otherwise take half of one move for a whole one).
TEST(SpriteDeathTest, ASecondThreadMovingTheSpriteDuringAMoveFailsInADebugBuild) {
    EXPECT_DEBUG_DEATH(
        {
            CLookingSprite sprite;
            std::promise<void> moving;
            std::promise<void> release;
            std::thread mover([&] {
                sprite.MoveAndLook([&] {
                    moving.set_value();
                    release.get_future().wait();
                });
            });
            moving.get_future().wait();
            sprite.StepBoth();
            release.set_value();
            mover.join();
        },
        "one thread at a time");
}

}  // namespace
