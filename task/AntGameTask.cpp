// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "task/AntGameTask.h"

#include "model/AntScene.h"
#include "platform/clock.h"
#include "platform/cstring.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "platform/window_registry.h"

namespace {

constexpr int kFirstAnts = 4;
constexpr DWORD kSpawnInterval = 10000;
constexpr DWORD kPause = 10;
constexpr LPCTSTR kAllKilled = "全滅させました";

}  // namespace

CAntGameTask::~CAntGameTask() {
    RequestStop();
    WaitForEnd();
}

void CAntGameTask::Run() {
    m_pScene->Clear();
    for (int i = 0; i < kFirstAnts; ++i) {
        m_pScene->Spawn();
    }
    DWORD t0 = GetTickCount();
    do {
        // Unsigned, so that a wrap of the tick count neither shortens nor lengthens the interval.
        if (static_cast<DWORD>(GetTickCount() - t0) > kSpawnInterval) {
            m_pScene->Spawn();
            t0 = GetTickCount();
        }
        m_pScene->StepAll();
        RepaintOwner();
        Checkpoint();
        Pause(kPause);
    } while (m_pScene->CountAlive() != 0);
    RepaintOwner();
    CString text;
    if (!text.LoadString(IDS_ALLKILLED)) {
        text = kAllKilled;
    }
    AfxMessageBox(text, MB_OK, 0);
}

void CAntGameTask::Pause(DWORD dwMilliseconds) {
    Sleep(dwMilliseconds);
}

void CAntGameTask::RepaintOwner() {
    // At teardown the window goes before the worker. A null handle would mean every window to the
    // platform, so it is never passed on; a stale one is ignored by InvalidateRect itself.
    HWND hWnd = GetOwner()->GetSafeHwnd();
    if (hWnd != nullptr) {
        InvalidateRect(hWnd, nullptr, FALSE);
    }
}
