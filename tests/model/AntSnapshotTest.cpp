// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <atomic>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/Ant.h"
#include "platform/crt.h"

namespace {

// A walk of 60 steps from the origin at heading 0.61, turning by 0.0175 on every third step: it
// goes right and down all the way, so that x alone tells how far along it a place is.
constexpr double kStartHeading = 0.61;
constexpr int kTurnDraw = 1;
constexpr int kSteps = 60;
// Moves seen by the reader before the walks stop: reads that overlap moves need both threads
// running at once, which a busy machine grants only now and then.
constexpr int kMovesToSee = 20000;
constexpr std::size_t kMostAnts = 40000;

std::unique_ptr<CAnt> AtTheStart() {
    auto pAnt = std::make_unique<CAnt>();
    pAnt->m_dHeading = kStartHeading;
    return pAnt;
}

template <class AfterStep>
void Walk(CAnt& ant, AfterStep afterStep) {
    platform::ScriptRand(std::vector<int>(kSteps / 3, kTurnDraw));
    for (int n = 0; n < kSteps; ++n) {
        ant.Move();
        afterStep();
    }
}

// The places of the walk by their x, each with the y and the heading that the ant has there, as
// an ant that walks alone shows them.
using Places = std::map<double, std::pair<double, double>>;

Places WalkAlone() {
    auto pAnt = AtTheStart();
    Places places;
    auto record = [&] { places[pAnt->GetX()] = {pAnt->GetY(), pAnt->m_dHeading}; };
    record();
    Walk(*pAnt, record);
    return places;
}

// What one kind of reader saw: how often, and the first place off the walk.
struct Tally {
    int nReads = 0;
    int nOffTheWalk = 0;
    std::string first;

    void Check(bool bOnTheWalk, double x, double y, double heading) {
        ++nReads;
        if (!bOnTheWalk && nOffTheWalk++ == 0) {
            std::ostringstream out;
            out << "(" << x << ", " << y << ") heading " << heading;
            first = out.str();
        }
    }
};

// The worker walks ant after ant along the walk while the dialog's thread reads the one in
// motion as the figure, the hit test and the wall test do. Each read must give a place where the
// ant stood, with the heading it had there: never the new x with the old y, or the new place with
// the old heading.
TEST(AntSnapshot, ReadersNeverSeeAHalfWrittenMove) {
    const auto walk = WalkAlone();
    auto onTheWalk = [&walk](double x, double y) {
        auto it = walk.find(x);
        return it != walk.end() && it->second.first == y;
    };
    auto onTheWalkHeading = [&](double x, double y, double heading) {
        return onTheWalk(x, y) && walk.at(x).second == heading;
    };

    // The worker's ants, each new at its start (so none is reset under a reader) and kept alive.
    std::vector<std::unique_ptr<CAnt>> ants;
    ants.push_back(AtTheStart());
    std::atomic<CAnt*> pMoving{ants.back().get()};
    std::atomic<bool> bReading{false};
    std::atomic<bool> bSeenEnough{false};
    std::atomic<bool> bDone{false};

    std::thread worker([&] {
        while (!bReading) {
            std::this_thread::yield();
        }
        for (;;) {
            Walk(*ants.back(), [] {});
            if (bSeenEnough || ants.size() == kMostAnts) {
                break;
            }
            ants.push_back(AtTheStart());
            pMoving = ants.back().get();
        }
        bDone = true;
    });

    Tally pose, rect, point;
    int nMovesSeen = 0;
    double lastX = -1;
    bReading = true;
    while (!bDone) {
        CAnt* pAnt = pMoving;
        const CAnt::Pose p = pAnt->GetPose();
        if (p.x != lastX) {
            lastX = p.x;
            bSeenEnough = ++nMovesSeen >= kMovesToSee;
        }
        pose.Check(onTheWalkHeading(p.x, p.y, p.dHeading), p.x, p.y, p.dHeading);
        // A 30 x 30 rectangle around whole-number places: the centre is 15 in from the corner.
        const RECT rc = pAnt->GetRect();
        rect.Check(onTheWalk(rc.left + 15, rc.top + 15), rc.left + 15, rc.top + 15, 0);
        const POINT pt = pAnt->GetPoint();
        point.Check(onTheWalk(pt.x, pt.y), pt.x, pt.y, 0);
    }
    worker.join();
    platform::ClearRandScript();

    EXPECT_EQ(pose.nOffTheWalk, 0) << "of " << pose.nReads << ", first " << pose.first;
    EXPECT_EQ(rect.nOffTheWalk, 0) << "of " << rect.nReads << ", first " << rect.first;
    EXPECT_EQ(point.nOffTheWalk, 0) << "of " << point.nReads << ", first " << point.first;
    // Every ant went the whole walk.
    for (const auto& pAnt : ants) {
        const CAnt::Pose end = pAnt->GetPose();
        ASSERT_EQ(end.x, walk.rbegin()->first);
        ASSERT_TRUE(onTheWalkHeading(end.x, end.y, end.dHeading));
    }
}

}  // namespace
