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

// GUI thread: LayerSink::Woken runs after `milliseconds`; a later call moves the time. Two timers
// stand behind it (FramePacing.h): a wake that sets no next frame ends the run of frames, whose
// timer period is given back, and LayerSink::Woken runs once more a little later, when the other
// timer fires.
void WakeAfter(unsigned milliseconds);

}  // namespace win32
