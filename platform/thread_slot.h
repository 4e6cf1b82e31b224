// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// ThreadSlot<T>: a T of which each thread has its own, made on the thread's first use and
// destroyed when the thread ends. A thread_local natively. Where the program's threads are
// cooperative threads of one system thread (the web build), a thread_local would be one variable
// shared by all of them, so each thread's T hangs on a thread-specific key, which that build keeps
// per cooperative thread.
#pragma once

#if VARNEL_COOPERATIVE_THREADS
#include <pthread.h>
#endif

namespace platform {

template <class T>
class ThreadSlot {
public:
#if VARNEL_COOPERATIVE_THREADS
    static T& Get() {
        static const pthread_key_t key = [] {
            pthread_key_t made{};
            pthread_key_create(&made, [](void* value) { delete static_cast<T*>(value); });
            return made;
        }();
        auto* value = static_cast<T*>(pthread_getspecific(key));
        if (value == nullptr) {
            value = new T();
            pthread_setspecific(key, value);
        }
        return *value;
    }
#else
    static T& Get() {
        thread_local T value;
        return value;
    }
#endif
};

}  // namespace platform
