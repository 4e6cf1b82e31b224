// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The rules that the layer applies for every backend to what the window system reports.

#include <gtest/gtest.h>

#include "platform/backend.h"

namespace {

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

}  // namespace
