// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "app/AboutDlg.h"

CAboutDlg::CAboutDlg() : CDialog(CAboutDlg::IDD, nullptr) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}

// The map adds no entries, so every message lookup falls through to CDialog's map.
BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()
