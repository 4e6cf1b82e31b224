// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The web backend: the object behind platform::Backend() in the Emscripten build. The page, on the
// browser's main thread, is its window system (library_*.js); this side reaches it only through
// the calls of PageCalls.h.
#pragma once

#include "platform/web/PageEvents.h"

namespace webbackend {

// Where the page's handlers put what they turn page events into; any thread.
PageEvents& EventsFromPage();

}  // namespace webbackend
