// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/winapp.h"

#include <cstdio>

#include "platform/backend.h"
#include "platform/gui_thread.h"
#include "platform/language.h"
#include "platform/mainwnd.h"
#include "platform/system.h"

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_appName(lpszAppName != nullptr ? lpszAppName : platform::ExecutableTitle()),
      m_exeName(platform::ExecutableTitle()) {
    m_pszAppName = m_appName.c_str();
    m_pszExeName = m_exeName.c_str();
    platform::RegisterApplication(this, &m_pMainWnd);
}

CWinApp::~CWinApp() {
    platform::UnregisterApplication(this);
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    platform::Backend().RunApplication();
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    return 0;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    return ::LoadIcon(AfxGetResourceHandle(), nIDResource);
}

void CWinApp::OnHelp() {}

CWinApp* AfxGetApp() {
    // Only CWinApp registers an application with the window layer.
    return static_cast<CWinApp*>(platform::ApplicationCommandTarget());
}

namespace platform {

int AfxWinMain(int argc, char** argv) {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) {
        std::fprintf(stderr, "%s: no application object\n", ExecutableTitle().c_str());
        return 1;
    }
    // One language for the whole run, before the backend and the first window need it.
    ChooseUiLanguage();
    if (!StartApplication(argc, argv)) {
        return 1;
    }
    ClearMainWndFailed();
    int result = pApp->InitInstance() ? pApp->Run() : pApp->ExitInstance();
    EndApplication();
    // A program whose main dialog could not open has failed, though its InitInstance, as the
    // game's does, ends it the same way as when the player closes the dialog.
    if (result == 0 && MainWndFailed()) {
        result = 1;
    }
    return result;
}

}  // namespace platform
