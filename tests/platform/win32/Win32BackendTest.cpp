// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The window layer over the real Win32 API (under Wine in the test run): dialogs from a
// template, input reaching the message maps, timers, repaints and message boxes from a worker,
// and the system menu. Needs a display.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/afx.h"
#include "platform/gui_thread.h"
#include "platform/win32/Probe.h"
#include "tests/platform/win32/TestDialogs.h"
#include "tests/support/WorkerBox.h"

namespace {

using namespace std::chrono_literals;
using namespace testdialogs;
namespace probe = win32::probe;

constexpr UINT kAboutCommand = 0x0010;

// Styles and messages that the layer has no name for.
constexpr std::uint32_t kExDialogModalFrame = 0x00000001;
constexpr std::uint32_t kThickFrame = 0x00040000;
constexpr std::uint32_t kMinimizeBox = 0x00020000;
constexpr std::uint32_t kMaximizeBox = 0x00010000;
constexpr UINT kButtonClick = 0x00F5;  // BM_CLICK
constexpr UINT kTab = 0x09;            // VK_TAB

// The field's colours, as the game's: painted into the client buffer by OnPaint.
constexpr COLORREF kTop = RGB(0xFA, 0x10, 0x20);
constexpr COLORREF kBottom = RGB(0x20, 0x30, 0xF0);

// Records what reaches its handlers; paints its client area in two colours, top and bottom.
class CTestDlg : public CDialog {
public:
    explicit CTestDlg(UINT nID = kDialog, CWnd* pParent = nullptr) : CDialog(nID, pParent) {}

    std::vector<std::string> log;
    std::vector<UINT> sysCommands;
    std::vector<CPoint> clicks;
    int nTimerTicks = 0;
    int nPaints = 0;
    // Runs at every tick, also inside the loops of message boxes.
    std::function<void()> onTimer;

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (CMenu* pMenu = GetSystemMenu(FALSE)) {
            pMenu->AppendMenu(MF_SEPARATOR);
            pMenu->AppendMenu(MF_STRING, kAboutCommand, "&About...");
        }
        return TRUE;
    }

protected:
    void OnStart() { log.push_back("start"); }
    void OnStop() { log.push_back("stop"); }
    void OnLButtonDown(UINT, CPoint point) { clicks.push_back(point); }
    void OnTimer(UINT_PTR) {
        ++nTimerTicks;
        if (onTimer) {
            onTimer();
        }
    }
    void OnSysCommand(UINT nID, LPARAM lParam) {
        sysCommands.push_back(nID);
        CDialog::OnSysCommand(nID, lParam);
    }
    void OnPaint() {
        ++nPaints;
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        CBrush top, bottom;
        top.CreateSolidBrush(kTop);
        bottom.CreateSolidBrush(kBottom);
        CPen none;
        none.CreatePen(PS_SOLID, 1, kTop);
        CPen* pOldPen = dc.SelectObject(&none);
        CBrush* pOldBrush = dc.SelectObject(&top);
        dc.Rectangle(0, 0, rc.right, rc.bottom / 2);
        dc.SelectObject(&bottom);
        dc.Rectangle(0, rc.bottom / 2, rc.right, rc.bottom);
        dc.SelectObject(pOldBrush);
        dc.SelectObject(pOldPen);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
ON_BN_CLICKED(kStart, OnStart)
ON_BN_CLICKED(kStop, OnStop)
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
END_MESSAGE_MAP()

class Win32Backend : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dialog.Create(kDialog)); }
    void TearDown() override { platform::SetMainWnd(nullptr); }

    // A modeless dialog is shown by its creator.
    void Show() {
        m_dialog.ShowWindow(SW_SHOW);
        ASSERT_TRUE(
            probe::RunMessagesUntil([&] { return probe::Facts(Handle(&m_dialog)).visible; }, 5s));
    }

    platform::ResourceTable m_table = TestResources();
    platform::ResourceOverride m_resources{m_table};
    CTestDlg m_dialog;
};

