// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The web backend: the object behind platform::Backend() in the Emscripten build. The browser's
// main thread is its window system (library_varnel.js); this side runs on the GUI thread and
// reaches the page only through the proxied calls of PageCalls.h.
#pragma once

#include "platform/web/PageEvents.h"

namespace webbackend {

// Where the page's handlers put what they turn page events into; any thread.
PageEvents& EventsFromPage();

}  // namespace webbackend
