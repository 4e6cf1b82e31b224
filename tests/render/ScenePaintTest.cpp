// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "model/AntScene.h"
#include "platform/gdi.h"
#include "tests/platform/GdiCanvas.h"
#include "tests/support/Allocations.h"
#include "tests/support/FieldColors.h"

namespace {

using testing_gdi::Canvas;

// Checks, pixel by pixel, what a scene's Paint leaves on an in-memory window, and what the scene's
// back buffer costs in GDI objects and allocations. Most tests place ants with a known position
// and heading, paint, and compare the window with pixel sets built from Disc. The others read the
// back buffer's members or the live object count around a paint. The first Paint decides the
// buffer for good, so the order of SetBounds and Paint matters throughout.
constexpr COLORREF kWindow = RGB(7, 7, 7);  // what the window had before the paint
using testing_support::kDeadAntColor;
using testing_support::kFieldColor;
using testing_support::kLiveAntColor;

using Pixels = std::set<std::pair<int, int>>;

// The scene's list takes ownership, so the returned pointer is only borrowed and must not be used
// after the scene's Clear.
CAnt* PlaceAnt(CAntScene& scene, double x, double y) {
    auto ant = std::make_unique<CAnt>();
    ant->SetPos(x, y);
    return scene.m_ants.Add(std::move(ant));
}

// The pixels of a radius-2 disc centred at (x, y): its 4 x 4 box without the corners.
Pixels Disc(int x, int y) {
    // The loops are half-open, so the box leans up and left: a centre of 60 covers 58 to 61 on
    // each axis.
    Pixels out;
    for (int py = y - 2; py < y + 2; ++py) {
        for (int px = x - 2; px < x + 2; ++px) {
            if ((px != x - 2 && px != x + 1) || (py != y - 2 && py != y + 1)) {
                out.insert({px, py});
            }
        }
    }
    return out;
}

// A scene with bounds (20, 30, 220, 180) painted onto a 240 x 200 window.
class ScenePaint : public ::testing::Test {
protected:
    ScenePaint() : window(240, 200) {
        scene.SetBounds(20, 30, 220, 180);
        window.Fill(kWindow);
    }

    CAnt* AddAnt(double x, double y, double heading, BOOL dead = FALSE) {
        CAnt* ant = PlaceAnt(scene, x, y);
        ant->m_dHeading = heading;
        ant->m_bDead = dead;
        return ant;
    }

    // Every window pixel must be `colour` on `pixels`, the field colour elsewhere in the field
    // and untouched outside it.
    void ExpectPicture(const Pixels& pixels, COLORREF colour) {
        // A fatal assertion leaves only this helper, so the first wrong pixel ends the comparison
        // but not the calling test.
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 240; ++x) {
                // Right and bottom edges are exclusive: column 219 and row 179 are the last in the
                // field.
                const bool inField = x >= 20 && x < 220 && y >= 30 && y < 180;
                const COLORREF expected =
                    !inField ? kWindow : (pixels.count({x, y}) ? colour : kFieldColor);
                ASSERT_EQ(window.dc.GetPixel(x, y), expected) << "at " << x << "," << y;
            }
        }
    }

    CAntScene scene;
    Canvas window;
};

TEST_F(ScenePaint, WithoutAntsFillsExactlyTheField) {
    scene.Paint(&window.dc);
    ExpectPicture({}, 0);
}

TEST_F(ScenePaint, APassAllocatesNothingOnceTheBackBufferIsMade) {
    for (int i = 0; i < 20; ++i) {
        AddAnt(30.0 + 9 * i, 40.0 + 6 * i, 0.3 * i, i % 3 == 0);
    }
    // The first pass creates the back buffer, so it has to run before counting starts.
    scene.Paint(&window.dc);
    testing_support::AllocationCount count;
    for (int pass = 0; pass < 10; ++pass) {
        scene.Paint(&window.dc);
    }
    EXPECT_EQ(count.Allocations(), 0);
}

TEST_F(ScenePaint, AntIsThreeDiscsAlongItsHeadingTruncatedAfterTheAddition) {
    // Centres lie 0, 5 and 10 along the heading. With heading 3.14 the second x is 100 - 4.999994
    // = 95.000006, giving 95; truncating the offset first would give 96. With 1.57 the second y is
    // 104.999998, giving 104 and not 105.
    const struct {
        double x, y, heading;
        POINT centres[3];
    } cases[] = {
        {100.7, 50.2, 0.0, {{100, 50}, {105, 50}, {110, 50}}},
        {100.0, 50.0, 3.14, {{100, 50}, {95, 50}, {90, 50}}},
        {100.6, 50.8, std::acos(-1.0) / 3, {{100, 50}, {103, 55}, {105, 59}}},
        {100.0, 100.0, 1.57, {{100, 100}, {100, 104}, {100, 109}}},
    };
    for (const auto& c : cases) {
        scene.Clear();
        AddAnt(c.x, c.y, c.heading);
        scene.Paint(&window.dc);
        Pixels expected;
        for (POINT p : c.centres) {
            expected.merge(Disc(p.x, p.y));
        }
        SCOPED_TRACE(c.heading);
        ExpectPicture(expected, kLiveAntColor);
    }
}

TEST_F(ScenePaint, DeadAntIsMidGrayAndLiveAntDarkGray) {
    for (BOOL dead : {FALSE, TRUE}) {
        scene.Clear();
        AddAnt(60, 60, 0.0, dead);
        scene.Paint(&window.dc);
        EXPECT_EQ(window.dc.GetPixel(60, 60), dead ? kDeadAntColor : kLiveAntColor);
        EXPECT_EQ(window.dc.GetPixel(70, 60), dead ? kDeadAntColor : kLiveAntColor);
    }
}

