// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QExposeEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include "platform/afx.h"
#include "platform/backend.h"
#include "platform/gui_thread.h"
#include "platform/qt/DialogFont.h"
#include "platform/qt/QtBackend.h"
#include "tests/support/WorkerBox.h"

namespace {

using namespace std::chrono_literals;

constexpr UINT kDialog = 10;
constexpr UINT kIcon = 20;
constexpr int kField = 1000;
constexpr int kStart = 1005;
constexpr int kHotLabel = 1010;
constexpr int kPlainLabel = 1011;
constexpr int kIconControl = 1012;
constexpr UINT kAboutCommand = 0x0010;

platform::ResourceTable TestResources() {
    platform::ResourceTable table;
    platform::DialogTemplate t;
    t.extended = true;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 323;
    t.cy = 276;
    t.caption = "Test";
    t.pointSize = 9;
    t.charset = 1;
    t.faceName = "ＭＳ Ｐゴシック";
    t.items = {
        {"BUTTON", IDOK, "OK", 0, 268, 246, 48, 23,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {"STATIC", kField, "----", 0, 7, 7, 309, 232,
         WS_CHILD | WS_DISABLED | WS_BORDER | WS_GROUP | SS_LEFT},
        {"STATIC", kHotLabel, "&Run", 0, 7, 249, 40, 8, WS_CHILD | WS_VISIBLE | SS_LEFT},
        {"BUTTON", kStart, "Start", 0, 166, 246, 48, 23,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
        {"STATIC", kPlainLabel, "&Run", 0, 60, 249, 40, 8,
         WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
        {"STATIC", kIconControl, "", kIcon, 110, 245, 20, 20, WS_CHILD | WS_VISIBLE | SS_ICON},
    };
    table.dialogs[kDialog] = t;
    for (int size : {32, 16}) {
        table.icons[kIcon].images.push_back(platform::IconImage{
            size, size, std::vector<std::uint32_t>(std::size_t(size) * size, 0xFF000000u)});
    }
    return table;
}

// Runs the event loop until `done` holds or the timeout passes.
bool ProcessUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Lets every event that is due now run.
void ProcessPending() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

void SendKey(QWidget* dialog, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : dialog;
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(target, &release);
}

// A click as the window system delivers it: to the window, which finds the widget under it.
void Click(QWidget* dialog, QPoint pos, Qt::MouseButton button) {
    QWindow* window = dialog->windowHandle();
    QPointF global = dialog->mapToGlobal(QPointF(pos));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), QPointF(pos), global, button, button,
                      Qt::NoModifier);
    QGuiApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), QPointF(pos), global, button,
                        Qt::NoButton, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &release);
}

QMessageBox* VisibleMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

