#include "platform/headless/HeadlessBackend.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace {

class HeadlessBackend : public platform::WindowBackend {
public:
    void PostRepaint(HWND hWnd, const RECT*, bool) override {
        std::lock_guard lock(m_mutex);
        ++m_repaints[hWnd];
    }

    void ShowMessageBox(const std::shared_ptr<platform::MessageBoxRequest>& request) override {
        {
            std::lock_guard lock(m_mutex);
            ++m_nBoxesShown;
            m_boxes.push_back(request);
        }
        m_boxArrived.notify_all();
    }

    void WindowDestroyed(HWND hWnd) override {
        std::lock_guard lock(m_mutex);
        m_repaints.erase(hWnd);
    }

    int RepaintRequests(HWND hWnd) {
        std::lock_guard lock(m_mutex);
        auto it = m_repaints.find(hWnd);
        return it == m_repaints.end() ? 0 : it->second;
    }

    int MessageBoxesShown() {
        std::lock_guard lock(m_mutex);
        return m_nBoxesShown;
    }

    std::shared_ptr<platform::MessageBoxRequest> TakeMessageBox(std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_mutex);
        if (!m_boxArrived.wait_for(lock, timeout, [this] { return !m_boxes.empty(); })) {
            return nullptr;
        }
        auto request = m_boxes.front();
        m_boxes.pop_front();
        return request;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_boxArrived;
    std::unordered_map<HWND, int> m_repaints;
    std::deque<std::shared_ptr<platform::MessageBoxRequest>> m_boxes;
    int m_nBoxesShown = 0;
};

HeadlessBackend& TheBackend() {
    static HeadlessBackend backend;
    return backend;
}

}  // namespace

namespace platform {
WindowBackend& Backend() { return TheBackend(); }
}  // namespace platform

namespace headless {

int RepaintRequests(HWND hWnd) { return TheBackend().RepaintRequests(hWnd); }

int MessageBoxesShown() { return TheBackend().MessageBoxesShown(); }

std::shared_ptr<platform::MessageBoxRequest> TakeMessageBox(std::chrono::milliseconds timeout) {
    return TheBackend().TakeMessageBox(timeout);
}

}  // namespace headless
