// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// A message box that a worker asks for, as a game's worker does, for the tests of the backends.
#pragma once

#include <future>
#include <memory>
#include <thread>

#include "platform/msgbox.h"

namespace testing_support {

// Asks for a box on a thread of its own, which is left behind should the box never be answered:
// a test that fails then still ends.
inline std::future<int> BoxFromAWorker(const char* text) {
    auto answer = std::make_shared<std::promise<int>>();
    std::future<int> answered = answer->get_future();
    std::thread([answer, text] { answer->set_value(AfxMessageBox(text)); }).detach();
    return answered;
}

}  // namespace testing_support
