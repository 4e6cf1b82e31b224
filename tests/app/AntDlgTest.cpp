// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/AboutDlg.h"
#include "app/AntDlg.h"
#include "platform/qt/MessageBoxProbe.h"
#include "platform/qt/ScreenProbe.h"
#include "res/Varnel.h"
#include "tests/support/FieldColors.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing_support::kDeadAntColor;
using testing_support::kLiveAntColor;

CAnt* PlaceAnt(CAntScene& scene, double x, double y) {
    auto ant = std::make_unique<CAnt>();
    ant->SetPos(x, y);
    return scene.m_ants.Add(std::move(ant));
}

constexpr UINT_PTR kScriptTimer = 77;
constexpr UINT_PTR kNestedTimer = 78;
constexpr auto kPatience = 10s;

// Four screens, one at each scale factor that players have; the dialogs open on the first, at 1.
// Set before the first dialog makes the application.
class ScaledScreens : public testing::Environment {
public:
    void SetUp() override { qtbackend::UseOffscreenScreens(VARNEL_TEST_SCREENS, "1;1.25;1.5;2"); }
};
const auto* const g_screens = testing::AddGlobalTestEnvironment(new ScaledScreens);

// The real dialog, run modally on this thread, with a script of steps that a fast timer of its
// own runs inside the modal loop. A step answers false to be tried again on the next tick, so a
// step waits for a condition. An action that opens a nested modal loop (the About box) runs from
// a timer of its own, since a timer does not fire again while its handler is still running; the
// following steps then run inside that loop.
class CScriptedDlg : public CAntDlg {
public:
    using Step = std::function<bool(CScriptedDlg&)>;

    using CAntDlg::GetFieldRect;
    using CAntDlg::m_scene;
    using CAntDlg::m_task;

    CScriptedDlg& Then(Step step) {
        m_steps.push_back(std::move(step));
        return *this;
    }
    CScriptedDlg& ThenNested(std::function<void(CScriptedDlg&)> action) {
        return Then([action](CScriptedDlg& dlg) {
            dlg.m_nested = action;
            dlg.SetTimer(kNestedTimer, 1, nullptr);
            return true;
        });
    }
    // Runs the dialog until the script is done and the dialog has ended; the script fails the
    // test when a step waits longer than kPatience.
    INT_PTR Run() { return DoModal(); }

    void Click(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    void LeftClick(int x, int y) { SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
    void RightClick(int x, int y) { SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y)); }

    struct Row {
        bool start, stop, exit;
        friend bool operator==(const Row&, const Row&) = default;
    };
    Row Buttons() {
        return {GetDlgItem(IDC_START)->IsWindowEnabled() != FALSE,
                GetDlgItem(IDC_STOP)->IsWindowEnabled() != FALSE,
                GetDlgItem(IDOK)->IsWindowEnabled() != FALSE};
    }

    int m_nPaints = 0;
    int m_nButtonTicks = 0;
    int m_nScriptTicks = 0;
    // Client pixels read at the end of every paint.
    std::vector<POINT> m_probes;
    std::vector<COLORREF> m_painted;

protected:
    BOOL OnInitDialog() override {
        BOOL result = CAntDlg::OnInitDialog();
        SetTimer(kScriptTimer, 5, nullptr);
        return result;
    }

    void OnTimer(UINT_PTR nIDEvent) {
        if (nIDEvent == kNestedTimer) {
            KillTimer(kNestedTimer);
            std::exchange(m_nested, nullptr)(*this);
            return;
        }
        if (nIDEvent != kScriptTimer) {
            ++m_nButtonTicks;
            CAntDlg::OnTimer(nIDEvent);
            return;
        }
        ++m_nScriptTicks;
        if (m_steps.empty()) {
            return;
        }
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        if (!m_stepSince) {
            m_stepSince = Clock::now();
        }
        if (step(*this)) {
            m_stepSince.reset();
            return;
        }
        if (Clock::now() - *m_stepSince > kPatience) {
            ADD_FAILURE() << "a step of the script waited too long";
            m_steps.clear();
            EndDialog(IDABORT);
            return;
        }
        m_steps.push_front(std::move(step));
    }