// Logs what reaches its handlers, and paints: it remembers the top-left pixel, then makes it red.
class CTestDlg : public CDialog {
public:
    CTestDlg() : CDialog(kDialog) {}
    std::vector<std::string> log;
    std::vector<COLORREF> painted;
    std::vector<UINT> commands;
    int timerTicks = 0;

protected:
    void OnPaint() {
        CPaintDC dc(this);
        painted.push_back(dc.GetPixel(0, 0));
        dc.SetPixel(0, 0, RGB(255, 0, 0));
    }
    void OnLButtonDown(UINT, CPoint point) {
        log.push_back("left " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    void OnRButtonDown(UINT, CPoint point) {
        log.push_back("right " + std::to_string(point.x) + "," + std::to_string(point.y));
        Default();
    }
    void OnTimer(UINT_PTR nIDEvent) {
        if (nIDEvent == 0) {
            ++timerTicks;
        }
    }
    void OnStart() { log.push_back("start"); }
    void OnSysCommand(UINT nID, LPARAM lParam) {
        commands.push_back(nID);
        CDialog::OnSysCommand(nID, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_TIMER()
ON_BN_CLICKED(kStart, OnStart)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

// The application ends after the last test, before the process's static objects go.
class QtApplication : public ::testing::Environment {
public:
    void TearDown() override { platform::EndApplication(); }
};
const auto* const g_application = ::testing::AddGlobalTestEnvironment(new QtApplication);

class QtDialog : public ::testing::Test {
protected:
    // Once a test has ended the application, the next one starts it again.
    void SetUp() override { platform::EnsureApplication(); }
    ~QtDialog() override {
        platform::SetMainWnd(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs the dialog modally with `script` inside its loop; the dialog is cancelled if the
    // script leaves it open for long.
    INT_PTR RunModal(CDialog& dlg, std::function<void()> script) {
        QTimer::singleShot(0, [&dlg, script] {
            script();
            QTimer::singleShot(10000, [&dlg] { dlg.EndDialog(-2); });
        });
        return dlg.DoModal();
    }

    QWidget* Widget(CWnd& wnd) { return qtbackend::WidgetOf(wnd.m_hWnd); }

    platform::ResourceTable m_table = TestResources();
    platform::ResourceOverride m_override{m_table};
};

TEST_F(QtDialog, TheJapaneseDialogFontIsIPAPGothicWithBaseUnitsSevenByThirteenAt96Dpi) {
    const platform::DialogTemplate& t = m_table.dialogs.at(kDialog);
    QFont font = qtbackend::DialogFont(t, 96);
    EXPECT_EQ(QFontInfo(font).family(), "IPAPGothic");
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(platform::BaseUnits(qtbackend::Measure(font)), (SIZE{7, 13}));
    EXPECT_EQ(platform::Backend().DialogBaseUnits(t), (SIZE{7, 13}));
}

TEST_F(QtDialog, EachDialogFontIsResolvedToItsFaceAndMeasuredOnce) {
    const platform::DialogTemplate& t = m_table.dialogs.at(kDialog);
    qtbackend::DialogFonts fonts;
    const qtbackend::DialogFonts::Resolved& first = fonts.Of(t, 96);
    EXPECT_EQ(first.font.family(), "IPAPGothic");
    EXPECT_EQ(first.font.pixelSize(), 12);
    EXPECT_EQ(platform::BaseUnits(first.metrics), (SIZE{7, 13}));
    EXPECT_EQ(&fonts.Of(t, 96), &first);
    platform::DialogTemplate bigger = t;
    bigger.pointSize = 18;
    EXPECT_NE(&fonts.Of(bigger, 96), &first);
    EXPECT_GT(fonts.Of(bigger, 96).metrics.height, first.metrics.height);
    EXPECT_NE(&fonts.Of(t, 192), &first);
}

TEST_F(QtDialog, DialogUnitsBecomeClientPixels) {
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    EXPECT_EQ(Widget(dlg)->size(), QSize(565, 449));
    CRect rc;
    dlg.GetDlgItem(kField)->GetWindowRect(rc);
    dlg.ScreenToClient(rc);
    EXPECT_EQ(rc, CRect(12, 11, 553, 388));
    EXPECT_EQ(Widget(*dlg.GetDlgItem(kField))->geometry(), QRect(12, 11, 541, 377));
    EXPECT_EQ(Widget(*dlg.GetDlgItem(kStart))->geometry(), QRect(291, 400, 84, 37));
    // An icon control takes the icon's size.
    EXPECT_EQ(Widget(*dlg.GetDlgItem(kIconControl))->size(), QSize(32, 32));
}

TEST_F(QtDialog, TheDialogIsAFixedTopLevelWindowWithACloseBoxOnly) {
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    QWidget* widget = Widget(dlg);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_TRUE(widget->isWindow());
    EXPECT_EQ(widget->windowTitle(), "Test");
    EXPECT_EQ(widget->minimumSize(), widget->maximumSize());
    Qt::WindowFlags flags = widget->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(QCoreApplication::applicationName(), "platform_qt_tests");
}

TEST_F(QtDialog, TheTitleBarHasWhatTheStyleAsksFor) {
    struct Case {
        DWORD style;
        bool title;
        bool close;
    } cases[] = {{WS_POPUP | WS_CAPTION | WS_SYSMENU, true, true},
                 {WS_POPUP | WS_CAPTION, true, false},
                 {WS_POPUP, false, false}};
    for (const Case& c : cases) {
        m_table.dialogs[kDialog].style = c.style | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT;
        CTestDlg dlg;
        ASSERT_TRUE(dlg.Create(kDialog));
        Qt::WindowFlags flags = Widget(dlg)->windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowTitleHint), c.title) << c.style;
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.close) << c.style;
        EXPECT_EQ(flags.testFlag(Qt::WindowSystemMenuHint), c.close) << c.style;
    }
}

// What the window manager learns of a dialog: the main one is a window of its own, modal to
// nothing; an owned one is a transient dialog of its owner and modal to it alone.
TEST_F(QtDialog, AnOwnedDialogIsATransientDialogModalToItsOwnerAndTheMainOneIsNeither) {
    struct Seen {
        Qt::WindowType type = Qt::Widget;
        Qt::WindowModality modality = Qt::ApplicationModal;
        QWindow* transientParent = nullptr;
        QPoint frameCentre;
    };
    auto look = [](QWidget* widget) {
        return Seen{widget->windowType(), widget->windowModality(),
                    widget->windowHandle()->transientParent(), widget->frameGeometry().center()};
    };
    CTestDlg main;
    Seen mainSeen;
    Seen ownedSeen;
    QWindow* mainWindow = nullptr;
    bool ownerControlsNative = true;
    RunModal(main, [&] {
        mainWindow = Widget(main)->windowHandle();
        mainSeen = look(Widget(main));
        CDialog owned(kDialog, &main);
        RunModal(owned, [&] {
            ownedSeen = look(Widget(owned));
            ownerControlsNative = Widget(*main.GetDlgItem(IDOK))->internalWinId() != 0;
            owned.EndDialog(IDOK);
        });
        main.EndDialog(IDOK);
    });
    EXPECT_EQ(mainSeen.type, Qt::Window);
    EXPECT_EQ(mainSeen.modality, Qt::NonModal);
    EXPECT_EQ(mainSeen.transientParent, nullptr);
    EXPECT_EQ(ownedSeen.type, Qt::Dialog);
    EXPECT_EQ(ownedSeen.modality, Qt::WindowModal);
    EXPECT_EQ(ownedSeen.transientParent, mainWindow);
    EXPECT_LE((ownedSeen.frameCentre - mainSeen.frameCentre).manhattanLength(), 1);
    // The owned dialog's native window did not make its owner's controls native ones.
    EXPECT_FALSE(ownerControlsNative);
}

// The window system may tell a window's size late: the size it had before it laid itself out at
// first, the right one after the window was exposed. It is centred for the size it ends with.
TEST_F(QtDialog, AnOwnedDialogWhoseSizeArrivesAfterItWasExposedIsCentredForIt) {
    CTestDlg main;
    QPoint mainCentre;
    QPoint ownedCentre;
    RunModal(main, [&] {
        mainCentre = Widget(main)->frameGeometry().center();
        CDialog owned(kDialog, &main);
        RunModal(owned, [&] {
            QWidget* widget = Widget(owned);
            QDeadlineTimer deadline(10000);
            while (!widget->windowHandle()->isExposed() && !deadline.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
            ASSERT_TRUE(widget->windowHandle()->isExposed());
            widget->setFixedSize(widget->size() + QSize(40, 20));
            QCoreApplication::processEvents();
            ownedCentre = widget->frameGeometry().center();
            owned.EndDialog(IDOK);
        });
        main.EndDialog(IDOK);
    });
    EXPECT_LE((ownedCentre - mainCentre).manhattanLength(), 1);
}

TEST_F(QtDialog, HiddenControlsShowNothingAndLetClicksThroughToTheDialog) {
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    QWidget* field = Widget(*dlg.GetDlgItem(kField));
    EXPECT_FALSE(field->isVisible());
    EXPECT_FALSE(field->isEnabled());
    ProcessPending();
    // Not even the border that WS_BORDER asks for.
    QImage shot = Widget(dlg)->grab().toImage();
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    QRgb faceRgb = qRgb(GetRValue(face), GetGValue(face), GetBValue(face));
    EXPECT_EQ(shot.pixel(12, 100), faceRgb);
    EXPECT_EQ(shot.pixel(100, 11), faceRgb);

    Click(Widget(dlg), QPoint(100, 100), Qt::LeftButton);
    Click(Widget(dlg), QPoint(300, 410), Qt::LeftButton);  // on Start: a command, not a click
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"left 100,100", "start"}));
}

TEST_F(QtDialog, ADisabledButtonTakesNeitherClicksNorGivesThemToTheDialog) {
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    dlg.GetDlgItem(kStart)->EnableWindow(FALSE);
    EXPECT_FALSE(Widget(*dlg.GetDlgItem(kStart))->isEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(kStart)->IsWindowEnabled());
    Click(Widget(dlg), QPoint(300, 410), Qt::LeftButton);
    EXPECT_TRUE(dlg.log.empty());
    dlg.GetDlgItem(kStart)->EnableWindow(TRUE);
    Click(Widget(dlg), QPoint(300, 410), Qt::LeftButton);
    EXPECT_EQ(dlg.log, std::vector<std::string>{"start"});
}

TEST_F(QtDialog, AnAmpersandMarksAnAccessKeyUnlessTheStaticSaysNoPrefix) {
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    auto* hot = qobject_cast<QLabel*>(Widget(*dlg.GetDlgItem(kHotLabel)));
    auto* plain = qobject_cast<QLabel*>(Widget(*dlg.GetDlgItem(kPlainLabel)));
    ASSERT_NE(hot, nullptr);
    ASSERT_NE(plain, nullptr);
    // The access key takes the focus to the next tab stop; the plain label shows "&Run".
    EXPECT_EQ(hot->buddy(), Widget(*dlg.GetDlgItem(kStart)));
    EXPECT_EQ(plain->buddy(), nullptr);
    QFontMetrics metrics(Widget(dlg)->font());
    EXPECT_EQ(plain->sizeHint().width(), metrics.horizontalAdvance("&Run"));
    EXPECT_LT(hot->sizeHint().width(), plain->sizeHint().width());
}

// "&" marks an access key in a static unless it says SS_NOPREFIX, the same whether a tab stop
// follows for the key to move the focus to or not: the static shows its text without the marks,
// the key's letter underlined where the style underlines them, and a screen reader hears it so,
// both as the template gives the text and after SetWindowText.
TEST_F(QtDialog, AStaticShowsAndSaysItsTextWithoutTheAccessKeyMarksUnlessItSaysNoPrefix) {
    constexpr int kLoneLabel = 1013;
    constexpr int kBareLabel = 1014;  // says SS_NOPREFIX, and shows the others' text unmarked
    platform::ResourceTable table = TestResources();
    platform::DialogTemplate& t = table.dialogs.at(kDialog);
    t.items = {
        {"STATIC", kHotLabel, "&Go && Run", 0, 7, 7, 60, 8, WS_CHILD | WS_VISIBLE | SS_LEFT},
        {"BUTTON", IDOK, "OK", 0, 268, 246, 48, 23, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
        {"STATIC", kLoneLabel, "&Go && Run", 0, 77, 7, 60, 8, WS_CHILD | WS_VISIBLE | SS_LEFT},
        {"STATIC", kPlainLabel, "&Go && Run", 0, 147, 7, 60, 8,
         WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
        {"STATIC", kBareLabel, "Go & Run", 0, 217, 7, 60, 8,
         WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
    };
    const platform::ResourceOverride statics(table);
    CDialog dlg(kDialog);
    ASSERT_TRUE(dlg.Create(kDialog));
    auto label = [&](int id) { return qobject_cast<QLabel*>(Widget(*dlg.GetDlgItem(id))); };
    ASSERT_NE(label(kHotLabel)->buddy(), nullptr);
    ASSERT_EQ(label(kLoneLabel)->buddy(), nullptr);
    const bool underlined = label(kHotLabel)->style()->styleHint(QStyle::SH_UnderlineShortcut) != 0;
    auto heard = [&](int id) {
        return QAccessible::queryAccessibleInterface(label(id))
            ->text(QAccessible::Name)
            .toStdString();
    };
    auto shown = [&](int id) { return label(id)->grab().toImage(); };
    auto expectEach = [&](const std::string& marked, const std::string& unmarked) {
        SCOPED_TRACE(marked);
        EXPECT_EQ(heard(kHotLabel), unmarked);
        EXPECT_EQ(heard(kLoneLabel), unmarked);
        EXPECT_EQ(heard(kPlainLabel), marked);
        EXPECT_EQ(heard(kBareLabel), unmarked);
        EXPECT_TRUE(shown(kHotLabel) == shown(kLoneLabel)) << "a static without a key's control";
        EXPECT_TRUE(shown(kHotLabel) != shown(kPlainLabel)) << "a static with SS_NOPREFIX";
        EXPECT_EQ(shown(kHotLabel) != shown(kBareLabel), underlined) << "the underline";
    };
    expectEach("&Go && Run", "Go & Run");
    for (int id : {kHotLabel, kLoneLabel, kPlainLabel}) {
        dlg.GetDlgItem(id)->SetWindowText("&Stop");
    }
    dlg.GetDlgItem(kBareLabel)->SetWindowText("Stop");
    expectEach("&Stop", "Stop");
}

// Lines of a static are one font height apart (ascent plus descent), the font's leading left out,
// as the original platform sets them: two lines of the same word in a face with a line gap, the
// second's ink that far below the first's.
TEST_F(QtDialog, AStaticSetsItsLinesOneFontHeightApartWithoutTheLeading) {
    platform::ResourceTable table = TestResources();
    platform::DialogTemplate& t = table.dialogs.at(kDialog);
    t.faceName = "C059";
    t.items = {{"STATIC", kPlainLabel, "HHHH HHHH", 0, 7, 7, 30, 40,
                WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX}};
    const platform::ResourceOverride withALineGap(table);
    CDialog dlg(kDialog);
    ASSERT_TRUE(dlg.Create(kDialog));
    QWidget* label = Widget(*dlg.GetDlgItem(kPlainLabel));
    const QFontMetrics metrics(label->font());
    ASSERT_TRUE(QFontInfo(label->font()).family().startsWith("C059"))
        << QFontInfo(label->font()).family().toStdString();
    ASSERT_GT(metrics.leading(), 0) << "the face has no line gap to leave out";
    const QImage image = label->grab().toImage();
    const int face = qGray(image.pixel(0, 0));
    std::vector<int> tops;
    bool inkAbove = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x) {
            ink = std::abs(qGray(image.pixel(x, y)) - face) > 64;
        }
        if (ink && !inkAbove) {
            tops.push_back(y);
        }
        inkAbove = ink;
    }
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_EQ(tops[1] - tops[0], metrics.ascent() + metrics.descent());
}

TEST_F(QtDialog, DoModalFocusesTheFirstTabStopAndReturnsTheResult) {
    CTestDlg dlg;
    int focusId = 0;
    INT_PTR result = RunModal(dlg, [&] {
        ProcessUntil([&] { return CWnd::GetFocus() != nullptr; });
        focusId = CWnd::GetFocus() != nullptr ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
        dlg.EndDialog(7);
    });
    EXPECT_EQ(result, 7);
    EXPECT_EQ(focusId, IDOK);
    EXPECT_EQ(dlg.m_hWnd.load(), nullptr);
}

TEST_F(QtDialog, TabMovesAlongTheTabStopsInTemplateOrder) {
    CTestDlg dlg;
    std::vector<int> order;
    RunModal(dlg, [&] {
        ProcessUntil([] { return CWnd::GetFocus() != nullptr; });
        for (int i = 0; i < 3 && CWnd::GetFocus() != nullptr; ++i) {
            order.push_back(CWnd::GetFocus()->GetDlgCtrlID());
            SendKey(Widget(dlg), Qt::Key_Tab);
        }
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(order, (std::vector<int>{IDOK, kStart, IDOK}));
}

// Exactly one push button looks like the default button: the focused one, which Enter presses.
TEST_F(QtDialog, TheDefaultLookFollowsTheFocusFromButtonToButton) {
    CTestDlg dlg;
    std::vector<std::vector<int>> looks;
    RunModal(dlg, [&] {
        auto defaults = [&] {
            std::vector<int> ids;
            for (int id : {IDOK, kStart}) {
                if (qobject_cast<QPushButton*>(Widget(*dlg.GetDlgItem(id)))->isDefault()) {
                    ids.push_back(id);
                }
            }
            return ids;
        };
        ProcessUntil([] { return CWnd::GetFocus() != nullptr; });
        looks.push_back(defaults());
        SendKey(Widget(dlg), Qt::Key_Tab);
        looks.push_back(defaults());
        SendKey(Widget(dlg), Qt::Key_Return);
        dlg.GetDlgItem(kStart)->EnableWindow(FALSE);
        looks.push_back(defaults());
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(looks, (std::vector<std::vector<int>>{{IDOK}, {kStart}, {IDOK}}));
    EXPECT_EQ(dlg.log, std::vector<std::string>{"start"});
}

TEST_F(QtDialog, TheWindowSystemGetsBothImagesOfTheIconGroup) {
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    HICON hIcon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kIcon));
    dlg.SetIcon(hIcon, TRUE);
    dlg.SetIcon(hIcon, FALSE);
    QList<QSize> sizes = Widget(dlg)->windowIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
}

TEST_F(QtDialog, KeysAndTheCloseBoxEndTheDialogAsTheDialogManagerDoes) {
    struct Case {
        const char* name;
        std::function<void(CDialog&, QWidget*)> act;
        INT_PTR expected;
    } cases[] = {
        {"escape", [](CDialog&, QWidget* w) { SendKey(w, Qt::Key_Escape); }, IDCANCEL},
        {"enter", [](CDialog&, QWidget* w) { SendKey(w, Qt::Key_Return); }, IDOK},
        {"enter on the keypad",
         [](CDialog&, QWidget* w) { SendKey(w, Qt::Key_Enter, Qt::KeypadModifier); }, IDOK},
        {"enter with the default button disabled",
         [](CDialog& d, QWidget* w) {
             d.GetDlgItem(IDOK)->EnableWindow(FALSE);
             d.SetFocus();
             SendKey(w, Qt::Key_Return);
             ProcessPending();
             d.EndDialog(99);
         },
         99},
        {"close box", [](CDialog&, QWidget* w) { w->close(); }, IDCANCEL},
        {"alt+f4", [](CDialog&, QWidget* w) { SendKey(w, Qt::Key_F4, Qt::AltModifier); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        CTestDlg dlg;
        INT_PTR result = RunModal(dlg, [&] {
            QWidget* widget = Widget(dlg);
            ProcessUntil([&] { return QApplication::focusWidget() != nullptr; });
            c.act(dlg, widget);
        });
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

TEST_F(QtDialog, TimerZeroTicks) {
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    EXPECT_NE(dlg.SetTimer(0, 5, nullptr), 0u);
    EXPECT_TRUE(ProcessUntil([&] { return dlg.timerTicks >= 3; }));
    dlg.KillTimer(0);
    int ticks = dlg.timerTicks;
    ProcessPending();
    EXPECT_EQ(dlg.timerTicks, ticks);
}

TEST_F(QtDialog, RepaintsFromAWorkerCoalesceEraseWithTheFaceColourAndReachTheScreen) {
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    HWND hWnd = dlg.m_hWnd;
    ProcessPending();
    dlg.painted.clear();
    std::thread worker([hWnd] {
        for (int i = 0; i < 20; ++i) {
            InvalidateRect(hWnd, nullptr, TRUE);
        }
    });
    worker.join();
    ASSERT_TRUE(ProcessUntil([&] { return !dlg.painted.empty(); }));
    ProcessPending();
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(dlg.painted, std::vector<COLORREF>{face});
    ASSERT_TRUE(
        ProcessUntil([&] { return Widget(dlg)->grab().toImage().pixel(0, 0) == qRgb(255, 0, 0); }));

    // Without erasing the pixels stay as the last paint left them.
    std::thread([hWnd] { InvalidateRect(hWnd, nullptr, FALSE); }).join();
    ASSERT_TRUE(ProcessUntil([&] { return dlg.painted.size() == 2; }));
    EXPECT_EQ(dlg.painted[1], RGB(255, 0, 0));

    dlg.DestroyWindow();
    std::thread([hWnd] { EXPECT_FALSE(InvalidateRect(hWnd, nullptr, TRUE)); }).join();
    ProcessPending();
    EXPECT_EQ(dlg.painted.size(), 2u);
}

// Paints the number of the last request it knows of, as a worker that asks for repaints sets it.
class CCounterDlg : public CDialog {
public:
    CCounterDlg() : CDialog(kDialog) {}
    std::atomic<int> requested{0};
    std::vector<int> painted;

protected:
    void OnPaint() {
        CPaintDC dc(this);
        painted.push_back(requested.load());
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCounterDlg, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(QtDialog, AWorkerAskingAllTheTimeGetsFewerPaintsButNeverLosesTheLastRequest) {
    CCounterDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    HWND hWnd = dlg.m_hWnd;
    ProcessPending();
    dlg.painted.clear();
    constexpr int kRequests = 200;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 1; i <= kRequests; ++i) {
            dlg.requested.store(i);
            InvalidateRect(hWnd, nullptr, FALSE);
            std::this_thread::sleep_for(1ms);
        }
        done.store(true);
    });
    ASSERT_TRUE(ProcessUntil(
        [&] { return done.load() && !dlg.painted.empty() && dlg.painted.back() == kRequests; }));
    worker.join();
    EXPECT_LT(dlg.painted.size(), static_cast<std::size_t>(kRequests));
    EXPECT_TRUE(std::is_sorted(dlg.painted.begin(), dlg.painted.end()));
}

// Paints its whole client area in the colour it holds, which a test changes without asking for a
// repaint, as a click on an idle game's field marks an ant dead.
class CColourDlg : public CDialog {
public:
    CColourDlg() : CDialog(kDialog) {}
    COLORREF colour = RGB(0, 0, 255);
    int paints = 0;

protected:
    void OnPaint() {
        ++paints;
        CPaintDC dc(this);
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, colour);
        CBrush brush;
        brush.CreateSolidBrush(colour);
        CPen* oldPen = dc.SelectObject(&pen);
        CBrush* oldBrush = dc.SelectObject(&brush);
        CRect client;
        GetClientRect(&client);
        dc.Rectangle(&client);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourDlg, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(QtDialog, ARepaintTheWindowSystemAsksForReachesWmPaint) {
    const struct {
        const char* name;
        std::function<void(QWidget*)> ask;
    } cases[] = {
        {"exposed",
         [](QWidget* w) {
             QExposeEvent expose(QRegion(w->rect()));
             QCoreApplication::sendEvent(w->windowHandle(), &expose);
         }},
        {"hidden and shown again",
         [](QWidget* w) {
             w->hide();
             ProcessPending();
             w->show();
         }},
    };
    auto shows = [](QWidget* w, COLORREF cr) {
        return w->grab().toImage().pixel(100, 100) ==
               qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr));
    };
    for (const auto& c : cases) {
        CColourDlg dlg;
        ASSERT_TRUE(dlg.Create(kDialog));
        QWidget* widget = Widget(dlg);
        ASSERT_TRUE(ProcessUntil([&] { return shows(widget, dlg.colour); })) << c.name;
        dlg.colour = RGB(0, 128, 0);
        ProcessPending();
        const int paints = dlg.paints;
        EXPECT_FALSE(shows(widget, dlg.colour)) << c.name << ": nothing asked for a repaint yet";
        c.ask(widget);
        EXPECT_TRUE(ProcessUntil([&] { return shows(widget, dlg.colour); })) << c.name;
        EXPECT_GT(dlg.paints, paints) << c.name;
    }
}

TEST_F(QtDialog, AMessageBoxFromAWorkerIsShownOverTheMainWindowAndAnswered) {
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    platform::SetMainWnd(&dlg);
    auto answer = std::async(std::launch::async, [] { return AfxMessageBox("全滅させました"); });
    ASSERT_TRUE(ProcessUntil([] { return VisibleMessageBox() != nullptr; }));
    QMessageBox* box = VisibleMessageBox();
    EXPECT_EQ(box->text(), "全滅させました");
    EXPECT_EQ(box->windowTitle(), "platform_qt_tests");
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->parentWidget(), Widget(dlg));
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    // A framed dialog that the window system places over its owner (on Wayland, a sheet would
    // have no title bar).
    EXPECT_EQ(box->windowType(), Qt::Dialog);
    EXPECT_EQ(box->windowHandle()->transientParent(), Widget(dlg)->windowHandle());
    EXPECT_EQ(answer.wait_for(0s), std::future_status::timeout);
    box->button(QMessageBox::Ok)->click();
    ASSERT_TRUE(ProcessUntil([&] { return answer.wait_for(0s) == std::future_status::ready; }));
    EXPECT_EQ(answer.get(), IDOK);
}

TEST_F(QtDialog, DestroyingTheOwnerClosesAShownBox) {
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    platform::SetMainWnd(&dlg);
    auto answer = std::async(std::launch::async, [] { return AfxMessageBox("closing"); });
    ASSERT_TRUE(ProcessUntil([] { return VisibleMessageBox() != nullptr; }));
    dlg.DestroyWindow();
    EXPECT_EQ(answer.get(), 0);
    EXPECT_TRUE(ProcessUntil([] { return VisibleMessageBox() == nullptr; }));
}

TEST_F(QtDialog, DestroyingTheOwnerBeforeTheBoxIsShownCompletesItAndShowsNothing) {
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    platform::SetMainWnd(&dlg);
    auto answer = std::async(std::launch::async, [] { return AfxMessageBox("never shown"); });
    // The GUI thread runs no event until the request waits for it.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (platform::WaitingMessageBoxes() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    ASSERT_EQ(platform::WaitingMessageBoxes(), 1u);
    dlg.DestroyWindow();
    EXPECT_EQ(answer.get(), 0);
    ProcessPending();
    EXPECT_EQ(VisibleMessageBox(), nullptr);
    EXPECT_EQ(platform::WaitingMessageBoxes(), 0u);
}

// The application ends with a box of a worker still waiting for the GUI thread: the worker gets
// its answer, 0, and a box asked for afterwards gets it at once.
TEST_F(QtDialog, ABoxWaitingAsTheApplicationEndsIsAnsweredAndLaterOnesAtOnce) {
    auto waiting = testing_support::BoxFromAWorker("waiting");
    // The GUI thread runs no event until the request waits for it.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (platform::WaitingMessageBoxes() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    ASSERT_EQ(platform::WaitingMessageBoxes(), 1u);
    platform::EndApplication();
    ASSERT_EQ(waiting.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(waiting.get(), 0);
    auto later = testing_support::BoxFromAWorker("later");
    ASSERT_EQ(later.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(later.get(), 0);
}

// Assistive technology hears a dialog, named by its caption, with the controls that show (not the
// hidden field), and a message box as an alert whose value is its message.
TEST_F(QtDialog, AssistiveTechnologyHearsADialogWithItsShownControlsAndABoxAsAnAlert) {
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(Widget(dlg));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), "Test");
    std::vector<std::pair<QAccessible::Role, QString>> heard;
    for (int i = 0; i < dialog->childCount(); ++i) {
        QAccessibleInterface* child = dialog->child(i);
        ASSERT_NE(child, nullptr) << i;
        EXPECT_EQ(dialog->indexOfChild(child), i);
        heard.emplace_back(child->role(), child->text(QAccessible::Name));
    }
    const std::vector<std::pair<QAccessible::Role, QString>> shown = {
        {QAccessible::Button, "OK"},    {QAccessible::StaticText, "Run"},
        {QAccessible::Button, "Start"}, {QAccessible::StaticText, "&Run"},
        {QAccessible::Graphic, ""},
    };
    EXPECT_EQ(heard, shown);
    QAccessibleInterface* field =
        QAccessible::queryAccessibleInterface(Widget(*dlg.GetDlgItem(kField)));
    EXPECT_EQ(dialog->indexOfChild(field), -1);

    platform::SetMainWnd(&dlg);
    auto answer = testing_support::BoxFromAWorker("heard");
    ASSERT_TRUE(ProcessUntil([] { return VisibleMessageBox() != nullptr; }));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(VisibleMessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::AlertMessage);
    EXPECT_EQ(box->text(QAccessible::Value).toStdString(), "heard");
    VisibleMessageBox()->button(QMessageBox::Ok)->click();
    ASSERT_EQ(answer.wait_for(10s), std::future_status::ready);
}

// A box without an owner is on screen as the application ends: the worker that waits for it gets
// its answer, 0, so that a thread that joins the worker ends too.
TEST_F(QtDialog, ABoxWithoutAnOwnerOnScreenAsTheApplicationEndsIsAnswered) {
    auto joined = std::make_shared<std::promise<int>>();
    std::future<int> answer = joined->get_future();
    // Left behind should the box never be answered: a test that fails then still ends.
    std::thread([joined] {
        int answered = -1;
        std::thread worker([&answered] { answered = AfxMessageBox("unowned"); });
        worker.join();
        joined->set_value(answered);
    }).detach();
    ASSERT_TRUE(ProcessUntil([] { return VisibleMessageBox() != nullptr; }));
    EXPECT_EQ(VisibleMessageBox()->parentWidget(), nullptr);
    platform::EndApplication();
    ASSERT_EQ(answer.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(answer.get(), 0);
}

// When the system gives it no eventfd to be woken through, the application does not start: it
// would never learn of a repaint or a box that another thread asks for. The process may open no
// more files while the application starts.
TEST_F(QtDialog, WithoutAnEventfdTheApplicationRefusesToStartAndSaysWhy) {
    platform::EndApplication();
    testing::internal::CaptureStderr();
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit before = limit;
    // The lowest free descriptor: with the limit there, no descriptor can be made.
    const int lowestFree = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    limit.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    const bool started = platform::EnsureApplication();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &before), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(started);
    EXPECT_EQ(said, "platform_qt_tests: cannot make the eventfd that wakes the program: " +
                        std::generic_category().message(EMFILE) + "\n");
    // With descriptors to spare it starts again.
    ASSERT_TRUE(platform::EnsureApplication());
}

// Without a screen Qt can show no window (and would end the process for one): a dialog fails to
// be made, as the framework says (Create FALSE, DoModal -1), and each failure says why in a line.
TEST_F(QtDialog, WithoutAScreenADialogFailsToBeMade) {
    platform::EndApplication();
    const QByteArray platformBefore = qgetenv("QT_QPA_PLATFORM");
    const std::string config = testing::TempDir() + "no-screens.json";
    std::ofstream(config) << R"({"screens": []})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
    testing::internal::CaptureStderr();
    {
        CTestDlg dlg;
        EXPECT_FALSE(dlg.Create(kDialog));
        EXPECT_EQ(dlg.m_hWnd.load(), nullptr);
        EXPECT_EQ(dlg.DoModal(), -1);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    platform::EndApplication();
    qputenv("QT_QPA_PLATFORM", platformBefore);
    const std::string line =
        "platform_qt_tests: cannot create the window of \"Test\": the display has no screen\n";
    std::size_t lines = 0;
    for (std::size_t at = said.find(line); at != std::string::npos; at = said.find(line, at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 2u) << said;
}

TEST_F(QtDialog, AMessageBoxOnTheGuiThreadRunsItsOwnLoop) {
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    platform::SetMainWnd(&dlg);
    QTimer::singleShot(0, [] {
        ProcessUntil([] { return VisibleMessageBox() != nullptr; });
        if (QMessageBox* box = VisibleMessageBox()) {
            box->button(QMessageBox::Ok)->click();
        }
    });
    EXPECT_EQ(AfxMessageBox("here"), IDOK);
}

// The system menu: Alt+Space shows it; choosing an item sends its id as WM_SYSCOMMAND.
TEST_F(QtDialog, TheSystemMenuShowsAppendedItemsAndRoutesTheirCommands) {
    const platform::UiLanguageOverride japanese(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    CTestDlg dlg;
    INT_PTR result = RunModal(dlg, [&] {
        CMenu* pMenu = dlg.GetSystemMenu(FALSE);
        pMenu->AppendMenu(MF_SEPARATOR);
        pMenu->AppendMenu(MF_STRING, kAboutCommand, "About(&A)...");
        ProcessUntil([] { return QApplication::focusWidget() != nullptr; });
        SendKey(Widget(dlg), Qt::Key_Space, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), 3);
        EXPECT_EQ(actions[0]->text(), "閉じる(&C)\tAlt+F4");
        EXPECT_TRUE(actions[1]->isSeparator());
        EXPECT_EQ(actions[2]->text(), "About(&A)...");
        actions[2]->trigger();
        menu->close();
        ASSERT_TRUE(ProcessUntil([&] { return dlg.commands.size() == 2; }));
        EXPECT_EQ(dlg.commands.back(), kAboutCommand);

        // Shift+F10 shows it as well; Close ends the dialog with IDCANCEL.
        SendKey(Widget(dlg), Qt::Key_F10, Qt::ShiftModifier);
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menu->actions()[0]->trigger();
        menu->close();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.commands, (std::vector<UINT>{SC_KEYMENU, kAboutCommand, SC_CLOSE}));
}

// What the window system itself says (the system menu's Close, a message box's buttons) speaks
// the language of the run, as Windows speaks the user's; English where po/ has no translation.
TEST_F(QtDialog, TheSystemsOwnWordsSpeakTheLanguageOfTheRun) {
    struct Words {
        LANGID language;
        const char* close;
        const char* ok;
        const char* cancel;
    };
    for (const Words& words : {Words{0x0411, "閉じる(&C)\tAlt+F4", "OK", "キャンセル"},
                               Words{0x0409, "&Close\tAlt+F4", "OK", "Cancel"},
                               Words{0x040C, "&Fermer\tAlt+F4", "OK", "Annuler"},
                               Words{0x0412, "닫기(&C)\tAlt+F4", "확인", "취소"},
                               Words{0x041D, "&Close\tAlt+F4", "OK", "Cancel"}}) {
        SCOPED_TRACE(words.language);
        const platform::UiLanguageOverride language(words.language);
        CTestDlg dlg;
        ASSERT_TRUE(dlg.Create(kDialog));
        platform::SetMainWnd(&dlg);
        const std::vector<platform::MenuItem> items = dlg.GetSystemMenu(FALSE)->Items();
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.front().text, words.close);
        auto answer =
            std::async(std::launch::async, [] { return AfxMessageBox("?", MB_OKCANCEL); });
        ASSERT_TRUE(ProcessUntil([] { return VisibleMessageBox() != nullptr; }));
        QMessageBox* box = VisibleMessageBox();
        EXPECT_EQ(box->button(QMessageBox::Ok)->text(), words.ok);
        EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), words.cancel);
        box->button(QMessageBox::Cancel)->click();
        ASSERT_TRUE(ProcessUntil([&] { return answer.wait_for(0s) == std::future_status::ready; }));
        EXPECT_EQ(answer.get(), IDCANCEL);
        platform::SetMainWnd(nullptr);
    }
}

TEST_F(QtDialog, ARightClickOpensTheSystemMenuOnlyOutsideTheControls) {
    struct Case {
        QPoint pos;
        bool menu;
        bool atClick;  // else Qt moves it onto the screen
    } cases[] = {{{5, 5}, true, true}, {{100, 100}, false, false}, {{560, 445}, true, false}};
    for (const Case& c : cases) {
        CTestDlg dlg;
        ASSERT_TRUE(dlg.Create(kDialog));
        Click(Widget(dlg), c.pos, Qt::RightButton);
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup != nullptr, c.menu) << c.pos.x() << "," << c.pos.y();
        EXPECT_EQ(dlg.log.size(), 1u);
        if (popup != nullptr) {
            // A popup of the dialog, placed relative to it: its corner at the click.
            EXPECT_EQ(popup->windowHandle()->transientParent(), Widget(dlg)->windowHandle());
            if (c.atClick) {
                EXPECT_EQ(popup->pos() - Widget(dlg)->mapToGlobal(QPoint(0, 0)), c.pos);
            }
            popup->close();
        }
    }
}

}  // namespace
