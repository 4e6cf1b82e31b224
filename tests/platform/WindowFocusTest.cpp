// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/resources.h"
#include "platform/window_focus.h"
#include "tests/platform/RowDialog.h"

namespace {

using testing_window::kDialog;
using testing_window::kStart;
using testing_window::kStop;

// Logs the buttons that Enter presses.
class CRowDlg : public CDialog {
public:
    CRowDlg() : CDialog(kDialog) {}
    void OnOK() override { pressed.push_back(IDOK); }
    std::vector<int> pressed;

    HWND Button(int id) { return GetDlgItem(id)->m_hWnd; }
    int FocusId() {
        CWnd* pFocus = CWnd::GetFocus();
        return pFocus == this ? 0 : pFocus != nullptr ? pFocus->GetDlgCtrlID() : -1;
    }
    // The row as the game sets it, in the game's order: Start, Stop, Exit.
    void SetRow(bool start, bool stop, bool exit) {
        GetDlgItem(kStart)->EnableWindow(start);
        GetDlgItem(kStop)->EnableWindow(stop);
        GetDlgItem(IDOK)->EnableWindow(exit);
    }

protected:
    void OnStart() { pressed.push_back(kStart); }
    void OnStop() { pressed.push_back(kStop); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRowDlg, CDialog)
ON_BN_CLICKED(kStart, OnStart)
ON_BN_CLICKED(kStop, OnStop)
END_MESSAGE_MAP()

class WindowFocus : public ::testing::Test {
protected:
    platform::ResourceTable m_table = testing_window::RowDialogResources();
    platform::ResourceOverride m_override{m_table};
};

TEST_F(WindowFocus, OneButtonLooksLikeTheDefaultAndItIsTheOneEnterPresses) {
    struct Case {
        const char* name;
        int focus;   // 0: the dialog itself, on no button
        bool byTab;  // the window system moved it, not the program
        int looksDefault;
    } cases[] = {
        {"focus on the default button", IDOK, false, IDOK},
        {"focus on another button", kStart, false, kStart},
        {"tabbed to another button", kStop, true, kStop},
        {"focus on no button: the template's default", 0, false, IDOK},
    };
    for (const Case& c : cases) {
        CRowDlg dlg;
        ASSERT_TRUE(dlg.Create(kDialog));
        CWnd* pTarget = c.focus != 0 ? dlg.GetDlgItem(c.focus) : &dlg;
        if (c.byTab) {
            platform::DeliverFocus(pTarget->m_hWnd);
        } else {
            pTarget->SetFocus();
        }
        EXPECT_EQ(headless::ShownDefaultButton(dlg.m_hWnd), dlg.Button(c.looksDefault)) << c.name;
        dlg.SendMessage(WM_KEYDOWN, VK_RETURN);
        EXPECT_EQ(dlg.pressed, std::vector<int>{c.looksDefault}) << c.name;
    }
}

TEST_F(WindowFocus, ADialogShowsItsTemplateDefaultBeforeAnyFocus) {
    CRowDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    EXPECT_EQ(headless::ShownDefaultButton(dlg.m_hWnd), dlg.Button(IDOK));
}

TEST_F(WindowFocus, DisablingTheFocusedButtonHandsTheFocusToTheNextEnabledTabStop) {
    struct Case {
        const char* name;
        int focus;
        std::vector<int> disabledFirst;
        int disabled;
        int expectedFocus;  // 0: the dialog itself
    } cases[] = {
        {"to the next one", kStart, {}, kStart, kStop},
        {"round from the last to the first", kStop, {}, kStop, IDOK},
        {"over a disabled one", IDOK, {kStart}, IDOK, kStop},
        {"to the dialog when no other can take it", kStart, {IDOK, kStop}, kStart, 0},
        {"not when another control has it", IDOK, {}, kStart, IDOK},
    };
    for (const Case& c : cases) {
        CRowDlg dlg;
        ASSERT_TRUE(dlg.Create(kDialog));
        for (int id : c.disabledFirst) {
            dlg.GetDlgItem(id)->EnableWindow(FALSE);
        }
        dlg.GetDlgItem(c.focus)->SetFocus();
        dlg.GetDlgItem(c.disabled)->EnableWindow(FALSE);
        EXPECT_EQ(dlg.FocusId(), c.expectedFocus) << c.name;
        HWND looksDefault = c.expectedFocus != 0 ? dlg.Button(c.expectedFocus) : dlg.Button(IDOK);
        EXPECT_EQ(headless::ShownDefaultButton(dlg.m_hWnd), looksDefault) << c.name;
    }
}

// A game starts from Start and ends by itself: the focus follows the row from Start to Stop
// and back, never staying on a disabled button, and Enter after the game starts the next one.
TEST_F(WindowFocus, TheFocusFollowsTheGamesRowAndEnterStartsTheNextGame) {
    CRowDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    dlg.GetDlgItem(kStart)->SetFocus();
    dlg.SetRow(false, true, false);
    EXPECT_EQ(dlg.FocusId(), kStop);
    EXPECT_EQ(headless::ShownDefaultButton(dlg.m_hWnd), dlg.Button(kStop));
    dlg.SetRow(true, false, true);
    EXPECT_EQ(dlg.FocusId(), kStart);
    EXPECT_EQ(headless::ShownDefaultButton(dlg.m_hWnd), dlg.Button(kStart));
    dlg.SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(dlg.pressed, std::vector<int>{kStart});
}

// While another window has the focus, a dialog keeps its own: its look stays, and a disabled
// button still hands it on, for when the dialog is active again.
TEST_F(WindowFocus, ADialogKeepsItsFocusWhileAnotherWindowHasIt) {
    CRowDlg dlg;
    CRowDlg other;
    ASSERT_TRUE(dlg.Create(kDialog));
    ASSERT_TRUE(other.Create(kDialog));
    dlg.GetDlgItem(kStart)->SetFocus();
    platform::DeliverFocus(other.Button(kStop));
    EXPECT_EQ(headless::ShownDefaultButton(dlg.m_hWnd), dlg.Button(kStart));
    EXPECT_EQ(headless::ShownDefaultButton(other.m_hWnd), other.Button(kStop));
    dlg.GetDlgItem(kStart)->EnableWindow(FALSE);
    EXPECT_EQ(headless::ShownDefaultButton(dlg.m_hWnd), dlg.Button(kStop));
    EXPECT_EQ(headless::ShownDefaultButton(other.m_hWnd), other.Button(kStop));
}

}  // namespace
