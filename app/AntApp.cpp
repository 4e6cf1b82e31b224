// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "app/AntApp.h"

#include "app/AntDlg.h"

BEGIN_MESSAGE_MAP(CAntApp, CWinApp)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CAntApp::CAntApp() : CWinApp(nullptr) {}

// The one application object; the framework finds it before main() runs.
CAntApp theApp;

BOOL CAntApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    CAntDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();

    // The dialog has closed: end the program instead of entering a message loop.
    return FALSE;
}
