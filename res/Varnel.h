// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The program's resource table in its own language, Japanese: both dialog templates, the string
// table and the icon. It is put in force before main() runs, so every window finds its template by
// id; the translations sit beside it (res/Languages.h).
#pragma once

#include "platform/resources.h"

const platform::ResourceTable& VarnelResources();
