// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// AfxMessageBox: a modal message box from any thread, owned by the calling thread's main window,
// and the types that choose its buttons and icon.
#pragma once

#include "platform/messages.h"
#include "platform/types.h"

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONMASK = 0x000000F0;

// Any thread: shows a modal box owned by AfxGetMainWnd() and returns the player's answer (IDOK,
// IDCANCEL). The box gets an exclamation icon when nType asks for none. Its caption is the
// application's title. If the owner is destroyed before the player answers, the call returns 0 at
// once.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
