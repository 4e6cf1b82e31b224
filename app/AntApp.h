// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// CAntApp: the application object. Its only work is to run the main dialog modally; when the
// dialog ends, so does the program.
#pragma once

#include "platform/afx.h"

class CAntApp : public CWinApp {
public:
    CAntApp();

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CAntApp theApp;
