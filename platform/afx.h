// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The platform as the game's code includes it: types, C runtime, clock, locks, lists, threads,
// GDI, windows, dialogs, menus, message boxes, the application object, system services and the
// resources.
#pragma once

#include "platform/clock.h"
#include "platform/cpoint.h"
#include "platform/crect.h"
#include "platform/crt.h"
#include "platform/cstring.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/list.h"
#include "platform/mainwnd.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/msgmap.h"
#include "platform/paintdc.h"
#include "platform/resources.h"
#include "platform/styles.h"
#include "platform/sync.h"
#include "platform/system.h"
#include "platform/thread.h"
#include "platform/types.h"
#include "platform/winapp.h"
#include "platform/window.h"
#include "platform/window_registry.h"