TEST_F(Win32Backend, ADialogIsATopLevelWindowOfTheClientSizeWithNativeControlsAtTheLayout) {
    Show();
    probe::WindowFacts dialog = probe::Facts(Handle(&m_dialog));
    EXPECT_EQ(dialog.text, "蟻 Test");
    EXPECT_EQ(dialog.style & (WS_POPUP | WS_CAPTION | WS_SYSMENU),
              WS_POPUP | WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(dialog.style & (kThickFrame | kMinimizeBox | kMaximizeBox), 0u);
    EXPECT_EQ(dialog.exStyle & (kExDialogModalFrame | WS_EX_APPWINDOW),
              kExDialogModalFrame | WS_EX_APPWINDOW);

    // The template font through the prefix's IPAPGothic at 96 dpi: base units 7 x 13.
    CRect client;
    m_dialog.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 565, 449));
    EXPECT_EQ(dialog.client.right - dialog.client.left, client.Width());
    EXPECT_EQ(dialog.client.bottom - dialog.client.top, client.Height());
    CRect layerFrame;
    m_dialog.GetWindowRect(&layerFrame);
    EXPECT_EQ(layerFrame,
              CRect(dialog.frame.left, dialog.frame.top, dialog.frame.right, dialog.frame.bottom));

    // Centred in the work area.
    win32::Rect work = probe::WorkArea();
    EXPECT_NEAR(dialog.frame.left - work.left, work.right - dialog.frame.right, 1);
    EXPECT_NEAR(dialog.frame.top - work.top, work.bottom - dialog.frame.bottom, 1);

    struct Expected {
        int id;
        const char* className;
        const char* text;
        bool visible;
        bool enabled;
    };
    for (const Expected& e : {Expected{IDOK, "Button", "終了", true, true},
                              Expected{kField, "Static", "----", false, false},
                              Expected{kStart, "Button", "開始", true, true},
                              Expected{kStop, "Button", "停止", true, false}}) {
        SCOPED_TRACE(e.id);
        probe::WindowFacts control = probe::Facts(Handle(m_dialog, e.id));
        EXPECT_EQ(control.className, e.className);
        EXPECT_EQ(control.text, e.text);
        EXPECT_EQ(control.visible, e.visible);
        EXPECT_EQ(control.enabled, e.enabled);
        CRect rc;
        m_dialog.GetDlgItem(e.id)->GetWindowRect(&rc);
        EXPECT_EQ(rc, CRect(control.frame.left, control.frame.top, control.frame.right,
                            control.frame.bottom));
    }
}

