// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The pieces of the C runtime that the game relies on bit for bit: the 15-bit generator behind
// rand()/srand() and the truncating double-to-int conversion.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace crt {

constexpr int RAND_MAX_VALUE = 0x7FFF;

// One generator for the whole process: state = state * 214013 + 2531011, value = bits 16..30.
// The state starts at 1, as if srand(1) had been called.
int rand();
void srand(unsigned seed);

// Truncates toward zero. NaN and values outside the int range give INT_MIN, the "integer
// indefinite" of the original runtime's conversion, instead of undefined behaviour.
int TruncToInt(double d);

}  // namespace crt

namespace platform {

// Test seam: the next calls of crt::rand() return these values, in order, before the generator
// takes over again. The generator's state does not move while scripted values are served.
void ScriptRand(std::vector<int> values);
std::size_t ScriptedRandRemaining();
// Test seam: until ClearRandScript, crt::rand() returns what `next` returns, called on the
// caller's thread: where the caller stands when it draws is the test's to look at.
void ScriptRandFrom(std::function<int()> next);
void ClearRandScript();

}  // namespace platform
