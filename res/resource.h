// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The identifiers of the program's resources: dialog templates, strings, the icon, the system-menu
// command and the controls of the main dialog. IDOK comes from the platform.
#pragma once

#define IDM_ABOUTBOX 0x0010
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_ANT_DIALOG 102
#define IDR_MAINFRAME 128
#define IDC_FIELD 1000
#define IDC_START 1005
#define IDC_STOP 1006
// String 103, the closing message, is the game task's: IDS_ALLKILLED in task/AntGameTask.h.

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
