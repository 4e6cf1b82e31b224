// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/gui_thread.h"

#include <atomic>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "platform/gui_queue.h"
#include "platform/system.h"

namespace platform {

namespace {

// Ties the shared queue to the backend: a post goes into the queue first and wakes the backend
// only if the queue asks for it, and the woken thread then takes the work out and passes it on to
// the backend. g_guiThread also marks the running application: a default id means that none runs,
// StartApplication stores the caller's id and EndApplication clears it.
std::atomic<std::thread::id> g_guiThread{};
std::atomic<std::chrono::milliseconds::rep> g_frameInterval{kFrameInterval.count()};

// Built on first use, so a post made before the application starts already finds its queue.
GuiQueue& Queue() {
    static GuiQueue queue;
    return queue;
}

}  // namespace

bool StartApplication(int& argc, char** argv) {
    if (g_guiThread.load() != std::thread::id{}) {
        return true;
    }
    if (!Backend().InitApplication(argc, argv)) {
        return false;
    }
    g_guiThread.store(std::this_thread::get_id());
    if (Queue().Open()) {
        Backend().Wake();
    }
    return true;
}

bool EnsureApplication() {
    // Static because argc is passed on by reference and argv by pointer, and they stay valid after
    // this call returns.
    static std::string name = ExecutableTitle();
    static char* argv[] = {name.data(), nullptr};
    static int argc = 1;
    return StartApplication(argc, argv);
}

void EndApplication() {
    if (g_guiThread.load() == std::thread::id{}) {
        return;
    }
    // Closed before the backend ends, so that a post arriving later gets false and does not wake
    // it.
    Queue().Close();
    g_guiThread.store(std::thread::id{});
    Backend().ExitApplication();
}

bool IsGuiThread() {
    return g_guiThread.load() == std::this_thread::get_id();
}

void PostRepaint(HWND hWnd, const RECT* pRect, bool bErase) {
    if (Queue().PostRepaint(hWnd, pRect, bErase)) {
        Backend().Wake();
    }
}

void PostMessageBox(std::shared_ptr<MessageBoxRequest> request) {
    if (Queue().PostMessageBox(std::move(request))) {
        Backend().Wake();
    }
}

void ForgetRepaints(HWND hWnd) {
    Queue().Forget(hWnd);
}

void DeliverQueuedRepaints() {
    GuiQueue::Repaints due = Queue().TakeRepaints(
        std::chrono::steady_clock::now(), std::chrono::milliseconds{g_frameInterval.load()});
    // Armed before the painting below, whose duration would otherwise be added to the wait.
    if (due.takeAgainAfter) {
        Backend().WakeAfter(static_cast<unsigned>(due.takeAgainAfter->count()));
    }
    for (const auto& [hWnd, repaint] : due.windows) {
        Backend().Repaint(hWnd, repaint.rect, repaint.erase);
    }
}

void SetFrameInterval(std::chrono::milliseconds interval) {
    g_frameInterval.store(interval.count());
}

void OpenQueuedMessageBoxes() {
    for (const auto& request : Queue().TakeMessageBoxes()) {
        // A box whose owner went meanwhile was completed already and is never shown.
        if (!request->IsComplete()) {
            Backend().OpenMessageBox(request);
        }
    }
}

int WaitingRepaintRequests(HWND hWnd) {
    return Queue().WaitingRepaintRequests(hWnd);
}

std::size_t WaitingMessageBoxes() {
    return Queue().WaitingMessageBoxes();
}

}  // namespace platform