TEST_F(Win32Backend, InputReachesTheMessageMapAsTheLayerNamesIt) {
    Show();
    probe::Post(Handle(m_dialog, kStart), kButtonClick, 0, 0);
    // A disabled button takes no click; enabled, it does.
    probe::Post(Handle(m_dialog, kStop), kButtonClick, 0, 0);
    probe::Post(Handle(&m_dialog), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
    ASSERT_TRUE(probe::RunMessagesUntil([&] { return !m_dialog.clicks.empty(); }, 5s));
    m_dialog.GetDlgItem(kStop)->EnableWindow(TRUE);
    probe::Post(Handle(m_dialog, kStop), kButtonClick, 0, 0);
    ASSERT_TRUE(probe::RunMessagesUntil([&] { return m_dialog.log.size() == 2; }, 5s));
    EXPECT_EQ(m_dialog.log, (std::vector<std::string>{"start", "stop"}));
    EXPECT_EQ(m_dialog.clicks.front(), CPoint(30, 40));
}

TEST_F(Win32Backend, TheTimerTicksUntilKilled) {
    Show();
    m_dialog.SetTimer(7, 20, nullptr);
    ASSERT_TRUE(probe::RunMessagesUntil([&] { return m_dialog.nTimerTicks >= 3; }, 5s));
    m_dialog.KillTimer(7);
    int ticks = m_dialog.nTimerTicks;
    probe::RunMessagesUntil([] { return false; }, 200ms);
    EXPECT_EQ(m_dialog.nTimerTicks, ticks);
}

TEST_F(Win32Backend, RepaintsFromAWorkerAreCoalescedPaintedAndPutOnScreen) {
    Show();
    HWND hWnd = m_dialog.m_hWnd;
    int paintsBefore = m_dialog.nPaints;
    constexpr int kRequests = 200;
    std::thread worker([hWnd] {
        for (int i = 0; i < kRequests; ++i) {
            InvalidateRect(hWnd, nullptr, FALSE);
        }
    });
    worker.join();
    ASSERT_TRUE(probe::RunMessagesUntil([&] { return m_dialog.nPaints > paintsBefore; }, 5s));
    probe::RunMessagesUntil([] { return false; }, 100ms);
    EXPECT_LT(m_dialog.nPaints - paintsBefore, kRequests / 10);

    // Top and bottom rows come out where they were drawn, the whole width across.
    win32::Rect client = probe::Facts(Handle(&m_dialog)).client;
    const int middle = (client.bottom - client.top) / 2;
    auto pixel = [&](int x, int y) {
        return probe::ScreenPixel({client.left + x, client.top + y});
    };
    EXPECT_TRUE(probe::RunMessagesUntil([&] { return pixel(2, 1) == kTop; }, 5s));
    EXPECT_EQ(pixel(2, middle - 1), kTop);
    EXPECT_EQ(pixel(2, middle + 1), kBottom);
    EXPECT_EQ(pixel(560, 400), kBottom);
}

// Windows 10 before 1803 has no high-resolution timer: the frames' timer needs the finest timer
// period there, which is system-wide and costs the machine's power. Each run of frames, as a game
// or a drag makes, asks for it, and gives it back when it ends.
TEST_F(Win32Backend, WithoutAHighResolutionTimerTheTimerPeriodIsHeldOnlyWhileFramesRun) {
    Show();
    probe::RestartFramePacing(true);
    struct SystemPacing {
        ~SystemPacing() { probe::RestartFramePacing(false); }
    } restore;
    HWND hWnd = m_dialog.m_hWnd;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(probe::RunMessagesUntil([] { return probe::HeldTimerPeriod() == 0; }, 5s));
        // A worker's repaints, as a game's steps ask for them.
        std::atomic<bool> running{true};
        std::thread worker([&running, hWnd] {
            while (running.load()) {
                InvalidateRect(hWnd, nullptr, FALSE);
                std::this_thread::sleep_for(5ms);
            }
        });
        const int paintsBefore = m_dialog.nPaints;
        EXPECT_TRUE(probe::RunMessagesUntil(
            [&] { return probe::HeldTimerPeriod() != 0 && m_dialog.nPaints > paintsBefore + 3; },
            5s));
        running.store(false);
        worker.join();
        EXPECT_TRUE(probe::RunMessagesUntil([] { return probe::HeldTimerPeriod() == 0; }, 5s));
    }
}

// The box runs its own modal loop on this thread; the dialog's timer, which goes on ticking
// there, looks at the box and acts on it.
TEST_F(Win32Backend, AMessageBoxFromAWorkerIsOwnedByTheMainDialogAndAnswered) {
    Show();
    platform::SetMainWnd(&m_dialog);
    std::vector<probe::MessageBoxFacts> boxes;
    bool ownerEnabledMeanwhile = true;
    m_dialog.onTimer = [&] {
        if (boxes.empty()) {
            boxes = probe::MessageBoxes();
            ownerEnabledMeanwhile = probe::Facts(Handle(&m_dialog)).enabled;
            if (!boxes.empty()) {
                probe::AnswerMessageBox(IDOK);
            }
        }
    };
    m_dialog.SetTimer(1, 20, nullptr);
    auto answer = std::async(std::launch::async, [] { return AfxMessageBox("全滅させました"); });
    ASSERT_TRUE(probe::RunMessagesUntil(
        [&] { return answer.wait_for(0s) == std::future_status::ready; }, 10s));
    EXPECT_EQ(answer.get(), IDOK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().text, "全滅させました");
    EXPECT_EQ(boxes.front().caption, "platform_win32_tests");
    EXPECT_EQ(boxes.front().owner, Handle(&m_dialog));
    EXPECT_FALSE(ownerEnabledMeanwhile);
    EXPECT_TRUE(probe::Facts(Handle(&m_dialog)).enabled);
}

