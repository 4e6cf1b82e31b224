// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Counts the heap allocations of one thread, so that a test can show a path to make none. A test
// program that links this file has its global operator new replaced by a counting one.
#pragma once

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

}  // namespace testing_support
