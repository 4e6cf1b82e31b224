// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/msgbox.h"

#include <memory>

#include "platform/backend.h"
#include "platform/gui_thread.h"
#include "platform/mainwnd.h"
#include "platform/system.h"
#include "platform/window.h"
#include "platform/window_registry.h"

// Shows a message box and blocks the calling thread until its request has a result. The request is
// registered as pending before it is shown, run directly on the GUI thread or posted from any
// other, and removed once Wait returns.
int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT /*nIDHelp*/) {
    if ((nType & MB_ICONMASK) == 0) {
        nType |= MB_ICONEXCLAMATION;
    }
    CWnd* pMain = AfxGetMainWnd();
    HWND owner = pMain != nullptr ? pMain->m_hWnd.load() : nullptr;
    // A main window whose window is already gone (teardown) can own no box.
    if (pMain != nullptr && owner == nullptr) {
        return 0;
    }
    auto request = std::make_shared<platform::MessageBoxRequest>(
        lpszText != nullptr ? lpszText : "", platform::ExecutableTitle(), nType, owner);
    // A request that is refused here returns 0 without being shown or waited for.
    if (!platform::AddPendingMessageBox(request)) {
        return 0;
    }
    if (platform::IsGuiThread()) {
        platform::Backend().RunMessageBox(request);
    } else {
        platform::PostMessageBox(request);
    }
    int result = request->Wait();
    platform::RemovePendingMessageBox(request);
    return result;
}