TEST_F(Win32Backend, DestroyingTheOwnerCompletesTheWorkersBoxAndTakesItOffTheScreen) {
    Show();
    platform::SetMainWnd(&m_dialog);
    // The owner goes while the box is up, as a close from the task bar would make it go.
    m_dialog.onTimer = [&] {
        if (!probe::MessageBoxes().empty()) {
            m_dialog.DestroyWindow();
        }
    };
    m_dialog.SetTimer(1, 20, nullptr);
    auto answer = std::async(std::launch::async, [] { return AfxMessageBox("waiting"); });
    ASSERT_TRUE(probe::RunMessagesUntil(
        [&] { return answer.wait_for(0s) == std::future_status::ready; }, 10s));
    EXPECT_EQ(answer.get(), 0);
    EXPECT_FALSE(IsWindow(m_dialog.m_hWnd));
    EXPECT_TRUE(probe::MessageBoxes().empty());
}

TEST_F(Win32Backend, TheProgramsSystemMenuItemsAreInTheRealMenuAndTheirCommandsReachTheLayer) {
    Show();
    std::vector<std::string> texts = probe::SystemMenuTexts(Handle(&m_dialog));
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "");
    EXPECT_EQ(texts.back(), "&About...");

    // The program's own command and closing go to the layer, which ends the dialog on the
    // close (modeless, it hides).
    probe::Post(Handle(&m_dialog), WM_SYSCOMMAND, kAboutCommand, 0);
    probe::Post(Handle(&m_dialog), WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(probe::RunMessagesUntil([&] { return m_dialog.sysCommands.size() == 2; }, 5s));
    EXPECT_EQ(m_dialog.sysCommands, (std::vector<UINT>{kAboutCommand, SC_CLOSE}));
    EXPECT_TRUE(
        probe::RunMessagesUntil([&] { return !probe::Facts(Handle(&m_dialog)).visible; }, 5s));
}

// Runs a step of a test from inside its own modal loop, at the first tick of its timer.
class CScriptedDlg : public CDialog {
public:
    CScriptedDlg(UINT nIDTemplate, CWnd* pOwner, std::function<void(CScriptedDlg&)> step)
        : CDialog(nIDTemplate, pOwner), m_step(std::move(step)) {}

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetTimer(1, 20, nullptr);
        return TRUE;
    }

protected:
    void OnTimer(UINT_PTR) {
        KillTimer(1);
        m_step(*this);
    }
    DECLARE_MESSAGE_MAP()

private:
    std::function<void(CScriptedDlg&)> m_step;
};

