// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/paintdc.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "tests/platform/RowDialog.h"

namespace {

using testing_window::kDialog;
using testing_window::kField;
using testing_window::kStart;

// Records what reaches its handlers. The base handles the timer and Start; the derived class
// takes the timer over and adds the system command, which it passes on to the default.
class CBaseDlg : public CDialog {
public:
    CBaseDlg() : CDialog(kDialog) {}
    std::vector<std::string> log;

protected:
    void OnTimer(UINT_PTR nIDEvent) { log.push_back("base timer " + std::to_string(nIDEvent)); }
    void OnStart() { log.push_back("base start"); }
    void OnStartAgain() { log.push_back("second entry"); }
    DECLARE_MESSAGE_MAP()
};

// Start has two entries on purpose. The search stops at the first, so "second entry" must not show
// up in a log.
BEGIN_MESSAGE_MAP(CBaseDlg, CDialog)
ON_WM_TIMER()
ON_BN_CLICKED(kStart, OnStart)
ON_BN_CLICKED(kStart, OnStartAgain)
END_MESSAGE_MAP()

class CDerivedDlg : public CBaseDlg {
public:
    BOOL OnInitDialog() override {
        CBaseDlg::OnInitDialog();
        // Read inside the initialisation, the one moment that tells whether the window was shown
        // too early.
        shownAtInit = headless::IsShown(m_hWnd);
        return TRUE;
    }
    // Starts as true, so that the false expected by the test proves that OnInitDialog ran and
    // found the window hidden.
    bool shownAtInit = true;

protected:
    // Not a virtual override: the entry in this class's map is what takes the timer over. The
    // base's handler runs because it is called here by name.
    void OnTimer(UINT_PTR nIDEvent) {
        log.push_back("derived timer " + std::to_string(nIDEvent));
        CBaseDlg::OnTimer(nIDEvent);
    }
    void OnSysCommand(UINT nID, LPARAM lParam) {
        log.push_back("syscommand");
        // Without this call the command would end here, and SC_CLOSE would not close the dialog.
        CDialog::OnSysCommand(nID, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedDlg, CBaseDlg)
ON_WM_TIMER()
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

class WindowDialog : public ::testing::Test {
protected:
    // The driver outlives a single test, and some drivers capture locals of their test by
    // reference, so it must be gone before the next test runs.
    ~WindowDialog() override { headless::SetModalDriver(nullptr); }
    // Must stay above m_override, which is built from it: members are initialised in the order of
    // their declaration.
    platform::ResourceTable m_table = testing_window::RowDialogResources();
    platform::ResourceOverride m_override{m_table};
};

TEST_F(WindowDialog, MapsAreSearchedFromTheMostDerivedClassAndTheFirstEntryWins) {
    CDerivedDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    dlg.SendMessage(WM_TIMER, 7);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(kStart, BN_CLICKED));
    // The timer finds the entry of CDerivedDlg, which logs and then calls the base. Start has no
    // entry there, so the search goes on to CBaseDlg and runs the first of its two entries.
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"derived timer 7", "base timer 7", "base start"}));
}

