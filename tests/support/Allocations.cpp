// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "tests/support/Allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool t_bCounting = false;
thread_local int t_nAllocations = 0;
// Allocations left before they fail; negative: none fails.
thread_local int t_nAllowed = -1;

}  // namespace

void* operator new(std::size_t size) {
    if (t_nAllowed == 0) {
        throw std::bad_alloc();
    }
    if (t_nAllowed > 0) {
        --t_nAllowed;
    }
    if (t_bCounting) {
        ++t_nAllocations;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace testing_support {

AllocationCount::AllocationCount() {
    t_nAllocations = 0;
    t_bCounting = true;
}

AllocationCount::~AllocationCount() {
    t_bCounting = false;
}

int AllocationCount::Allocations() const {
    return t_nAllocations;
}

AllocationFailure::AllocationFailure(int allowed) {
    t_nAllowed = allowed;
}

AllocationFailure::~AllocationFailure() {
    t_nAllowed = -1;
}

}  // namespace testing_support
