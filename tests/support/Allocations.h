// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The heap allocations of one thread, for tests: counted, so that a test can show a path to make
// none, or failed, so that a test can run out of memory at a chosen step, on its own thread or on
// another that it starts. A test program that links this file has its global operator new
// replaced by one that does all three.
#pragma once

#include <cstddef>

namespace testing_support {

// Counts the calling thread's allocations from its construction to its end; one at a time per
// thread.
class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    int Allocations() const;
};

// From its construction to its end, the calling thread's allocations after the first `allowed`
// throw std::bad_alloc.
class AllocationFailure {
public:
    explicit AllocationFailure(int allowed);
    ~AllocationFailure();
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;
};

// From its construction to its end, the first allocation of exactly `size` bytes that a thread
// other than the constructing one makes throws std::bad_alloc; one at a time.
class AllocationFailureElsewhere {
public:
    explicit AllocationFailureElsewhere(std::size_t size);
    ~AllocationFailureElsewhere();
    AllocationFailureElsewhere(const AllocationFailureElsewhere&) = delete;
    AllocationFailureElsewhere& operator=(const AllocationFailureElsewhere&) = delete;

    // Whether that allocation has come and failed.
    bool Failed() const;
};

}  // namespace testing_support
