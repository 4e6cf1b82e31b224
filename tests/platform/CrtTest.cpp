// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/crt.h"

namespace {

// Pins the random generator to the C runtime's known sequence and the conversion from double to
// its result for each kind of input. The generator keeps its state between calls, so each test
// seeds it before relying on values.
TEST(Rand, SeedOneGivesTheRuntimesKnownSequence) {
    crt::srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) {
        EXPECT_EQ(crt::rand(), value);
    }
}

TEST(Rand, ReseedingRestartsTheSequenceAndValuesStayIn15Bits) {
    crt::srand(12345);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        first.push_back(crt::rand());
        EXPECT_GE(first.back(), 0);
        EXPECT_LE(first.back(), 32767);
    }
    crt::srand(12345);
    for (int value : first) {
        EXPECT_EQ(crt::rand(), value);
    }
}

TEST(Rand, ScriptedValuesComeFirstWithoutMovingTheGenerator) {
    crt::srand(1);
    platform::ScriptRand({250, 7});
    EXPECT_EQ(crt::rand(), 250);
    EXPECT_EQ(platform::ScriptedRandRemaining(), 1u);
    EXPECT_EQ(crt::rand(), 7);
    // The two scripted values came from the queue, so the first generated one is still 41, the
    // first for seed 1.
    EXPECT_EQ(crt::rand(), 41);
}

TEST(TruncToInt, TruncatesTowardZeroAndGivesIntMinOutsideTheRange) {
    const struct {
        double in;
        int out;
    } cases[] = {
        {3.9, 3},
        {-3.9, -3},
        {-0.5, 0},
        {2147483647.9, INT_MAX},
        {-2147483648.9, INT_MIN},
        {2147483648.0, INT_MIN},
        {-2147483649.0, INT_MIN},
        {1e300, INT_MIN},
        {std::numeric_limits<double>::infinity(), INT_MIN},
        {-std::numeric_limits<double>::infinity(), INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), INT_MIN},
    };
    // The range applies after truncation: 2147483647.9 still fits as INT_MAX, while 2147483648.0
    // does not and gives INT_MIN, as do NaN and the infinities.
    for (const auto& c : cases) {
        EXPECT_EQ(crt::TruncToInt(c.in), c.out) << c.in;
    }
}

}  // namespace
