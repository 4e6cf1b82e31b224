// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The rules that the layer applies for every backend to what the window system reports.

#include <vector>

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/icon_choice.h"
#include "platform/placement.h"

namespace {

// The expected width equals (advance + 26) / 52 in integer division, while the height passes
// through unchanged: 338 gives 364 / 52 = 7, but 337 gives 363 / 52 = 6.
TEST(DialogBaseUnits, TheAlphabetsAdvanceOverFiftyTwoRoundedHalfUpAndTheHeight) {
    struct Case {
        int advance;
        int height;
        SIZE units;
    };
    const Case cases[] = {
        {364, 13, {7, 13}},  // the product's font at 96 dpi: exactly 7
        {363, 13, {7, 13}},  // 6.98: up, not truncated
        {338, 15, {7, 15}},  // 6.5: half goes up
        {337, 15, {6, 15}},  // 6.48: down
        {389, 16, {7, 16}},  // 7.48
        {390, 16, {8, 16}},  // 7.5
        {0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::BaseUnits(platform::DialogFontMetrics{c.advance, c.height}), c.units)
            << "advance " << c.advance;
    }
}

TEST(NearestIconImage, TheNearestSizeAndOfTwoAsNearTheLarger) {
    // Only a width is declared, so the search has to be a template that needs nothing else of an
    // image.
    struct Image {
        int width;
    };
    struct Case {
        int size;
        int width;  // of the image chosen
    };
    // Each pair around a midpoint pins the tie rule: 23 is 7 from 16 and 9 from 32, so 16 wins; 24
    // is 8 from both, so the larger wins.
    const Case cases[] = {
        {8, 16},                       // smaller than every image
        {16, 16},                      // exact
        {23, 16}, {24, 32},            // as near to 16 as to 32
        {25, 32}, {39, 32}, {40, 48},  // as near to 32 as to 48
        {64, 48},                      // larger than every image
    };
    std::vector<Image> ascending{{16}, {32}, {48}};
    std::vector<Image> descending(ascending.rbegin(), ascending.rend());
    // Both orders are tried so that a tie cannot be settled by position: a search that keeps the
    // first of two equals would pass 24 in the descending list and fail it in the ascending one.
    for (const auto& images : {ascending, descending}) {
        for (const Case& c : cases) {
            const Image* chosen = platform::NearestImage(images, c.size);
            ASSERT_NE(chosen, nullptr);
            EXPECT_EQ(chosen->width, c.width)
                << "size " << c.size << ", first image " << images.front().width;
        }
    }
    // With no image to choose from the answer is null, so a caller has to check before
    // dereferencing it.
    EXPECT_EQ(platform::NearestImage(std::vector<Image>{}, 32), nullptr);
}

// Each axis is centred by itself, start + (span - size) / 2, then held inside the work area. An
// owner at 1800 to 2200 and a width of 300 give 1850, pulled back to 1920 - 300 = 1620.
TEST(DialogPlacement, CentredOverTheOwnerElseTheWorkAreaAndKeptInsideTheWorkArea) {
    using platform::ScreenPoint;
    using platform::ScreenRect;
    const ScreenRect work{0, 0, 1920, 1040};  // a 1080-line screen above a task bar
    struct Case {
        const char* what;
        int width;
        int height;
        // An empty rectangle is still a rectangle, so this flag, not the owner's value, decides
        // whether a null owner is passed.
        bool owned;
        ScreenRect owner;
        ScreenRect workArea;
        ScreenPoint at;
    };
    // For the odd half, 10 + (99 - 100) / 2 stays 10, where rounding down would give 9. A frame
    // larger than the work area cannot meet both edges; the left and top ones win, which keeps its
    // title bar reachable.
    const Case cases[] = {
        {"no owner: the work area's centre", 400, 300, false, {}, work, {760, 370}},
        {"no owner, a work area beside the primary one",
         400,
         300,
         false,
         {},
         {1920, 24, 3200, 1024},
         {2360, 374}},
        {"over the owner", 200, 100, true, {100, 100, 900, 700}, work, {400, 350}},
        {"an odd half truncated toward zero", 100, 100, true, {10, 10, 109, 109}, work, {10, 10}},
        {"owner at the bottom-right edge",
         300,
         200,
         true,
         {1800, 980, 2200, 1280},
         work,
         {1620, 840}},
        {"owner at the top-left edge", 300, 200, true, {-50, -20, 150, 80}, work, {0, 0}},
        {"owner off the work area", 200, 100, true, {3000, 2000, 3400, 2300}, work, {1720, 940}},
        {"larger than the work area, no owner", 2000, 1100, false, {}, work, {0, 0}},
        {"larger than the work area, owned",
         2000,
         1100,
         true,
         {1000, 500, 1400, 800},
         work,
         {0, 0}},
        {"larger than a work area away from the origin",
         1400,
         1100,
         false,
         {},
         {1920, 24, 3200, 1024},
         {1920, 24}},
    };
    for (const Case& c : cases) {
        const ScreenPoint at =
            platform::CentredFrame(c.width, c.height, c.owned ? &c.owner : nullptr, c.workArea);
        EXPECT_EQ(at, c.at) << c.what << ": got (" << at.x << ", " << at.y << ")";
    }
}

}  // namespace