TEST_F(WindowDialog, DefaultFromAHandlerGivesTheDefaultProcessing) {
    CDerivedDlg dlg;
    // SC_CLOSE's default is WM_CLOSE, whose dialog default is IDCANCEL.
    headless::SetModalDriver(
        [](HWND hWnd) { platform::DeliverMessage(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.log, std::vector<std::string>{"syscommand"});
}

TEST_F(WindowDialog, DoModalInitialisesBeforeShowingFocusesTheFirstTabStopAndDestroys) {
    CDerivedDlg dlg;
    HWND seen = nullptr;
    int focusId = 0;
    // Runs while DoModal is under way, which is when the focus and the visible window can be
    // observed; afterwards the controls are gone. EndDialog(42) supplies the value that DoModal
    // returns.
    headless::SetModalDriver([&](HWND hWnd) {
        seen = hWnd;
        CWnd* focus = CWnd::GetFocus();
        focusId = focus != nullptr ? focus->GetDlgCtrlID() : 0;
        EXPECT_TRUE(headless::IsShown(hWnd));
        dlg.EndDialog(42);
    });
    EXPECT_EQ(dlg.DoModal(), 42);
    // Together with the check in the driver this fixes the order: hidden during initialisation,
    // shown by the time the modal loop runs.
    EXPECT_FALSE(dlg.shownAtInit);
    ASSERT_NE(seen, nullptr);
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_EQ(dlg.m_hWnd.load(), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(IDOK), nullptr);
    // Exit comes first in the template and is a visible, enabled tab stop, so it gets the focus.
    EXPECT_EQ(focusId, IDOK);
}

// A dialog that cannot be made fails as the framework says: DoModal gives -1 and Create FALSE, no
// message reaches it, nothing of it is left, and the next dialog is made as usual.
TEST_F(WindowDialog, ADialogThatCannotBeMadeFailsAndLeavesNothingBehind) {
    // Counts initialisations, so that 0 shows that a failed dialog was not even told to set itself
    // up.
    struct CCountingDlg : CDialog {
        explicit CCountingDlg(UINT nIDTemplate) : CDialog(nIDTemplate) {}
        BOOL OnInitDialog() override {
            ++nInits;
            return CDialog::OnInitDialog();
        }
        int nInits = 0;
    };
    // Two causes of failure, each through both ways of opening: 999 is not in the resource table,
    // which holds kDialog alone, and a refusal fails a dialog whose template does exist.
    const struct {
        const char* name;
        UINT nIDTemplate;
        int nRefused;  // dialogs that the window system refuses
        bool bModal;
    } cases[] = {
        {"DoModal without a template", 999, 0, true},
        {"Create without a template", 999, 0, false},
        {"DoModal refused by the window system", kDialog, 1, true},
        {"Create refused by the window system", kDialog, 1, false},
    };
    for (const auto& c : cases) {
        CCountingDlg dlg(c.nIDTemplate);
        headless::FailDialogCreation(c.nRefused);
        if (c.bModal) {
            EXPECT_EQ(dlg.DoModal(), -1) << c.name;
        } else {
            EXPECT_FALSE(dlg.Create(c.nIDTemplate)) << c.name;
        }
        EXPECT_EQ(dlg.nInits, 0) << c.name;
        EXPECT_EQ(dlg.m_hWnd.load(), nullptr) << c.name;
        EXPECT_EQ(dlg.GetDlgItem(IDOK), nullptr) << c.name;
        // The next one is made.
        CCountingDlg next(kDialog);
        // The refusal was spent on the dialog before, so this one is made without any reset.
        EXPECT_TRUE(next.Create(kDialog)) << c.name;
        EXPECT_EQ(next.nInits, 1) << c.name;
    }
}

TEST_F(WindowDialog, ControlRectanglesComeFromDialogUnitsThroughTheFontBaseUnits) {
    // Base units 7 x 13: x = dlu x 7 / 4, y = dlu y 13 / 8, rounded half away from zero.
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    CRect client;
    dlg.GetClientRect(client);
    // From the template's 323 x 276: 323 * 7 / 4 = 565.25 gives 565, and 276 * 13 / 8 = 448.5 is
    // rounded up to 449.
    EXPECT_EQ(client, CRect(0, 0, 565, 449));
    CWnd* pField = dlg.GetDlgItem(kField);
    ASSERT_NE(pField, nullptr);
    CRect rc;
    pField->GetWindowRect(rc);
    // GetWindowRect gives screen coordinates, so they are moved into the dialog's client area
    // before the comparison.
    dlg.ScreenToClient(rc);
    // The field is 7, 7, 309, 232 in dialog units: 12.25 gives 12, 11.375 gives 11, 540.75 gives
    // 541, and 232 * 13 / 8 is exactly 377. Size and position are rounded separately.
    EXPECT_EQ(rc, CRect(12, 11, 12 + 541, 11 + 377));
    EXPECT_EQ(dlg.GetDlgItem(12345), nullptr);
}

TEST(MulDiv, RoundsHalfAwayFromZero) {
    // Halves move away from zero on both sides: 5 / 2 gives 3 and -5 / 2 gives -3, where integer
    // division would give 2 and -2. A divisor of 0 gives -1 instead of a fault.
    struct Case {
        int a, b, c, expected;
    } cases[] = {{309, 7, 4, 541}, {7, 7, 4, 12},  {276, 13, 8, 449}, {-6, 1, 4, -2},
                 {5, 1, 2, 3},     {-5, 1, 2, -3}, {5, 1, -2, -3},    {1, 1, 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
    }
}

// Neither override calls the base, so a key is logged without ending the dialog.
class CKeyDlg : public CDialog {
public:
    CKeyDlg() : CDialog(kDialog) {}
    void OnOK() override { log.push_back("ok"); }
    void OnCancel() override { log.push_back("cancel"); }
    std::vector<std::string> log;
};

// Escape and Enter as the dialog manager treats them; the focus is on Start or on no button.
TEST_F(WindowDialog, EscapeCancelsAndEnterPressesTheDefaultButtonOnlyWhenEnabled) {
    // Escape cancels even with Exit disabled, but Enter then does nothing. With the focus on
    // Start, Enter does not reach OnOK either; this class has no handler for Start, so the log
    // stays empty.
    struct Case {
        UINT key;
        bool okEnabled;
        bool focusOnStart;
        std::vector<std::string> expected;
    } cases[] = {{VK_ESCAPE, true, false, {"cancel"}},
                 {VK_ESCAPE, false, false, {"cancel"}},
                 {VK_RETURN, true, false, {"ok"}},
                 {VK_RETURN, false, false, {}},
                 {VK_RETURN, true, true, {}}};
    for (const Case& c : cases) {
        CKeyDlg dlg;
        ASSERT_TRUE(dlg.Create(kDialog));
        dlg.GetDlgItem(IDOK)->EnableWindow(c.okEnabled);
        (c.focusOnStart ? dlg.GetDlgItem(kStart) : static_cast<CWnd*>(&dlg))->SetFocus();
        dlg.SendMessage(WM_KEYDOWN, c.key);
        EXPECT_EQ(dlg.log, c.expected) << "key " << c.key << " ok enabled " << c.okEnabled;
    }
}

TEST_F(WindowDialog, TimersBelongToTheDialogUntilItIsDestroyed) {
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    HWND hWnd = dlg.m_hWnd;
    // The timer's id is 0, which is a valid id; the returned value must still be non-zero, because
    // 0 there means failure.
    EXPECT_NE(dlg.SetTimer(0, 500, nullptr), 0u);
    EXPECT_EQ(headless::TimerPeriod(hWnd, 0), 500u);
    dlg.KillTimer(0);
    // A period of 0 stands for no timer, so this shows that KillTimer took effect.
    EXPECT_EQ(headless::TimerPeriod(hWnd, 0), 0u);
}

// Remembers the top-left pixel at each paint, then paints it red.
class CPaintDlg : public CDialog {
public:
    CPaintDlg() : CDialog(kDialog) {}
    std::vector<COLORREF> seen;

protected:
    void OnPaint() {
        // Constructing the device context begins the paint and does any erasing that was asked
        // for, so the pixel read next already shows its result.
        CPaintDC dc(this);
        seen.push_back(dc.GetPixel(0, 0));
        dc.SetPixel(0, 0, RGB(255, 0, 0));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintDlg, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(WindowDialog, RepaintsFromAWorkerMakeOnePaintAndEraseWithTheFaceColour) {
    CPaintDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    HWND hWnd = dlg.m_hWnd;
    std::thread worker([hWnd] {
        for (int i = 0; i < 5; ++i) {
            InvalidateRect(hWnd, nullptr, FALSE);
        }
    });
    // All five requests are in before any repaint is processed, so they have to merge into one
    // paint.
    worker.join();
    headless::ProcessRepaints();
    dlg.InvalidateRect(nullptr, FALSE);
    headless::ProcessRepaints();
    dlg.InvalidateRect(nullptr, TRUE);
    headless::ProcessRepaints();
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The first paint finds the face colour and leaves red; the second, without erasing, finds
    // that red; the third erases first and finds the face colour again. Five paints from the
    // worker would have added more entries.
    EXPECT_EQ(dlg.seen, (std::vector<COLORREF>{face, RGB(255, 0, 0), face}));
    dlg.DestroyWindow();
    // The handle is stale now: the request is refused, and the repaint below must not reach the
    // destroyed dialog.
    EXPECT_FALSE(InvalidateRect(hWnd, nullptr, TRUE));
    headless::ProcessRepaints();
    EXPECT_EQ(dlg.seen.size(), 3u);
}

// Paints one pixel, at a place the test moves.
class CDotDlg : public CDialog {
public:
    CDotDlg() : CDialog(kDialog) {}
    POINT dot{0, 0};

protected:
    void OnPaint() {
        CPaintDC dc(this);
        dc.SetPixel(dot.x, dot.y, RGB(255, 0, 0));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDotDlg, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(WindowDialog, APaintPutsOnScreenOnlyWhatItDrewOrErased) {
    CDotDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    HWND hWnd = dlg.m_hWnd;
    CRect client;
    dlg.GetClientRect(&client);
    // The right and bottom edges are exclusive, so one pixel at 40, 33 is the rectangle 40, 33,
    // 41, 34. Each result covers its own paint alone: the last step gives an empty rectangle
    // although the two before it drew.
    const struct {
        const char* name;
        POINT dot;
        BOOL erase;
        RECT presented;
    } steps[] = {
        {"a dot alone", {40, 33}, FALSE, RECT{40, 33, 41, 34}},
        {"an erase shows the whole client area",
         {5, 6},
         TRUE,
         RECT{0, 0, client.right, client.bottom}},
        {"a dot outside the client area shows nothing", {-3, 2}, FALSE, RECT{}},
    };
    for (const auto& step : steps) {
        dlg.dot = step.dot;
        dlg.InvalidateRect(nullptr, step.erase);
        headless::ProcessRepaints();
        EXPECT_EQ(headless::Presented(hWnd), step.presented) << step.name;
    }
}

// Paints as a scene does: a picture with one dot drawn off screen, copied over the whole client
// area at every paint.
class CPictureDlg : public CDialog {
public:
    CPictureDlg() : CDialog(kDialog) {}
    POINT dot{0, 0};

protected:
    void OnPaint() {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        CDC back;
        back.CreateCompatibleDC(&dc);
        CBitmap bitmap;
        // Made compatible with the window's context and not with back: a new memory context holds
        // a monochrome bitmap, and a bitmap made to match it would have no colours.
        bitmap.CreateCompatibleBitmap(&dc, client.right, client.bottom);
        CBitmap* old = back.SelectObject(&bitmap);
        back.SetPixel(dot.x, dot.y, RGB(255, 0, 0));
        dc.BitBlt(0, 0, client.right, client.bottom, &back, 0, 0, SRCCOPY);
        // The bitmap is destroyed before back, since it was declared later, and GDI does not
        // delete a bitmap that is still selected; hence the old one goes back in first.
        back.SelectObject(old);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPictureDlg, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(WindowDialog, AFullCopyPutsOnScreenOnlyThePixelsItChanged) {
    CPictureDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    HWND hWnd = dlg.m_hWnd;
    CRect client;
    dlg.GetClientRect(&client);
    // A rectangle lies within another when their intersection is the rectangle itself. An empty
    // RECT{} passes as well, so where something must have been shown the test also checks points
    // or pixels.
    auto within = [](RECT inner, RECT outer) {
        RECT both;
        IntersectRect(&both, &inner, &outer);
        return both == inner;
    };
    dlg.dot = POINT{40, 33};
    dlg.InvalidateRect(nullptr, FALSE);
    headless::ProcessRepaints();
    EXPECT_EQ(headless::Presented(hWnd), static_cast<RECT>(client)) << "the first picture";

    dlg.dot = POINT{140, 90};
    dlg.InvalidateRect(nullptr, FALSE);
    headless::ProcessRepaints();
    const RECT moved = headless::Presented(hWnd);
    EXPECT_TRUE(PtInRect(&moved, POINT{40, 33}) && PtInRect(&moved, POINT{140, 90}));
    // Top and bottom fit the two dots exactly, 33 and 90 + 1. At the sides there is some room, 8
    // pixels on the left and 7 on the right, so the area may be a little wider than the change.
    EXPECT_TRUE(within(moved, RECT{32, 33, 148, 91})) << "the dot's old and new places only";

    dlg.InvalidateRect(nullptr, FALSE);
    headless::ProcessRepaints();
    EXPECT_EQ(headless::Presented(hWnd), RECT{}) << "the same picture again";

    // A paint keeps to the part it was asked for, whatever its handler draws.
    dlg.dot = POINT{10, 10};
    // The new dot lies inside this part and the previous one, at 140, 90, outside it. The picture
    // no longer has the old dot, so its red pixel stays on the window only if the copy is clipped
    // to the part.
    const RECT part{0, 0, 100, 50};
    dlg.InvalidateRect(&part, FALSE);
    headless::ProcessRepaints();
    EXPECT_TRUE(within(headless::Presented(hWnd), part));
    CPaintDC pixels(&dlg);
    EXPECT_EQ(pixels.GetPixel(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(pixels.GetPixel(140, 90), RGB(255, 0, 0)) << "outside the part: as it was";
}

// Logs the system commands that reach it.
class CMenuDlg : public CDialog {
public:
    CMenuDlg() : CDialog(kDialog) {}
    std::vector<UINT> commands;

protected:
    // Logs before passing on, so that a command stands in the list even if its default processing
    // sends another.
    void OnSysCommand(UINT nID, LPARAM lParam) {
        commands.push_back(nID);
        CDialog::OnSysCommand(nID, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuDlg, CDialog)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

TEST_F(WindowDialog, TheSystemMenuHasCloseAndWhatIsAppended) {
    CMenuDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    CMenu* pMenu = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(pMenu, nullptr);
    // Asking again gives the same menu, which is why items appended through pMenu are still there
    // later.
    EXPECT_EQ(dlg.GetSystemMenu(FALSE), pMenu);
    pMenu->AppendMenu(MF_SEPARATOR);
    // The system uses the low four bits of a system command's id, so an item's own id has to leave
    // them clear, as 0x0010 does.
    pMenu->AppendMenu(MF_STRING, 0x0010, "About(&A)...");
    ASSERT_EQ(pMenu->GetMenuItemCount(), 3u);
    EXPECT_EQ(pMenu->GetMenuItemID(0), SC_CLOSE);
    EXPECT_EQ(pMenu->GetMenuItemID(1), 0u);
    EXPECT_EQ(pMenu->GetMenuItemID(2), 0x0010u);
    CString text;
    pMenu->GetMenuString(0x0010, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "About(&A)...");
    // TRUE puts the menu back to its initial state and returns null. pMenu is not used after this;
    // the next call fetches the menu anew and finds Close alone.
    EXPECT_EQ(dlg.GetSystemMenu(TRUE), nullptr);
    EXPECT_EQ(dlg.GetSystemMenu(FALSE)->GetMenuItemCount(), 1u);
}

// A right click opens the system menu only where no control is, hidden ones included.
TEST_F(WindowDialog, RightClickOpensTheSystemMenuOutsideTheControls) {
    // The hidden field covers 12 to 553 across and 11 to 388 down, so 5, 5 lies outside it and
    // 100, 100 inside. Exit covers 469 to 553 and 400 to 437, which takes in 480, 420 but not 560,
    // 440.
    struct Case {
        POINT client;
        bool menu;
    } cases[] = {{{5, 5}, true}, {{100, 100}, false}, {{560, 440}, true}, {{480, 420}, false}};
    for (const Case& c : cases) {
        CMenuDlg dlg;
        ASSERT_TRUE(dlg.Create(kDialog));
        dlg.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(c.client.x, c.client.y));
        dlg.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(c.client.x, c.client.y));
        // One item is the unchanged menu with Close; an empty list means that no menu was opened.
        EXPECT_EQ(headless::LastMenu(dlg.m_hWnd).size(), c.menu ? 1u : 0u)
            << c.client.x << "," << c.client.y;
    }
}

TEST_F(WindowDialog, CloseFromTheSystemMenuCancels) {
    CMenuDlg dlg;
    // Opens the menu as Alt and the space bar do, then sends the id of its one item back as a
    // system command. The default for that command closes the dialog, which ends DoModal with
    // IDCANCEL.
    headless::SetModalDriver([](HWND hWnd) {
        platform::DeliverMessage(hWnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        auto items = headless::LastMenu(hWnd);
        ASSERT_EQ(items.size(), 1u);
        platform::DeliverMessage(hWnd, WM_SYSCOMMAND, items[0].nID, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.commands, (std::vector<UINT>{SC_KEYMENU, SC_CLOSE}));
}

}  // namespace
