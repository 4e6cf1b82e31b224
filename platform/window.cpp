#include "platform/window.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/backend.h"

namespace platform {

void MessageBoxRequest::Complete(int result) {
    {
        std::lock_guard lock(m_mutex);
        if (m_bComplete) {
            return;
        }
        m_bComplete = true;
        m_nResult = result;
    }
    m_done.notify_all();
}

bool MessageBoxRequest::IsComplete() const {
    std::lock_guard lock(m_mutex);
    return m_bComplete;
}

int MessageBoxRequest::Wait() {
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_bComplete; });
    return m_nResult;
}

namespace {

// Live windows by handle, and the message boxes still waiting for an answer. One lock guards
// both, so a box can never slip in between an owner's destruction and the completion of its boxes.
struct Registry {
    std::mutex mutex;
    std::uintptr_t nextHandle = 0x1000;
    std::unordered_map<HWND, CWnd*> windows;
    std::vector<std::shared_ptr<MessageBoxRequest>> pendingBoxes;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::atomic<CWnd*> g_pMainWnd{nullptr};

}  // namespace

HWND RegisterWindow(CWnd* pWnd) {
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    // Handles are never reused, so a stale handle can never name a newer window.
    reg.nextHandle += 4;
    HWND hWnd = reinterpret_cast<HWND>(reg.nextHandle);
    reg.windows[hWnd] = pWnd;
    pWnd->m_hWnd = hWnd;
    return hWnd;
}

void UnregisterWindow(CWnd* pWnd) {
    HWND hWnd = pWnd->m_hWnd;
    if (hWnd == nullptr) {
        return;
    }
    std::vector<std::shared_ptr<MessageBoxRequest>> orphans;
    {
        Registry& reg = TheRegistry();
        std::lock_guard lock(reg.mutex);
        reg.windows.erase(hWnd);
        auto owned = [hWnd](const auto& request) { return request->Owner() == hWnd; };
        std::copy_if(reg.pendingBoxes.begin(), reg.pendingBoxes.end(), std::back_inserter(orphans),
                     owned);
        std::erase_if(reg.pendingBoxes, owned);
        pWnd->m_hWnd = nullptr;
    }
    for (const auto& request : orphans) {
        request->Complete(0);
    }
    Backend().WindowDestroyed(hWnd);
}

CWnd* FromHandle(HWND hWnd) {
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    auto it = reg.windows.find(hWnd);
    return it == reg.windows.end() ? nullptr : it->second;
}

void SetMainWnd(CWnd* pWnd) { g_pMainWnd.store(pWnd, std::memory_order_release); }

std::string ExecutableTitle() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.stem().string();
}

}  // namespace platform

CWnd::~CWnd() { platform::UnregisterWindow(this); }

BOOL IsWindow(HWND hWnd) { return platform::FromHandle(hWnd) != nullptr; }

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    platform::Registry& reg = platform::TheRegistry();
    std::lock_guard lock(reg.mutex);
    if (reg.windows.find(hWnd) == reg.windows.end()) {
        return FALSE;
    }
    platform::Backend().PostRepaint(hWnd, lpRect, bErase != FALSE);
    return TRUE;
}

CWnd* AfxGetMainWnd() { return platform::g_pMainWnd.load(std::memory_order_acquire); }

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT /*nIDHelp*/) {
    if ((nType & MB_ICONMASK) == 0) {
        nType |= MB_ICONEXCLAMATION;
    }
    CWnd* pMain = AfxGetMainWnd();
    std::shared_ptr<platform::MessageBoxRequest> request;
    platform::Registry& reg = platform::TheRegistry();
    {
        std::lock_guard lock(reg.mutex);
        HWND owner = pMain != nullptr ? pMain->m_hWnd.load() : nullptr;
        // A main window whose window is already gone (teardown) can own no box.
        if (pMain != nullptr && reg.windows.find(owner) == reg.windows.end()) {
            return 0;
        }
        request = std::make_shared<platform::MessageBoxRequest>(
            lpszText != nullptr ? lpszText : "", platform::ExecutableTitle(), nType, owner);
        reg.pendingBoxes.push_back(request);
    }
    platform::Backend().ShowMessageBox(request);
    int result = request->Wait();
    {
        std::lock_guard lock(reg.mutex);
        std::erase(reg.pendingBoxes, request);
    }
    return result;
}