    void OnPaint() {
        ++m_nPaints;
        CAntDlg::OnPaint();
        CPaintDC dc(this);
        m_painted.clear();
        for (POINT pt : m_probes) {
            m_painted.push_back(dc.GetPixel(pt.x, pt.y));
        }
    }

    DECLARE_MESSAGE_MAP()

private:
    static constexpr int IDABORT = 3;
    std::deque<Step> m_steps;
    std::optional<Clock::time_point> m_stepSince;
    std::function<void(CScriptedDlg&)> m_nested;
};

BEGIN_MESSAGE_MAP(CScriptedDlg, CAntDlg)
ON_WM_TIMER()
ON_WM_PAINT()
END_MESSAGE_MAP()

constexpr CScriptedDlg::Row kIdle{true, false, true};
constexpr CScriptedDlg::Row kRunning{false, true, false};

// Steps used by many scripts.
CScriptedDlg::Step Do(std::function<void(CScriptedDlg&)> action) {
    return [action](CScriptedDlg& dlg) {
        action(dlg);
        return true;
    };
}
CScriptedDlg::Step Until(std::function<bool(CScriptedDlg&)> condition) {
    return condition;
}
CScriptedDlg::Step Close(int nResult = IDCANCEL) {
    return Do([nResult](CScriptedDlg& dlg) { dlg.EndDialog(nResult); });
}
bool Running(CScriptedDlg& dlg) {
    return dlg.m_task.IsRunning() != FALSE;
}
// Waits for the next tick of the button timer after the moment this step is first tried.
CScriptedDlg::Step NextButtonTick() {
    auto seen = std::make_shared<std::optional<int>>();
    return [seen](CScriptedDlg& dlg) {
        if (!*seen) {
            *seen = dlg.m_nButtonTicks;
        }
        return dlg.m_nButtonTicks > **seen;
    };
}

std::vector<CAnt*> Ants(CScriptedDlg& dlg) {
    std::vector<CAnt*> ants;
    dlg.m_scene.ForEachAnt([&](CAnt& ant) { ants.push_back(&ant); });
    return ants;
}

int DeadAnts(CScriptedDlg& dlg) {
    int dead = 0;
    dlg.m_scene.ForEachAnt([&](CAnt& ant) { dead += ant.m_bDead.load() != FALSE; });
    return dead;
}

// The player's clicks: each live ant where it stands now, until none is left. An ant steps at
// most once between the look and the click, well inside its 30 x 30 box.
CScriptedDlg::Step KillEveryAnt() {
    return [](CScriptedDlg& d) {
        for (CAnt* pAnt : Ants(d)) {
            if (!pAnt->m_bDead) {
                const POINT p = pAnt->GetPoint();
                d.LeftClick(p.x, p.y);
            }
        }
        return DeadAnts(d) == static_cast<int>(Ants(d).size());
    };
}

TEST(AntDlg, ButtonsFollowTheTask) {
    CScriptedDlg dlg;
    std::vector<CScriptedDlg::Row> rows;
    auto record = [&rows](CScriptedDlg& d) { rows.push_back(d.Buttons()); };
    dlg.Then(Do(record))
        .Then(Do([](CScriptedDlg& d) { d.Click(IDC_START); }))
        .Then(Do(record))  // Start itself leaves the buttons alone
        .Then(Until(Running))
        .Then(NextButtonTick())
        .Then(Do(record))
        .Then(Do([](CScriptedDlg& d) { d.Click(IDC_STOP); }))
        .Then(Do(record))  // until the worker has left, Stop shows a running game
        .Then(Until([](CScriptedDlg& d) { return !Running(d); }))
        .Then(NextButtonTick())
        .Then(Do(record))
        .Then(Do([](CScriptedDlg& d) { d.Click(IDC_STOP); }))  // with no game: a refresh
        .Then(Do(record))
        .Then(Close());
    dlg.Run();
    const std::vector<CScriptedDlg::Row> expected = {kIdle,    kIdle, kRunning,
                                                     kRunning, kIdle, kIdle};
    EXPECT_EQ(rows, expected);
}

