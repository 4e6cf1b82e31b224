// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/afx.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/window.h"

namespace {

constexpr UINT kDialog = 10;
constexpr UINT kString = 101;

platform::ResourceTable TestResources() {
    platform::ResourceTable table;
    platform::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 100;
    t.cy = 50;
    t.items = {{"BUTTON", IDOK, "OK", 0, 10, 10, 40, 14,
                WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON}};
    table.dialogs[kDialog] = t;
    table.strings[kString] = "Varnel のﾊﾞｰｼﾞｮﾝ情報(&A)...";
    return table;
}

class CHelpApp : public CWinApp {
public:
    int helps = 0;
    void OnHelpCounted() {
        ++helps;
        CWinApp::OnHelp();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHelpApp, CWinApp)
ON_COMMAND(ID_HELP, OnHelpCounted)
END_MESSAGE_MAP()

// Records each data exchange with its direction.
class CExchangeDlg : public CDialog {
public:
    CExchangeDlg() : CDialog(kDialog) {}
    std::vector<BOOL> exchanges;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        exchanges.push_back(pDX->m_bSaveAndValidate);
    }
};

// Runs its main dialog as the game's application does, dropping what DoModal returns.
class CDialogApp : public CWinApp {
public:
    BOOL InitInstance() override {
        CExchangeDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        return FALSE;
    }
};

class WindowApp : public ::testing::Test {
protected:
    ~WindowApp() override { headless::SetModalDriver(nullptr); }
    platform::ResourceTable m_table = TestResources();
    platform::ResourceOverride m_override{m_table};
};

TEST_F(WindowApp, TheApplicationIsCurrentWhileItLivesAndOwnsTheMainWindow) {
    headless::TestWindow other;
    platform::SetMainWnd(&other);
    {
        CHelpApp app;
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_STREQ(app.m_pszAppName, "platform_tests");
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
        {
            CExchangeDlg dlg;
            app.m_pMainWnd = &dlg;
            EXPECT_EQ(AfxGetMainWnd(), &dlg);
        }
        // A main window object that is gone is not handed out.
        EXPECT_EQ(app.m_pMainWnd, nullptr);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(AfxGetMainWnd(), &other);
    platform::SetMainWnd(nullptr);
}

TEST_F(WindowApp, CommandsNoWindowTakesGoToTheApplication) {
    CHelpApp app;
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0));
    EXPECT_EQ(app.helps, 1);
}

TEST_F(WindowApp, InitialisationAndOkExchangeDataInTheirDirections) {
    CExchangeDlg dlg;
    headless::SetModalDriver(
        [](HWND hWnd) { platform::DeliverMessage(hWnd, WM_KEYDOWN, VK_RETURN, 0); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.exchanges, (std::vector<BOOL>{FALSE, TRUE}));
}

TEST_F(WindowApp, StringsAndIconsComeFromTheResources) {
    CString text;
    EXPECT_TRUE(text.LoadString(kString));
    EXPECT_STREQ(text, "Varnel のﾊﾞｰｼﾞｮﾝ情報(&A)...");
    EXPECT_FALSE(text.LoadString(kString + 1));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(128)), nullptr);
    platform::ResourceTable withIcon = m_table;
    withIcon.icons[128].images = {{16, 16, std::vector<std::uint32_t>(256)},
                                  {32, 32, std::vector<std::uint32_t>(1024)}};
    platform::ResourceOverride override(withIcon);
    const platform::IconImage* image =
        platform::IconImageFromHandle(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(128)));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, GetSystemMetrics(SM_CXICON));
}

// A main dialog that cannot open ends the program with a status that says so, though the
// application drops DoModal's -1; a dialog that opened and was closed ends it with 0 (after the
// failed run before it), and so does a failed dialog that is not the main one.
TEST_F(WindowApp, TheProgramFailsWhenItsMainDialogCannotOpen) {
    class COtherDialogApp : public CWinApp {
    public:
        BOOL InitInstance() override {
            CExchangeDlg dlg;
            dlg.DoModal();
            return FALSE;
        }
    };
    const struct {
        const char* name;
        bool bMain;
        int nRefused;  // dialogs that the window system refuses
        int status;
    } cases[] = {
        {"the main dialog refused", true, 1, 1},
        {"the main dialog opened and closed", true, 0, 0},
        {"another dialog refused", false, 1, 0},
    };
    static char name[] = "platform_tests";
    char* argv[] = {name, nullptr};
    for (const auto& c : cases) {
        headless::FailDialogCreation(c.nRefused);
        int status = -1;
        if (c.bMain) {
            CDialogApp app;
            status = platform::AfxWinMain(1, argv);
        } else {
            COtherDialogApp app;
            status = platform::AfxWinMain(1, argv);
        }
        EXPECT_EQ(status, c.status) << c.name;
    }
}

}  // namespace
