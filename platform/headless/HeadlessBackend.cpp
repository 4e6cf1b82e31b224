// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/headless/HeadlessBackend.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/gui_thread.h"
#include "platform/paintdc.h"
#include "platform/window.h"

namespace {

// Where the imaginary screen puts every dialog's client area, and how thick its frame is.
constexpr POINT kClientOrigin{100, 100};
constexpr LONG kFrame = 4;
// Replaces kFrame on the top edge only; the other three sides are kFrame thick.
constexpr LONG kCaption = 24;

// What the backend remembers of one window, dialog or control alike. Nothing is drawn from it; it
// is there to be read back.
struct NativeWindow {
    bool shown = false;
    bool enabled = true;
    std::string text;
    SIZE size{};
    std::map<UINT_PTR, UINT> timers;
    std::vector<platform::MenuItem> lastMenu;
    bool modalEnded = false;
    HWND shownDefaultButton = nullptr;  // a dialog's button that looks like the default one
};

// A backend without a display: calls from the window layer are recorded in m_windows, m_presented
// and m_boxes, and the functions in namespace headless read them back. Nothing runs by itself, so
// a test drives each step: ProcessRepaints delivers paints, TakeMessageBox fetches boxes, and the
// modal driver plays the user. m_mutex is not recursive, so no method may hold it while calling
// into the platform layer or a driver, which can come back here.
class HeadlessBackend : public platform::WindowBackend {
public:
    // No screen, no frames: every ProcessRepaints delivers what waits.
    HeadlessBackend() { platform::SetFrameInterval(std::chrono::milliseconds{0}); }

    // The flag is set under the mutex so that TakeMessageBox cannot miss a wake that falls between
    // its check and its sleep.
    void Wake() override {
        {
            std::lock_guard lock(m_mutex);
            m_bWoken = true;
        }
        m_woken.notify_all();
    }
    // Needs no timer: with an interval of 0 the next ProcessRepaints finds its frame due anyway.
    void WakeAfter(unsigned) override {}

    void WindowDestroyed(HWND hWnd) override {
        std::lock_guard lock(m_mutex);
        m_presented.erase(hWnd);
        m_windows.erase(hWnd);
    }

    bool InitApplication(int&, char**) override { return true; }
    int RunApplication() override { return 0; }
    void ExitApplication() override {}

    // Every font measures as IPAPGothic 9 pt does at 96 dpi, so that layouts match the product's.
    platform::DialogFontMetrics MeasureDialogFont(const platform::DialogTemplate&) override {
        return platform::DialogFontMetrics{364, 13};
    }
    COLORREF FaceColor() override { return RGB(0xF0, 0xF0, 0xF0); }

    bool CreateDialog(const platform::DialogLayout& layout) override {
        std::lock_guard lock(m_mutex);
        // Counts down one failure per attempt and records nothing for it: after
        // FailDialogCreation(2) two calls fail and the third succeeds.
        if (m_nFailingDialogs > 0) {
            --m_nFailingDialogs;
            return false;
        }
        // The dialog itself starts as not shown and waits for ShowWindow, while its controls take
        // their state from their style bits.
        NativeWindow& dialog = m_windows[layout.hWnd];
        dialog.text = layout.caption;
        dialog.size = layout.client;
        for (const auto& control : layout.controls) {
            NativeWindow& w = m_windows[control.hWnd];
            w.shown = (control.style & WS_VISIBLE) != 0;
            w.enabled = (control.style & WS_DISABLED) == 0;
            w.text = control.text;
            w.size = SIZE{control.rect.right - control.rect.left,
                          control.rect.bottom - control.rect.top};
        }
        return true;
    }
    void DestroyDialog(HWND) override {}

    void ShowWindow(HWND hWnd, bool bShow) override {
        With(hWnd, [&](NativeWindow& w) { w.shown = bShow; });
    }
    void EnableWindow(HWND hWnd, bool bEnable) override {
        With(hWnd, [&](NativeWindow& w) { w.enabled = bEnable; });
    }
    void SetWindowText(HWND hWnd, const std::string& text) override {
        With(hWnd, [&](NativeWindow& w) { w.text = text; });
    }
    void SetFocus(HWND hWnd) override {
        std::lock_guard lock(m_mutex);
        m_focus = hWnd;
    }
    HWND GetFocus() override {
        std::lock_guard lock(m_mutex);
        return m_focus;
    }
    void ShowDefaultButton(HWND hDialog, HWND hButton) override {
        With(hDialog, [&](NativeWindow& w) { w.shownDefaultButton = hButton; });
    }