TEST(AntDlg, SecondStartBeforeTheTickStartsNoSecondGame) {
    CScriptedDlg dlg;
    CAnt* pMarked = nullptr;
    POINT marked{};
    std::vector<POINT> before;
    dlg.Then(Do([](CScriptedDlg& d) { d.Click(IDC_START); }))
        .Then(Until([](CScriptedDlg& d) { return Running(d) && Ants(d).size() == 4; }))
        .Then(Do([&](CScriptedDlg& d) {
            // A second game would begin by clearing the field of this dead ant.
            EXPECT_TRUE(d.Buttons().start) << "the tick came before the second click";
            pMarked = Ants(d)[0];
            pMarked->m_bDead = TRUE;
            marked = pMarked->GetPoint();
            for (CAnt* pAnt : Ants(d)) {
                before.push_back(pAnt->GetPoint());
            }
            d.Click(IDC_START);
        }))
        .Then(Until([&](CScriptedDlg& d) {
            // Every live ant has gone at least three steps since.
            std::vector<CAnt*> ants = Ants(d);
            for (size_t i = 1; i < ants.size() && i < before.size(); ++i) {
                const POINT p = ants[i]->GetPoint();
                if (std::abs(p.x - before[i].x) + std::abs(p.y - before[i].y) < 3 * 6) {
                    return false;
                }
            }
            return true;
        }))
        .Then(Do([&](CScriptedDlg& d) {
            std::vector<CAnt*> ants = Ants(d);
            ASSERT_EQ(ants.size(), 4u);
            EXPECT_EQ(ants[0], pMarked);
            EXPECT_EQ(DeadAnts(d), 1);
            EXPECT_EQ(pMarked->GetPoint(), marked);
        }))
        .Then(Close());
    dlg.Run();
}

struct ClickCase {
    const char* name;
    bool left;
    int x, y;
    std::vector<bool> dead;  // after the click, for ants at (100,100), (110,105), (300,200)
    friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
};

class AntDlgClick : public testing::TestWithParam<ClickCase> {};

