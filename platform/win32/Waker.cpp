// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/win32/Waker.h"

#include <windows.h>

#include <atomic>

#include "platform/win32/FramePacing.h"
#include "platform/win32/SystemError.h"

namespace win32 {

namespace {

constexpr wchar_t kClassName[] = L"VarnelWaker";
constexpr UINT kWakeMessage = WM_APP;
constexpr UINT_PTR kDelayTimer = 1;

LayerSink* g_sink = nullptr;
std::atomic<HWND> g_waker{nullptr};
// Whether the wake that runs now has set the next frame (WakeAfter).
bool g_bNextFrameSet = false;

// A wake that sets no next frame ends the run of frames.
void Woken() {
    g_bNextFrameSet = false;
    g_sink->Woken();
    if (!g_bNextFrameSet) {
        EndFrameRun();
    }
}

LRESULT CALLBACK WakerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kWakeMessage:
            Woken();
            return 0;
        case WM_TIMER:
            KillTimer(hwnd, kDelayTimer);
            Woken();
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

bool StartWaker(LayerSink& sink, std::string* pReason) {
    g_sink = &sink;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WakerProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    HWND waker = RegisterClassExW(&windowClass) != 0
                     ? CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       windowClass.hInstance, nullptr)
                     : nullptr;
    if (waker == nullptr) {
        *pReason = SystemErrorText(GetLastError());
        UnregisterClassW(kClassName, windowClass.hInstance);
        return false;
    }
    g_waker = waker;
    StartFramePacing(PostWake);
    return true;
}

void StopWaker() {
    StopFramePacing();
    HWND waker = g_waker.exchange(nullptr);
    if (waker != nullptr) {
        DestroyWindow(waker);
        UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
    }
}

void PostWake() {
    if (HWND waker = g_waker.load()) {
        PostMessageW(waker, kWakeMessage, 0, 0);
    }
}

void WakeAfter(unsigned milliseconds) {
    // Both timers, and the earlier wakes: on Windows the frame's own (FramePacing.h), as a window
    // timer keeps time only to the system's tick; where window timers are exact, as under Wine,
    // the window timer, which saves the hop through the thread pool. Either one, woken, sets both
    // again for the next frame, which puts off the other; after the last frame of a run, which
    // sets neither, the other wakes once more.
    g_bNextFrameSet = true;
    WakeFrameAfter(milliseconds);
    if (HWND waker = g_waker.load()) {
        SetTimer(waker, kDelayTimer, milliseconds, nullptr);
    }
}

}  // namespace win32
