// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The application as the window layer knows it. The application object (CWinApp, platform/winapp.h)
// sits above the windows, so its constructor registers here what they need of it: the command
// target that takes the commands no window takes, and its m_pMainWnd, which AfxGetMainWnd reads and
// a window object clears as it goes.
#pragma once

class CCmdTarget;
class CWnd;

// The calling thread's main window: the one its CWinThread names, else the application's
// (CWinApp::m_pMainWnd when there is an application), or nullptr.
CWnd* AfxGetMainWnd();

namespace platform {

// The first application registered stays the current one until it unregisters itself.
void RegisterApplication(CCmdTarget* pCommandTarget, CWnd** ppMainWnd);
void UnregisterApplication(CCmdTarget* pCommandTarget);

// The current application's command target, or nullptr.
CCmdTarget* ApplicationCommandTarget();

// Until the application object exists: sets what AfxGetMainWnd returns.
void SetMainWnd(CWnd* pWnd);

// A main window that goes away must not be handed out any more.
void ForgetMainWnd(CWnd* pWnd);

// The main window could not be opened (its DoModal gave -1): the program ends with a status
// that says so, whatever its own code does with the -1. Cleared when an application starts.
void NoteMainWndFailed();
bool MainWndFailed();
void ClearMainWndFailed();

}  // namespace platform