TEST_P(AntDlgClick, KillsTheAntsUnderALeftClickWithoutARepaint) {
    const ClickCase& c = GetParam();
    const std::vector<POINT> ants = {{100, 100}, {110, 105}, {300, 200}};
    CScriptedDlg dlg;
    int paintsBefore = -1;
    int ticksBefore = -1;
    dlg.m_probes = ants;
    dlg.Then(Until([](CScriptedDlg& d) { return d.m_nPaints > 0; }))
        .Then(Do([&](CScriptedDlg& d) {
            for (POINT pt : ants) {
                PlaceAnt(d.m_scene, pt.x, pt.y);
            }
            paintsBefore = d.m_nPaints;
            ticksBefore = d.m_nScriptTicks;
            if (c.left) {
                d.LeftClick(c.x, c.y);
            } else {
                d.RightClick(c.x, c.y);
            }
        }))
        // A repaint request is served within a turn of the event loop; give it several.
        .Then(Until([&](CScriptedDlg& d) { return d.m_nScriptTicks >= ticksBefore + 5; }))
        .Then(Do([&](CScriptedDlg& d) {
            std::vector<bool> dead;
            for (CAnt* pAnt : Ants(d)) {
                dead.push_back(pAnt->m_bDead.load() != FALSE);
            }
            EXPECT_EQ(dead, c.dead);
            EXPECT_EQ(d.m_nPaints, paintsBefore) << "a click alone repainted the field";
            d.InvalidateRect(nullptr, FALSE);
        }))
        .Then(Until([&](CScriptedDlg& d) { return d.m_nPaints > paintsBefore; }))
        .Then(Do([&](CScriptedDlg& d) {
            std::vector<COLORREF> expected;
            for (bool dead : c.dead) {
                expected.push_back(dead ? kDeadAntColor : kLiveAntColor);
            }
            EXPECT_EQ(d.m_painted, expected);
        }))
        .Then(Close());
    dlg.Run();
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, AntDlgClick,
    testing::Values(ClickCase{"LeftOnTwoAnts", true, 105, 102, {true, true, false}},
                    ClickCase{"LeftOnOneAnt", true, 300, 214, {false, false, true}},
                    ClickCase{"LeftJustOutside", true, 315, 200, {false, false, false}},
                    ClickCase{"LeftNowhere", true, 200, 150, {false, false, false}},
                    ClickCase{"RightOnTwoAnts", false, 105, 102, {false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// On a scaled screen the field stays crisp and a click kills the ant under the device pixel that
// the player clicked: the client point is the device position divided by the scale, truncated
// toward zero. Two ants meet at client x 113: at 1.25, 1.5 and 2 the last device pixel of the
// left one is half a client pixel or more past 112, so a rounded position would hit the right one.
class AntDlgScaled : public testing::TestWithParam<double> {};

TEST_P(AntDlgScaled, ClicksKillTheAntUnderTheDevicePixelAndTheFieldStaysCrisp) {
    const double scale = GetParam();
    const std::vector<double> scales = qtbackend::ScreenScaleFactors();
    const auto screen = std::find(scales.begin(), scales.end(), scale);
    ASSERT_NE(screen, scales.end()) << "no screen at " << scale;
    constexpr int kEdge = 113;

    CScriptedDlg dlg;
    CAnt* pLeft = nullptr;
    CAnt* pRight = nullptr;
    CAnt* pFar = nullptr;
    RECT field{};
    int paintsBefore = 0;
    auto dead = [](CAnt* pAnt) { return pAnt->m_bDead.load() != FALSE; };
    dlg.Then(Until([](CScriptedDlg& d) { return d.m_nPaints > 0; }))
        .Then(Do([&](CScriptedDlg& d) {
            pLeft = PlaceAnt(d.m_scene, 100, 100);
            const RECT rc = pLeft->GetRect();
            pLeft->SetPos(100 + kEdge - rc.right, 100);
            pRight = PlaceAnt(d.m_scene, 100 + kEdge - rc.left, 100);
            pFar = PlaceAnt(d.m_scene, 300, 200);
            ASSERT_EQ(pRight->GetRect().left, kEdge);
            qtbackend::MoveToScreen(d.m_hWnd, std::size_t(screen - scales.begin()));
        }))
        .Then(Until([&](CScriptedDlg& d) { return qtbackend::ScaleFactorOf(d.m_hWnd) == scale; }))
        .Then(Do([&](CScriptedDlg& d) {
            const RECT rc = pLeft->GetRect();
            const int centreRow = (rc.top + rc.bottom) / 2;
            const int y = static_cast<int>(centreRow * scale);
            const int firstRight = static_cast<int>(std::ceil(kEdge * scale));
            qtbackend::ClickDevicePixel(d.m_hWnd, POINT{firstRight - 1, y});
            EXPECT_TRUE(dead(pLeft));
            EXPECT_FALSE(dead(pRight));
            qtbackend::ClickDevicePixel(d.m_hWnd, POINT{firstRight, y});
            EXPECT_TRUE(dead(pRight));
            EXPECT_FALSE(dead(pFar));
            // Every client pixel of the field, read at the next paint.
            field = d.GetFieldRect();
            d.m_probes.clear();
            for (int py = field.top; py < field.bottom; ++py) {
                for (int px = field.left; px < field.right; ++px) {
                    d.m_probes.push_back(POINT{px, py});
                }
            }
            paintsBefore = d.m_nPaints;
            d.InvalidateRect(nullptr, FALSE);
        }))
        .Then(Until([&](CScriptedDlg& d) { return d.m_nPaints > paintsBefore; }))
        .Then(Do([&](CScriptedDlg& d) {
            // Without smoothing, the field on screen has no colour that its client pixels lack:
            // no blend of an ant and the ground.
            const std::set<COLORREF> client(d.m_painted.begin(), d.m_painted.end());
            ASSERT_TRUE(client.count(kLiveAntColor) && client.count(kDeadAntColor))
                << "no ants painted";
            const qtbackend::DevicePixels screen = qtbackend::GrabDevicePixels(d.m_hWnd);
            ASSERT_GE(screen.width, static_cast<int>(field.right * scale));
            ASSERT_GE(screen.height, static_cast<int>(field.bottom * scale));
            std::set<COLORREF> shown;
            for (int y = static_cast<int>(std::ceil(field.top * scale));
                 y < static_cast<int>(field.bottom * scale); ++y) {
                for (int x = static_cast<int>(std::ceil(field.left * scale));
                     x < static_cast<int>(field.right * scale); ++x) {
                    const std::uint32_t rgb = screen.pixels[std::size_t(y) * screen.width + x];
                    shown.insert(RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
                }
            }
            EXPECT_TRUE(std::includes(client.begin(), client.end(), shown.begin(), shown.end()))
                << shown.size() << " colours shown for " << client.size() << " painted";
        }))
        .Then(Close());
    dlg.Run();
}

INSTANTIATE_TEST_SUITE_P(Scales, AntDlgScaled, testing::Values(1.0, 1.25, 1.5, 2.0),
                         [](const auto& info) {
                             std::string name = std::to_string(info.param);
                             std::replace(name.begin(), name.end(), '.', '_');
                             return "Scale" + name;
                         });

TEST(AntDlg, FieldIsTheRectangleOfTheFieldControl) {
    CScriptedDlg dlg;
    dlg.Then(Do([](CScriptedDlg& d) {
           CRect control;
           d.GetDlgItem(IDC_FIELD)->GetWindowRect(&control);
           d.ScreenToClient(&control);
           EXPECT_EQ(d.m_scene.m_rcBounds, static_cast<RECT>(control));
           // The template's dialog units, each edge mapped on its own.
           CRect du(7, 7, 309, 232);
           d.MapDialogRect(&du);
           EXPECT_EQ(d.m_scene.m_rcBounds,
                     (RECT{du.left, du.top, du.left + du.right, du.top + du.bottom}));
           EXPECT_FALSE(d.GetDlgItem(IDC_FIELD)->IsWindowVisible());
           EXPECT_FALSE(d.GetDlgItem(IDC_FIELD)->IsWindowEnabled());
       }))
        .Then(Close());
    dlg.Run();
}

TEST(AntDlg, WithoutAFieldControlTheFieldIsTheClientArea) {
    platform::ResourceTable table = VarnelResources();
    auto& items = table.dialogs.at(IDD_ANT_DIALOG).items;
    std::erase_if(items, [](const auto& item) { return item.id == IDC_FIELD; });
    platform::ResourceOverride override(table);

    CScriptedDlg dlg;
    dlg.Then(Do([](CScriptedDlg& d) {
           CRect client;
           d.GetClientRect(&client);
           EXPECT_EQ(d.m_scene.m_rcBounds, static_cast<RECT>(client));
           EXPECT_FALSE(IsRectEmpty(&d.m_scene.m_rcBounds));
           d.Click(IDC_START);
       }))
        .Then(Until([](CScriptedDlg& d) { return Running(d) && d.m_nPaints > 2; }))
        .Then(Close());
    dlg.Run();
}

std::vector<platform::MenuItem> SystemMenuOf(CScriptedDlg& dlg) {
    CMenu* pMenu = dlg.GetSystemMenu(FALSE);
    return pMenu != nullptr ? pMenu->Items() : std::vector<platform::MenuItem>{};
}

TEST(AntDlg, SystemMenuEndsWithTheAboutItem) {
    CScriptedDlg dlg;
    std::vector<platform::MenuItem> items;
    dlg.Then(Do([&](CScriptedDlg& d) { items = SystemMenuOf(d); })).Then(Close());
    dlg.Run();
    ASSERT_GE(items.size(), 3u);
    const auto& separator = items[items.size() - 2];
    const auto& about = items.back();
    EXPECT_EQ(separator.nFlags & MF_SEPARATOR, MF_SEPARATOR);
    EXPECT_EQ(about.nID, static_cast<UINT_PTR>(IDM_ABOUTBOX));
    EXPECT_EQ(about.text, VarnelResources().strings.at(IDS_ABOUTBOX));
}

TEST(AntDlg, EmptyAboutStringAddsNeitherSeparatorNorItem) {
    std::vector<platform::MenuItem> standard;
    {
        CScriptedDlg dlg;
        dlg.Then(Do([&](CScriptedDlg& d) { standard = SystemMenuOf(d); })).Then(Close());
        dlg.Run();
    }
    platform::ResourceTable table = VarnelResources();
    table.strings[IDS_ABOUTBOX] = "";
    platform::ResourceOverride override(table);
    CScriptedDlg dlg;
    std::vector<platform::MenuItem> items;
    dlg.Then(Do([&](CScriptedDlg& d) { items = SystemMenuOf(d); })).Then(Close());
    dlg.Run();
    EXPECT_EQ(items.size() + 2, standard.size());
    for (const auto& item : items) {
        EXPECT_NE(item.nID, static_cast<UINT_PTR>(IDM_ABOUTBOX));
        EXPECT_EQ(item.nFlags & MF_SEPARATOR, 0u);
    }
}

TEST(AntDlg, AboutItemOpensTheAboutBox) {
    CScriptedDlg dlg;
    std::string caption;
    bool returned = false;
    dlg.ThenNested([&](CScriptedDlg& d) {
           // The low four bits are the system's and are ignored.
           d.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX | 0x3, 0);
           returned = true;
       })
        // Runs inside the About box's modal loop.
        .Then(Until([&](CScriptedDlg& d) {
            CWnd* pFocus = CWnd::GetFocus();
            CWnd* pBox = pFocus != nullptr ? pFocus->GetParent() : nullptr;
            if (pBox == nullptr || pBox == &d) {
                return false;
            }
            CString text;
            pBox->GetWindowText(text);
            caption = static_cast<const char*>(text);
            pBox->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return true;
        }))
        .Then(Until([&](CScriptedDlg&) { return returned; }))
        .Then(Close());
    dlg.Run();
    EXPECT_EQ(caption, VarnelResources().dialogs.at(IDD_ABOUTBOX).caption);
    EXPECT_TRUE(returned);
}

// The program's icon is the dialog's, big and small, and what a drag of the minimised dialog
// shows.
TEST(AntDlg, TheDialogCarriesTheApplicationIcon) {
    CScriptedDlg dlg;
    dlg.Then(Do([](CScriptedDlg& d) {
           const HICON hIcon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
           ASSERT_NE(hIcon, nullptr);
           EXPECT_EQ(d.GetIcon(TRUE), hIcon);
           EXPECT_EQ(d.GetIcon(FALSE), hIcon);
           EXPECT_EQ(reinterpret_cast<HICON>(d.SendMessage(WM_QUERYDRAGICON)), hIcon);
       }))
        .Then(Close());
    dlg.Run();
}

TEST(AntDlg, WinningShowsTheMessageOnceAndTheButtonsComeBackAtTheNextTick) {
    CScriptedDlg dlg;
    std::vector<std::string> boxes;
    dlg.Then(Do([](CScriptedDlg& d) { d.Click(IDC_START); }))
        .Then(Until([](CScriptedDlg& d) { return Running(d) && Ants(d).size() == 4; }))
        .Then(KillEveryAnt())
        .Then(Until([&](CScriptedDlg& d) {
            boxes = qtbackend::OpenMessageBoxes();
            EXPECT_TRUE(Running(d)) << "the task ended before its message was answered";
            return !boxes.empty();
        }))
        .Then(Do([](CScriptedDlg& d) {
            EXPECT_TRUE(Running(d));
            EXPECT_EQ(qtbackend::AnswerMessageBoxes(), 1);
        }))
        .Then(Until([](CScriptedDlg& d) { return !Running(d); }))
        .Then(NextButtonTick())
        .Then(Do([](CScriptedDlg& d) {
            EXPECT_EQ(d.Buttons(), kIdle);
            EXPECT_TRUE(qtbackend::OpenMessageBoxes().empty());
            EXPECT_EQ(Ants(d).size(), 4u) << "the ants of a finished game stay on the field";
        }))
        .Then(Close());
    dlg.Run();
    EXPECT_EQ(boxes, std::vector<std::string>{"\u5168\u6EC5\u3055\u305B\u307E\u3057\u305F"});
}

// What the player reads in one language, and where the field is.
struct Seen {
    std::string caption, exit, start, label, stop, close, aboutItem, aboutCaption;
    std::vector<std::string> closing;
    RECT field{};
};

std::string TextOf(CWnd* pWnd) {
    CString text;
    pWnd->GetWindowText(text);
    return text.str();
}

// Runs a whole game in the language: reads the dialog, its system menu and its About box, wins,
// and reads the closing message.
Seen PlayIn(LANGID language) {
    const platform::UiLanguageOverride run(language);
    Seen seen;
    CScriptedDlg dlg;
    bool aboutReturned = false;
    dlg.Then(Do([&](CScriptedDlg& d) {
           seen.caption = TextOf(&d);
           seen.exit = TextOf(d.GetDlgItem(IDOK));
           seen.start = TextOf(d.GetDlgItem(IDC_START));
           seen.label = TextOf(d.GetDlgItem(IDC_STATIC));
           seen.stop = TextOf(d.GetDlgItem(IDC_STOP));
           const std::vector<platform::MenuItem> items = SystemMenuOf(d);
           seen.close = items.front().text;
           seen.aboutItem = items.back().text;
           seen.field = d.m_scene.m_rcBounds;
       }))
        .ThenNested([&](CScriptedDlg& d) {
            d.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
            aboutReturned = true;
        })
        .Then(Until([&](CScriptedDlg& d) {
            CWnd* pFocus = CWnd::GetFocus();
            CWnd* pBox = pFocus != nullptr ? pFocus->GetParent() : nullptr;
            if (pBox == nullptr || pBox == &d) {
                return false;
            }
            seen.aboutCaption = TextOf(pBox);
            pBox->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return true;
        }))
        .Then(Until([&](CScriptedDlg&) { return aboutReturned; }))
        .Then(Do([](CScriptedDlg& d) { d.Click(IDC_START); }))
        .Then(Until([](CScriptedDlg& d) { return Running(d) && Ants(d).size() == 4; }))
        .Then(KillEveryAnt())
        .Then(Until([&](CScriptedDlg&) {
            seen.closing = qtbackend::OpenMessageBoxes();
            return !seen.closing.empty();
        }))
        .Then(Do([](CScriptedDlg&) { qtbackend::AnswerMessageBoxes(); }))
        .Then(Until([](CScriptedDlg& d) { return !Running(d); }))
        .Then(Close());
    dlg.Run();
    return seen;
}

TEST(AntDlg, EveryTextSpeaksTheLanguageOfTheRunOnTheSameField) {
    const Seen japanese = PlayIn(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    EXPECT_EQ(japanese.caption, "Ant");
    EXPECT_EQ(japanese.exit, "\u7D42\u4E86");
    EXPECT_EQ(japanese.start, "\u958B\u59CB");
    EXPECT_EQ(japanese.stop, "\u505C\u6B62");
    EXPECT_EQ(japanese.label, VarnelResources().dialogs.at(IDD_ANT_DIALOG).items.at(3).text);
    EXPECT_EQ(japanese.close, "\u9589\u3058\u308B(&C)\tAlt+F4");
    EXPECT_EQ(japanese.aboutItem, VarnelResources().strings.at(IDS_ABOUTBOX));
    EXPECT_EQ(japanese.aboutCaption, VarnelResources().dialogs.at(IDD_ABOUTBOX).caption);
    EXPECT_EQ(japanese.closing,
              std::vector<std::string>{"\u5168\u6EC5\u3055\u305B\u307E\u3057\u305F"});

    const Seen english = PlayIn(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    EXPECT_EQ(english.caption, "Ant");
    EXPECT_EQ(english.exit, "Exit");
    EXPECT_EQ(english.start, "Start");
    EXPECT_EQ(english.stop, "Stop");
    EXPECT_EQ(english.label, "Left-click the moving ants. Get them all!");
    EXPECT_EQ(english.close, "&Close\tAlt+F4");
    EXPECT_EQ(english.aboutItem, "&About Varnel...");
    EXPECT_EQ(english.aboutCaption, "About Varnel");
    EXPECT_EQ(english.closing, std::vector<std::string>{"You got them all!"});

    // The same game: the field has the same pixels in every language.
    EXPECT_EQ(english.field, japanese.field);
    EXPECT_FALSE(IsRectEmpty(&english.field));
}

TEST(AntDlg, EscapeDuringAGameStopsItAndWaitsForTheWorker) {
    std::optional<CScriptedDlg> dlg(std::in_place);
    dlg->Then(Do([](CScriptedDlg& d) { d.Click(IDC_START); }))
        .Then(Until([](CScriptedDlg& d) { return Running(d) && d.m_nPaints > 3; }))
        .Then(Do([](CScriptedDlg& d) { d.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0); }));
    EXPECT_EQ(dlg->Run(), IDCANCEL);
    // The window is gone; the worker may still be in its last pass over the field, which the
    // destructor must wait for before the field goes (AddressSanitizer watches this).
    dlg.reset();
    EXPECT_TRUE(qtbackend::OpenMessageBoxes().empty()) << "a stopped game showed its message";
}

struct IconCase {
    int cxClient, cyClient, cxIcon, cyIcon;
    int x, y;
};

class AntDlgIconOrigin : public testing::TestWithParam<IconCase> {};

TEST_P(AntDlgIconOrigin, CentresWithHalvesTruncatedTowardZero) {
    const IconCase& c = GetParam();
    const CPoint pt = CAntDlg::IconOrigin(RECT{0, 0, c.cxClient, c.cyClient}, c.cxIcon, c.cyIcon);
    EXPECT_EQ(pt.x, c.x);
    EXPECT_EQ(pt.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Table, AntDlgIconOrigin,
                         testing::Values(IconCase{30, 30, 32, 32, 0, 0},       // -1/2: 0, not -1
                                         IconCase{32, 32, 32, 32, 0, 0},       // 1/2
                                         IconCase{33, 34, 32, 32, 1, 1},       // 2/2, 3/2
                                         IconCase{160, 40, 32, 32, 64, 4},     // 129/2, 9/2
                                         IconCase{0, 0, 32, 32, -15, -15},     // -31/2: not -16
                                         IconCase{29, 100, 32, 16, -1, 42}));  // -2/2, 85/2

}  // namespace