BEGIN_MESSAGE_MAP(CScriptedDlg, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

class Win32BackendModal : public ::testing::Test {
protected:
    platform::ResourceTable m_table = TestResources();
    platform::ResourceOverride m_resources{m_table};
};

TEST_F(Win32BackendModal, AModalDialogDisablesItsOwnerUntilItClosesWithTheCloseCommand) {
    CTestDlg owner;
    ASSERT_TRUE(owner.Create(kDialog));
    owner.ShowWindow(SW_SHOW);
    bool ownerEnabledInLoop = true;
    CScriptedDlg owned(kOwned, &owner, [&](CScriptedDlg& self) {
        ownerEnabledInLoop = probe::Facts(Handle(&owner)).enabled;
        // As the close box sends it.
        probe::Post(Handle(&self), WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(owned.DoModal(), IDCANCEL);
    EXPECT_FALSE(ownerEnabledInLoop);
    EXPECT_TRUE(probe::Facts(Handle(&owner)).enabled);
}

// The game disables the button that started it, which has the focus: the keyboard must still
// reach the dialog.
TEST_F(Win32BackendModal, AFocusedButtonThatIsDisabledHandsTheFocusOnAndEscapeStillEnds) {
    int focusAfter = 0;
    CScriptedDlg dialog(kDialog, nullptr, [&](CScriptedDlg& self) {
        self.GetDlgItem(kStart)->SetFocus();
        self.GetDlgItem(kStart)->EnableWindow(FALSE);
        CWnd* pFocus = CWnd::GetFocus();
        focusAfter = pFocus != nullptr ? pFocus->GetDlgCtrlID() : 0;
        probe::Post(Handle(pFocus != nullptr ? pFocus : &self), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // IDOK is the next tab stop: the stop button is disabled, so the order wraps around.
    EXPECT_EQ(focusAfter, IDOK);
}

// A dialog whose window, or one of whose controls, the window system refuses fails as the
// framework says (Create FALSE, DoModal -1), leaves no window behind and says why once each time.
TEST_F(Win32BackendModal, ADialogThatTheWindowSystemRefusesFailsAndLeavesNoWindow) {
    const struct {
        const char* name;
        const char* refusedClass;
        int allowed;
    } cases[] = {
        {"the dialog's window", "VarnelDialog", 0},
        {"its second push button", "Button", 1},
    };
    for (const auto& c : cases) {
        const std::size_t dialogsBefore = probe::CountWindows("VarnelDialog");
        testing::internal::CaptureStderr();
        CTestDlg dlg;
        probe::RefuseWindowCreation(c.refusedClass, c.allowed);
        EXPECT_FALSE(dlg.Create(kDialog)) << c.name;
        EXPECT_EQ(dlg.m_hWnd.load(), nullptr) << c.name;
        probe::RefuseWindowCreation(c.refusedClass, c.allowed);
        EXPECT_EQ(dlg.DoModal(), -1) << c.name;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(probe::CountWindows("VarnelDialog"), dialogsBefore) << c.name;
        const std::string line = "platform_win32_tests: cannot create the window of \"蟻 Test\": ";
        std::size_t lines = 0;
        for (std::size_t at = said.find(line); at != std::string::npos;
             at = said.find(line, at + 1)) {
            ++lines;
        }
        EXPECT_EQ(lines, 2u) << c.name << ": " << said;
    }
    CTestDlg made;
    EXPECT_TRUE(made.Create(kDialog));
}

// Started from Explorer the program has no standard error: a dialog that cannot be made says why
// in a box of its own (no window may be left to own it) and to the debugger.
TEST_F(Win32BackendModal, WithoutStandardErrorAFailureIsShownInABoxAndSentToTheDebugger) {
    probe::DebugOutput debugger;
    std::vector<probe::MessageBoxFacts> boxes;
    // The box runs its loop on this thread, inside Create: another thread answers it.
    std::thread answerer([&boxes] {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (boxes.empty() && std::chrono::steady_clock::now() < deadline) {
            boxes = probe::MessageBoxes();
            std::this_thread::sleep_for(20ms);
        }
        probe::AnswerMessageBox(IDOK);
    });
    bool made = true;
    {
        probe::WithoutStandardError explorer;
        CTestDlg dlg;
        probe::RefuseWindowCreation("VarnelDialog", 0);
        made = dlg.Create(kDialog);
    }
    answerer.join();
    EXPECT_FALSE(made);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().caption, "platform_win32_tests");
    EXPECT_EQ(boxes.front().text.rfind("cannot create the window of \"蟻 Test\": ", 0), 0u)
        << boxes.front().text;
    EXPECT_FALSE(boxes.front().owned);
    // In the system's code page, which may not have the caption's characters.
    const std::string said = debugger.Next(10s);
    EXPECT_EQ(said.rfind("platform_win32_tests: cannot create the window of ", 0), 0u) << said;
}

// The boxes that came up, one after the other, and whether each came without a nudge.
struct AnsweredBoxes {
    std::vector<probe::MessageBoxFacts> seen;
    bool cameUnprompted = true;
};

// Waits on a thread of its own, as the player does, for boxes of the texts to come up one after
// the other and answers each with OK, so that no message of the test's reaches the GUI thread's
// loops but the answers. A box that has not come up after a generous while is waited for again
// after `nudge`, a message for the loop as a mouse move gives; `done` comes after the last one.
std::thread AnswerBoxes(AnsweredBoxes& out, std::vector<std::string> texts,
                        std::function<void()> nudge, std::function<void()> done) {
    return std::thread(
        [&out, texts = std::move(texts), nudge = std::move(nudge), done = std::move(done)] {
            auto waitFor = [](const std::function<bool()>& condition) {
                const auto deadline = std::chrono::steady_clock::now() + 10s;
                while (!condition()) {
                    if (std::chrono::steady_clock::now() >= deadline) {
                        return false;
                    }
                    std::this_thread::sleep_for(10ms);
                }
                return true;
            };
            for (const std::string& text : texts) {
                probe::MessageBoxFacts box;
                auto up = [&box, &text] {
                    for (const probe::MessageBoxFacts& each : probe::MessageBoxes()) {
                        if (each.text == text) {
                            box = each;
                            return true;
                        }
                    }
                    return false;
                };
                if (!waitFor(up)) {
                    out.cameUnprompted = false;
                    nudge();
                    if (!waitFor(up)) {
                        break;
                    }
                }
                out.seen.push_back(box);
                probe::AnswerMessageBox(IDOK);
                waitFor([] { return probe::MessageBoxes().empty(); });
            }
            done();
        });
}

// A box that a worker waits for, posted by the GUI thread itself so that the wake that it posts is
// in the thread's queue before anything the test posts next.
std::shared_ptr<platform::MessageBoxRequest> PostBox(const char* text, const CWnd& owner) {
    auto request = std::make_shared<platform::MessageBoxRequest>(
        text, "box", MB_OK | MB_ICONEXCLAMATION, owner.m_hWnd.load());
    platform::PostMessageBox(request);
    return request;
}

// A worker's box comes while a modal loop runs over the main dialog's (the About box, opened in
// the same instant): that loop ends when its dialog does, and the box comes up afterwards, from
// the main dialog's loop, owned by the main dialog, with no other message to that loop.
TEST_F(Win32BackendModal, AWorkersBoxNeverHoldsUpAModalLoopThatRunsWhenItComes) {
    std::future<int> answer;
    bool answeredBeforeTheInnerLoopEnded = true;
    std::atomic<win32::LayerHandle> outerHandle{0};
    AnsweredBoxes boxes;
    std::thread player = AnswerBoxes(
        boxes, {"全滅させました"}, [&] { probe::Post(outerHandle, WM_MOUSEMOVE, 0, 0); },
        [&] { probe::Post(outerHandle, WM_KEYDOWN, VK_ESCAPE, 0); });
    CScriptedDlg outer(kDialog, nullptr, [&](CScriptedDlg& self) {
        outerHandle = Handle(&self);
        int innerTicks = 0;
        CScriptedDlg inner(kOwned, &self, [&](CScriptedDlg& about) {
            if (++innerTicks == 1) {
                answer = testing_support::BoxFromAWorker("全滅させました");
                about.SetTimer(1, 100, nullptr);
                return;
            }
            // The box's wake came inside this loop; a box opened here would hold it up.
            about.EndDialog(IDOK);
        });
        EXPECT_EQ(inner.DoModal(), IDOK);
        answeredBeforeTheInnerLoopEnded = answer.wait_for(0s) == std::future_status::ready;
    });
    platform::SetMainWnd(&outer);
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    platform::SetMainWnd(nullptr);
    player.join();
    EXPECT_FALSE(answeredBeforeTheInnerLoopEnded);
    ASSERT_EQ(answer.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(answer.get(), IDOK);
    EXPECT_TRUE(boxes.cameUnprompted);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen.front().text, "全滅させました");
    EXPECT_EQ(boxes.seen.front().owner, outerHandle);
}

// A box is a loop of its own: a second worker's box whose wake that loop took comes up once the
// first is answered, with no other message to the main dialog's loop (no timer, no input: the
// dialog is away from the pointer, else the system would give it a move as the box goes).
TEST_F(Win32BackendModal, ABoxAskedForWhileAnotherIsUpComesUpWhenThatOneIsAnswered) {
    std::shared_ptr<platform::MessageBoxRequest> first;
    std::shared_ptr<platform::MessageBoxRequest> second;
    std::atomic<win32::LayerHandle> handle{0};
    int ticks = 0;
    AnsweredBoxes boxes;
    std::thread player = AnswerBoxes(
        boxes, {"second"}, [&] { probe::Post(handle, WM_MOUSEMOVE, 0, 0); },
        [&] { probe::Post(handle, WM_KEYDOWN, VK_ESCAPE, 0); });
    CScriptedDlg dialog(kDialog, nullptr, [&](CScriptedDlg& self) {
        if (++ticks == 1) {
            // The first box comes up as this tick ends, and the next tick comes inside its loop.
            handle = Handle(&self);
            const win32::Rect work = probe::WorkArea();
            probe::MoveFrame(handle, {work.left, work.top});
            first = PostBox("first", self);
            self.SetTimer(1, 20, nullptr);
            return;
        }
        // The second box's wake, then the first box's answer: that loop takes both, in order.
        second = PostBox("second", self);
        probe::AnswerMessageBox(IDOK);
    });
    platform::SetMainWnd(&dialog);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    platform::SetMainWnd(nullptr);
    player.join();
    ASSERT_EQ(ticks, 2);
    EXPECT_EQ(first->Wait(), IDOK);
    EXPECT_EQ(second->Wait(), IDOK);
    EXPECT_TRUE(boxes.cameUnprompted);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen.front().text, "second");
}

// Tab moves the focus natively; the default look follows it, and the button that had it looks
// like a plain one again.
TEST_F(Win32BackendModal, TheDefaultLookFollowsTheFocusThatTabMoves) {
    auto looks = [](const CWnd& self) {
        return std::pair{probe::Facts(Handle(self, kStart)).style & BS_TYPEMASK,
                         probe::Facts(Handle(self, IDOK)).style & BS_TYPEMASK};
    };
    std::vector<std::pair<std::uint32_t, std::uint32_t>> seen;
    CScriptedDlg dialog(kDialog, nullptr, [&](CScriptedDlg& self) {
        if (seen.empty()) {
            self.GetDlgItem(kStart)->SetFocus();
            seen.push_back(looks(self));
            // Stop is disabled, so Tab from Start wraps round to Exit.
            probe::Post(Handle(self, kStart), WM_KEYDOWN, kTab, 0);
            self.SetTimer(1, 50, nullptr);
            return;
        }
        seen.push_back(looks(self));
        probe::Post(Handle(&self), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    using Looks = std::pair<std::uint32_t, std::uint32_t>;
    EXPECT_EQ(seen, (std::vector<Looks>{{BS_DEFPUSHBUTTON, BS_PUSHBUTTON},
                                        {BS_PUSHBUTTON, BS_DEFPUSHBUTTON}}));
}

}  // namespace
