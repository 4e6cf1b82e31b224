// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The GUI thread as the window layer knows it: the thread that started the application, and the
// one queue (GuiQueue) through which every other thread hands it work. Another thread posts a
// repaint or a message box and wakes the GUI thread through the backend (WindowBackend::Wake);
// the backend, woken, calls DeliverQueuedRepaints and OpenQueuedMessageBoxes there. No backend
// holds thread logic of its own.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "platform/types.h"

namespace platform {

class MessageBoxRequest;

// The calling thread starts the backend's application and becomes the GUI thread; false when
// there is no display. Once: while the application runs, later calls return true.
bool StartApplication(int& argc, char** argv);
// Starts the application with the program's name for its command line, unless it runs: for
// dialogs made without AfxWinMain, as tests make them. False when there is no display.
bool EnsureApplication();
// Ends the application: the queue completes the boxes it holds and refuses later posts, then the
// backend's application ends. From then on no thread is the GUI thread.
void EndApplication();
bool IsGuiThread();

// --- Any thread ---

// Asks for a repaint of the window; the window registry calls it for a window that exists, with
// its lock held, so that no request can come after the window's ForgetRepaints.
void PostRepaint(HWND hWnd, const RECT* pRect, bool bErase);
// Hands a box to the GUI thread, which shows it; completed at once with 0 when the application
// has ended.
void PostMessageBox(std::shared_ptr<MessageBoxRequest> request);
// The window is gone: its waiting repaint is dropped.
void ForgetRepaints(HWND hWnd);

// --- The GUI thread, from the backend's wake-up ---

// Hands each window's waiting repaint to WindowBackend::Repaint, at most once a frame; asks for
// a later wake-up (WindowBackend::WakeAfter) when the next frame has repaints to wait for.
void DeliverQueuedRepaints();
// Frames are kFrameInterval (platform/gui_queue.h) apart unless a backend without a screen sets
// 0, so that every DeliverQueuedRepaints delivers what waits (the headless one does). Any thread,
// before the first delivery.
void SetFrameInterval(std::chrono::milliseconds interval);
// Hands each waiting box whose owner still exists to WindowBackend::OpenMessageBox.
void OpenQueuedMessageBoxes();

// What waits for the GUI thread, for tests: the requests behind the window's repaint, the boxes.
int WaitingRepaintRequests(HWND hWnd);
std::size_t WaitingMessageBoxes();

}  // namespace platform