    // A client area of 200 x 100 gives (96, 76) to (304, 204): 4 on the left, right and bottom, 24
    // on top. An unknown window counts as 0 x 0.
    RECT WindowRect(HWND hWnd) override {
        SIZE size{};
        With(hWnd, [&](NativeWindow& w) { size = w.size; });
        return RECT{kClientOrigin.x - kFrame, kClientOrigin.y - kCaption,
                    kClientOrigin.x + size.cx + kFrame, kClientOrigin.y + size.cy + kFrame};
    }
    POINT ClientOrigin(HWND) override { return kClientOrigin; }
    bool IsIconic(HWND) override { return false; }
    void SetIcon(HWND, HICON, bool) override {}

    void SetTimer(HWND hWnd, UINT_PTR id, UINT elapse) override {
        // Setting an id again replaces its period.
        With(hWnd, [&](NativeWindow& w) { w.timers[id] = elapse; });
    }
    void KillTimer(HWND hWnd, UINT_PTR id) override {
        With(hWnd, [&](NativeWindow& w) { w.timers.erase(id); });
    }
    void Repaint(HWND hWnd, const RECT& rc, bool bErase) override {
        platform::DeliverRepaint(hWnd, rc, bErase);
    }
    void PresentClient(HWND hWnd, const RECT& rc) override {
        std::lock_guard lock(m_mutex);
        // A first entry starts as an empty rectangle, which UnionRect ignores, so the result is
        // then just rc.
        UnionRect(&m_presented[hWnd], &m_presented[hWnd], &rc);
    }

    // Stands in for the loop with a single call of the driver, which is expected to end the
    // dialog. If it does not, or none is set, Escape is sent once, and the method returns whatever
    // the dialog makes of it.
    void RunModalLoop(HWND hWnd) override {
        std::function<void(HWND)> driver;
        {
            std::lock_guard lock(m_mutex);
            // Copied so that it runs unlocked: the driver may call back into this backend, or
            // replace itself through SetModalDriver.
            driver = m_driver;
        }
        if (driver) {
            driver(hWnd);
        }
        if (!ModalEnded(hWnd)) {
            platform::DeliverMessage(hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        }
    }
    void EndModalLoop(HWND hWnd) override {
        With(hWnd, [](NativeWindow& w) { w.modalEnded = true; });
    }

    void TrackSystemMenu(HWND hWnd, const std::vector<platform::MenuItem>& items, POINT) override {
        With(hWnd, [&](NativeWindow& w) { w.lastMenu = items; });
    }

    void RunMessageBox(const std::shared_ptr<platform::MessageBoxRequest>& request) override {
        // Returns without waiting for an answer; the box stays in m_boxes until TakeMessageBox
        // fetches it.
        OpenMessageBox(request);
    }
    void OpenMessageBox(const std::shared_ptr<platform::MessageBoxRequest>& request) override {
        std::lock_guard lock(m_mutex);
        // Counts every box opened so far; taking one does not lower it.
        ++m_nBoxesShown;
        m_boxes.push_back(request);
    }

    // Test helpers.
    RECT Presented(HWND hWnd) {
        std::lock_guard lock(m_mutex);
        auto it = m_presented.find(hWnd);
        return it == m_presented.end() ? RECT{} : it->second;
    }

    void ProcessRepaints() {
        {
            std::lock_guard lock(m_mutex);
            // Cleared first, so that Presented tells of what was presented since this round began.
            // The lock must go before the delivery, as painting can lead to PresentClient.
            m_presented.clear();
        }
        platform::DeliverQueuedRepaints();
    }

    int MessageBoxesShown() {
        std::lock_guard lock(m_mutex);
        return m_nBoxesShown;
    }

    // The test's thread stands in for the GUI thread: it takes the boxes from the layer's queue
    // whenever a post wakes it.
    std::shared_ptr<platform::MessageBoxRequest> TakeMessageBox(std::chrono::milliseconds timeout) {
        // Fixed once, so that wakes which bring no box do not lengthen the wait.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            // Must run unlocked, since it ends in OpenMessageBox, which takes m_mutex. Coming
            // before the first wait, it also finds boxes already posted, even with a timeout of 0.
            platform::OpenQueuedMessageBoxes();
            std::unique_lock lock(m_mutex);
            if (!m_boxes.empty()) {
                auto request = m_boxes.front();
                m_boxes.pop_front();
                return request;
            }
            // Returns at once if a wake came since the queue was emptied above. Null means that
            // the deadline passed without one.
            if (!m_woken.wait_until(lock, deadline, [this] { return m_bWoken; })) {
                return nullptr;
            }
            // Used up before the next round, which looks at the queue again: the wake may have
            // been for a repaint, with no box to find.
            m_bWoken = false;
        }
    }

