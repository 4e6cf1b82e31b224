// The platform as the game's code includes it: types, C runtime, clock, locks, lists, threads,
// GDI, windows, dialogs, the application object and the resources.
#pragma once

#include "platform/clock.h"
#include "platform/crt.h"
#include "platform/cstring.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/list.h"
#include "platform/paintdc.h"
#include "platform/resources.h"
#include "platform/sync.h"
#include "platform/thread.h"
#include "platform/types.h"
#include "platform/winapp.h"
#include "platform/window.h"