TEST_F(ScenePaint, LaterAntCoversEarlierOne) {
    for (BOOL firstDead : {FALSE, TRUE}) {
        scene.Clear();
        AddAnt(60, 60, 0.0, firstDead);
        // The discs are centred at x 60, 65 and 70 for the first ant and 65, 70 and 75 for this
        // one, so two coincide.
        AddAnt(65, 60, 0.0, !firstDead);
        scene.Paint(&window.dc);
        const COLORREF second = firstDead ? kLiveAntColor : kDeadAntColor;
        const COLORREF first = firstDead ? kDeadAntColor : kLiveAntColor;
        EXPECT_EQ(window.dc.GetPixel(65, 60), second) << "shared disc";
        EXPECT_EQ(window.dc.GetPixel(70, 60), second) << "shared disc";
        EXPECT_EQ(window.dc.GetPixel(60, 60), first) << "the first ant's own disc";
    }
}

TEST_F(ScenePaint, DiscReachingPastTheFieldIsCutAtItsEdge) {
    // This heading points up and left, putting the other two discs wholly outside the field. The
    // first covers x 18 to 21 and y 28 to 31; the field keeps four of those pixels, less the cut
    // corner (21, 31).
    AddAnt(20, 30, 3.14 * 1.25);
    scene.Paint(&window.dc);
    ExpectPicture({{20, 30}, {21, 30}, {20, 31}}, kLiveAntColor);
}

TEST_F(ScenePaint, BackBitmapReachesFromTheOriginToTheFieldsFarCornerAndKeepsItsSize) {
    const int before = AfxGetGdiObjectCount();
    scene.Paint(&window.dc);
    EXPECT_EQ(AfxGetGdiObjectCount(), before + 2) << "the back buffer's DC and bitmap";
    EXPECT_FALSE(scene.m_bBackDirty);
    BITMAP bm{};
    scene.m_bmBack.GetBitmap(&bm);
    EXPECT_EQ(std::make_pair(bm.bmWidth, bm.bmHeight), std::make_pair(220, 180));

    // Larger bounds after the first paint must not cause a new bitmap.
    scene.SetBounds(0, 0, 240, 200);
    scene.Paint(&window.dc);
    scene.m_bmBack.GetBitmap(&bm);
    EXPECT_EQ(std::make_pair(bm.bmWidth, bm.bmHeight), std::make_pair(220, 180));
    EXPECT_EQ(AfxGetGdiObjectCount(), before + 2);
}

TEST_F(ScenePaint, CopiesOnlyTheFieldsRectangleOfTheBuffer) {
    scene.Paint(&window.dc);
    // Spoil the buffer around the field: none of it may reach the window.
    scene.m_dcBack.SetPixel(19, 30, RGB(1, 2, 3));
    // Both spoiled pixels touch the field's top-left corner (20, 30), one to its left and one
    // above, so a copy starting one pixel early would show.
    scene.m_dcBack.SetPixel(20, 29, RGB(1, 2, 3));
    window.Fill(kWindow);
    scene.Paint(&window.dc);
    ExpectPicture({}, 0);
}

TEST_F(ScenePaint, PassesLeaveTheLiveObjectCountAsItWas) {
    for (int i = 0; i < 20; ++i) {
        AddAnt(30 + 9 * i, 40 + 6 * i, 0.3 * i, i % 3 == 0);
    }
    scene.Paint(&window.dc);
    // The baseline includes the buffer's own objects; one object leaked per pass would then show
    // as 50 extra.
    const int afterFirst = AfxGetGdiObjectCount();
    for (int i = 0; i < 50; ++i) {
        scene.Paint(&window.dc);
    }
    EXPECT_EQ(AfxGetGdiObjectCount(), afterFirst);
}

TEST(ScenePaintLifetime, FailedFirstCreationIsNotRetried) {
    Canvas window(50, 50);
    window.Fill(kWindow);
    CAntScene scene;
    scene.Paint(&window.dc);  // no bounds yet: no bitmap can be made
    // The flag is cleared even though creation failed, which is why valid bounds set later still
    // give no bitmap and the window stays untouched.
    EXPECT_FALSE(scene.m_bBackDirty);
    EXPECT_EQ(scene.m_bmBack.GetSafeHandle(), nullptr);
    scene.SetBounds(5, 5, 40, 40);
    PlaceAnt(scene, 10.0, 10.0);
    scene.Paint(&window.dc);
    EXPECT_EQ(scene.m_bmBack.GetSafeHandle(), nullptr);
    for (POINT p : {POINT{5, 5}, POINT{10, 10}, POINT{39, 39}}) {
        EXPECT_EQ(window.dc.GetPixel(p.x, p.y), kWindow) << p.x << "," << p.y;
    }
}

TEST(ScenePaintLifetime, DestroyingTheSceneFreesItsBackBuffer) {
    Canvas window(50, 50);
    // Taken once the window exists, so that only the scene's objects can change the count.
    const int before = AfxGetGdiObjectCount();
    {
        CAntScene scene;
        scene.SetBounds(5, 5, 40, 40);
        PlaceAnt(scene, 10.0, 10.0);
        scene.Paint(&window.dc);
        // Proves that the buffer was really made and used, without which the final count would
        // show nothing. The pixel is the centre of the ant's first disc, which does not depend on
        // the heading left unset here.
        EXPECT_EQ(window.dc.GetPixel(10, 10), kLiveAntColor);
    }
    EXPECT_EQ(AfxGetGdiObjectCount(), before);
}

}  // namespace
