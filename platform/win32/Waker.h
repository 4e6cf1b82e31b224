// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// A message-only window through which other threads wake the GUI thread: their requests wait
// in the layer's own queues, and the waker only says that there is something to take.
#pragma once

#include <string>

#include "platform/win32/NativeTypes.h"

namespace win32 {

// On the GUI thread, before any other thread may wake it. False, with the system's reason, when
// its window cannot be made.
bool StartWaker(LayerSink& sink, std::string* pReason);
void StopWaker();

// Any thread: LayerSink::Woken runs soon on the GUI thread. Never blocks.
void PostWake();

// GUI thread: LayerSink::Woken runs once after `milliseconds`; a later call moves the time.
void WakeAfter(unsigned milliseconds);

}  // namespace win32
