// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <chrono>
#include <future>

#include <gtest/gtest.h>

#include "platform/headless/HeadlessBackend.h"
#include "platform/mainwnd.h"
#include "platform/msgbox.h"
#include "platform/window_registry.h"

namespace {

using namespace std::chrono_literals;

TEST(WindowSeam, RepaintRequestsReachOnlyALiveWindow) {
    headless::TestWindow wnd;
    // A copy of the handle outlives the window, so the same value can be asked about after
    // Destroy.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(IsWindow(hWnd));
    std::thread worker([hWnd] { EXPECT_TRUE(InvalidateRect(hWnd, nullptr, FALSE)); });
    // Joining first guarantees that the worker's request has been made before it is counted.
    worker.join();
    EXPECT_EQ(headless::RepaintRequests(hWnd), 1);
    wnd.Destroy();
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_FALSE(InvalidateRect(hWnd, nullptr, FALSE));
    // Neither the earlier request nor the refused one is counted for a destroyed window.
    EXPECT_EQ(headless::RepaintRequests(hWnd), 0);
}

TEST(WindowSeam, MessageBoxFromAWorkerIsShownAndAnswered) {
    headless::TestWindow wnd;
    platform::SetMainWnd(&wnd);
    // AfxMessageBox holds its caller until the box is answered, so it runs on a worker while this
    // thread plays the user.
    auto answer = std::async(std::launch::async, [] { return AfxMessageBox("hello"); });
    auto box = headless::TakeMessageBox(5s);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), "hello");
    EXPECT_EQ(box->Type(), MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(box->Owner(), wnd.m_hWnd.load());
    EXPECT_EQ(box->Caption(), "platform_tests");
    box->Complete(IDOK);
    EXPECT_EQ(answer.get(), IDOK);
    // The registered window is a local, so it is unregistered before it goes out of scope.
    platform::SetMainWnd(nullptr);
}

TEST(WindowSeam, DestroyingTheOwnerCompletesAWaitingBoxAndRefusesNewOnes) {
    headless::TestWindow wnd;
    platform::SetMainWnd(&wnd);
    auto answer = std::async(std::launch::async, [] { return AfxMessageBox("waiting"); });
    auto box = headless::TakeMessageBox(5s);
    ASSERT_NE(box, nullptr);
    // The box was taken first, so this ends one that is already waiting; its caller gets 0, not a
    // button's id.
    wnd.Destroy();
    EXPECT_EQ(answer.get(), 0);
    EXPECT_TRUE(box->IsComplete());
    // Comparing with a count taken here keeps boxes shown earlier from mattering.
    int shown = headless::MessageBoxesShown();
    EXPECT_EQ(AfxMessageBox("too late"), 0);
    EXPECT_EQ(headless::MessageBoxesShown(), shown);
    platform::SetMainWnd(nullptr);
}

}  // namespace
