// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/window_registry.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/backend.h"
#include "platform/gui_thread.h"

namespace platform {

namespace {

// Maps handles to live window objects and holds the message boxes still waiting for an answer, all
// in one Registry behind one mutex. RegisterWindow issues the handles, FromHandle looks them up,
// and UnregisterWindow takes a handle out together with the boxes it owns. Those boxes are
// completed only after the lock is released, whereas InvalidateRect posts its repaint with the
// lock held.
struct Registry {
    std::mutex mutex;
    std::uintptr_t nextHandle = 0x1000;
    std::unordered_map<HWND, CWnd*> windows;
    std::vector<std::shared_ptr<MessageBoxRequest>> pendingBoxes;
};

Registry& TheRegistry() {
    // Built on the first call, so it exists for whichever caller comes first.
    static Registry registry;
    return registry;
}

}  // namespace

HWND RegisterWindow(CWnd* pWnd) {
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    // Handles are never reused, so a stale handle can never name a newer window.
    reg.nextHandle += 4;
    // The first window gets 0x1004 and the next 0x1008, which leaves nullptr free to mean no
    // window.
    HWND hWnd = reinterpret_cast<HWND>(reg.nextHandle);
    reg.windows[hWnd] = pWnd;
    return hWnd;
}

void UnregisterWindow(HWND hWnd) {
    if (hWnd == nullptr) {
        return;
    }
    // Holds the boxes past the locked block: the mutex is not recursive, so a completion that
    // re-entered the registry under the lock would deadlock.
    std::vector<std::shared_ptr<MessageBoxRequest>> orphans;
    {
        Registry& reg = TheRegistry();
        std::lock_guard lock(reg.mutex);
        reg.windows.erase(hWnd);
        auto owned = [hWnd](const auto& request) { return request->Owner() == hWnd; };
        std::copy_if(reg.pendingBoxes.begin(), reg.pendingBoxes.end(), std::back_inserter(orphans),
                     owned);
        std::erase_if(reg.pendingBoxes, owned);
    }
    for (const auto& request : orphans) {
        request->Complete(0);
    }
    // The handle is already out of the map, so InvalidateRect can queue no further repaint behind
    // this call.
    ForgetRepaints(hWnd);
    Backend().WindowDestroyed(hWnd);
}

CWnd* FromHandle(HWND hWnd) {
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    auto it = reg.windows.find(hWnd);
    return it == reg.windows.end() ? nullptr : it->second;
}

bool AddPendingMessageBox(const std::shared_ptr<MessageBoxRequest>& request) {
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    if (request->Owner() != nullptr && !reg.windows.contains(request->Owner())) {
        return false;
    }
    reg.pendingBoxes.push_back(request);
    return true;
}

void RemovePendingMessageBox(const std::shared_ptr<MessageBoxRequest>& request) {
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    std::erase(reg.pendingBoxes, request);
}

}  // namespace platform

BOOL IsWindow(HWND hWnd) {
    return platform::FromHandle(hWnd) != nullptr;
}

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    platform::Registry& reg = platform::TheRegistry();
    std::lock_guard lock(reg.mutex);
    if (reg.windows.find(hWnd) == reg.windows.end()) {
        return FALSE;
    }
    platform::PostRepaint(hWnd, lpRect, bErase != FALSE);
    return TRUE;
}