    void FailDialogCreation(int count) {
        std::lock_guard lock(m_mutex);
        m_nFailingDialogs = count;
    }

    void SetModalDriver(std::function<void(HWND)> driver) {
        std::lock_guard lock(m_mutex);
        m_driver = std::move(driver);
    }

    // A window without a record counts as ended, so RunModalLoop sends no Escape to a dialog
    // destroyed by its driver.
    bool ModalEnded(HWND hWnd) {
        bool ended = true;
        With(hWnd, [&](NativeWindow& w) { ended = w.modalEnded; });
        return ended;
    }

    // Runs f on the window's record with the mutex held, so f must not call a method that locks
    // it. For an unknown window f is skipped, which is why callers set their default answer
    // beforehand.
    template <class F>
    void With(HWND hWnd, F f) {
        std::lock_guard lock(m_mutex);
        auto it = m_windows.find(hWnd);
        if (it != m_windows.end()) {
            f(it->second);
        }
    }

private:
    // Guards the data members below.
    std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_bWoken = false;
    std::unordered_map<HWND, RECT> m_presented;
    std::deque<std::shared_ptr<platform::MessageBoxRequest>> m_boxes;
    int m_nBoxesShown = 0;
    std::unordered_map<HWND, NativeWindow> m_windows;
    HWND m_focus = nullptr;
    std::function<void(HWND)> m_driver;
    int m_nFailingDialogs = 0;
};

HeadlessBackend& TheBackend() {
    // The first call constructs the backend, and with it sets the frame interval to 0.
    // StartApplication gets here before any delivery of its own.
    static HeadlessBackend backend;
    return backend;
}

}  // namespace

namespace platform {
WindowBackend& Backend() {
    return TheBackend();
}
}  // namespace platform

namespace headless {

RECT Presented(HWND hWnd) {
    return TheBackend().Presented(hWnd);
}

// Asks the layer's queue rather than the backend, so it drops to 0 once ProcessRepaints has taken
// the requests.
int RepaintRequests(HWND hWnd) {
    return platform::WaitingRepaintRequests(hWnd);
}

void ProcessRepaints() {
    TheBackend().ProcessRepaints();
}

int MessageBoxesShown() {
    return TheBackend().MessageBoxesShown();
}

std::shared_ptr<platform::MessageBoxRequest> TakeMessageBox(std::chrono::milliseconds timeout) {
    return TheBackend().TakeMessageBox(timeout);
}

void SetModalDriver(std::function<void(HWND)> driver) {
    TheBackend().SetModalDriver(std::move(driver));
}

void FailDialogCreation(int count) {
    TheBackend().FailDialogCreation(count);
}

// Gives 0 both for a window without a record and for a timer that is not set or was killed.
UINT TimerPeriod(HWND hWnd, UINT_PTR id) {
    UINT period = 0;
    TheBackend().With(hWnd, [&](NativeWindow& w) {
        auto it = w.timers.find(id);
        period = it == w.timers.end() ? 0 : it->second;
    });
    return period;
}

bool IsShown(HWND hWnd) {
    bool shown = false;
    TheBackend().With(hWnd, [&](NativeWindow& w) { shown = w.shown; });
    return shown;
}

bool IsEnabled(HWND hWnd) {
    bool enabled = false;
    TheBackend().With(hWnd, [&](NativeWindow& w) { enabled = w.enabled; });
    return enabled;
}

HWND ShownDefaultButton(HWND hDialog) {
    HWND button = nullptr;
    TheBackend().With(hDialog, [&](NativeWindow& w) { button = w.shownDefaultButton; });
    return button;
}

// Returns a copy, made under the lock, so it stays valid when the window goes.
std::vector<platform::MenuItem> LastMenu(HWND hWnd) {
    std::vector<platform::MenuItem> items;
    TheBackend().With(hWnd, [&](NativeWindow& w) { items = w.lastMenu; });
    return items;
}

}  // namespace headless
