// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// CWinApp: the one application object. Its constructor makes it the current application, which
// the entry point (platform/appmain.cpp) finds and runs: InitInstance, then Run unless it fails.
#pragma once

#include <string>

#include "platform/msgmap.h"
#include "platform/types.h"

class CWnd;

class CWinApp : public CCmdTarget {
public:
    // A NULL name gives the executable's title.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // FALSE ends the application at once, with ExitInstance's exit code (AfxWinMain).
    virtual BOOL InitInstance();
    // Runs the event loop until the last window is gone, then ExitInstance.
    virtual int Run();
    virtual int ExitInstance();

    HICON LoadIcon(UINT nIDResource) const;

    // The three-dimensional look of the controls is the system's own here.
    BOOL Enable3dControlsStatic() { return TRUE; }

    // There is no help file: asking for help does nothing.
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    std::string m_appName;
    std::string m_exeName;
};

CWinApp* AfxGetApp();

// Hosting OLE controls needs nothing here.
inline void AfxEnableControlContainer() {}

namespace platform {

// The framework's start: creates the window system's application, runs the current CWinApp and
// returns the process's exit code: 1 when the application could not start or its main window
// (CWinApp::m_pMainWnd, run with DoModal) could not open, else what ExitInstance or Run gives.
int AfxWinMain(int argc, char** argv);

}  // namespace platform
