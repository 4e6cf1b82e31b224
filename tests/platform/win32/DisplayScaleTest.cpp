// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The Win32 backend at the display's scale. The program runs once at each resolution of the table
// below, in a Wine prefix set to it (VARNEL_DPI names it; 96 when unset). At every one the layer,
// and so the game, sees the same logical pixels as at 96 dpi, while the window, its controls,
// fonts and icons are made at the scale and the field is presented in whole device pixels, each
// one showing the logical pixel that a click on it reaches.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/afx.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/Probe.h"
#include "tests/platform/win32/TestDialogs.h"

namespace {

using namespace std::chrono_literals;
using namespace testdialogs;
namespace probe = win32::probe;

// What the main test dialog comes out as at each resolution.
struct Scale {
    unsigned dpi;
    int clientWidth, clientHeight;  // device pixels of the 565 x 449 client area: up to the
                                    // end of its last logical column and row
    int firstOf113;                 // the first device pixel of logical pixel 113
    int fontHeight;                 // of the template's 9 points
    int smallIcon, bigIcon;         // what the title bar and the task bar ask for
    int iconView;                   // the icon static's 32 logical pixels
};

constexpr Scale kScales[] = {
    {96, 565, 449, 113, -12, 16, 32, 32},
    {120, 707, 562, 142, -15, 20, 40, 40},
    {144, 848, 674, 170, -18, 24, 48, 48},
    {192, 1130, 898, 226, -24, 32, 64, 64},
};

// getenv_s copies the value under the C runtime's lock.
unsigned AskedDpi() {
    char dpi[16] = {};
    std::size_t length = 0;
    return getenv_s(&length, dpi, sizeof dpi, "VARNEL_DPI") == 0 && length > 0
               ? static_cast<unsigned>(std::strtoul(dpi, nullptr, 10))
               : 96;
}

const Scale* ScaleAt(unsigned dpi) {
    for (const Scale& scale : kScales) {
        if (scale.dpi == dpi) {
            return &scale;
        }
    }
    return nullptr;
}

// Each logical pixel of the client area has a colour of its own.
COLORREF Pattern(int x, int y) {
    return RGB(x & 0xFF, y & 0xFF, 0x80 | (x >> 8) << 4 | (y >> 8));
}

// Paints Pattern, inverted when asked; records clicks and paints.
class CPatternDlg : public CDialog {
public:
    CPatternDlg() : CDialog(kDialog) {}

    std::vector<CPoint> clicks;
    std::atomic<int> nPaints{0};
    bool bInverted = false;
    // Runs at every tick, also inside the loops of message boxes.
    std::function<void()> onTimer;

protected:
    void OnLButtonDown(UINT, CPoint point) { clicks.push_back(point); }
    void OnTimer(UINT_PTR) {
        if (onTimer) {
            onTimer();
        }
    }
    void OnPaint() {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        const COLORREF invert = bInverted ? 0xFFFFFF : 0;
        for (int y = 0; y < rc.bottom; ++y) {
            for (int x = 0; x < rc.right; ++x) {
                dc.SetPixel(x, y, Pattern(x, y) ^ invert);
            }
        }
        ++nPaints;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPatternDlg, CDialog)
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
ON_WM_PAINT()
END_MESSAGE_MAP()

class DisplayScale : public ::testing::Test {
protected:
    void SetUp() override {
        m_scale = ScaleAt(AskedDpi());
        ASSERT_NE(m_scale, nullptr) << "VARNEL_DPI=" << AskedDpi() << " is not in the table";
        ASSERT_EQ(probe::SystemDpi(), m_scale->dpi) << "the prefix is not at the resolution asked";
        ASSERT_TRUE(m_dialog.Create(kDialog));
        m_dialog.ShowWindow(SW_SHOW);
        m_dialog.InvalidateRect(nullptr, FALSE);
        ASSERT_TRUE(probe::RunMessagesUntil(
            [&] { return probe::Facts(Handle(&m_dialog)).visible && m_dialog.nPaints > 0; }, 5s));
    }
    void TearDown() override { platform::SetMainWnd(nullptr); }

    // The logical pixel that device pixel d shows, at the scale `dpi` (truncated).
    static int Logical(int device, unsigned dpi) { return device * 96 / int(dpi); }
    // The first device pixel that shows logical pixel x.
    static int Device(int logical, unsigned dpi) { return (logical * int(dpi) + 95) / 96; }

    CRect LayerRectOf(int nID) const {
        CRect rc;
        m_dialog.GetDlgItem(nID)->GetWindowRect(&rc);
        m_dialog.ScreenToClient(&rc);
        return rc;
    }

    // The native control's rectangle in device pixels of the dialog's client area.
    CRect NativeRectOf(int nID) const {
        const win32::Rect client = probe::Facts(Handle(&m_dialog)).client;
        const win32::Rect frame = probe::Facts(Handle(m_dialog, nID)).frame;
        return CRect(frame.left - client.left, frame.top - client.top, frame.right - client.left,
                     frame.bottom - client.top);
    }

    // The window at the scale `scale`, as the layer sees it (at 96 dpi) and natively.
    void ExpectLaidOutAt(const Scale& scale) {
        SCOPED_TRACE(scale.dpi);
        CRect client;
        m_dialog.GetClientRect(&client);
        EXPECT_EQ(client, CRect(0, 0, 565, 449));
        const probe::WindowFacts facts = probe::Facts(Handle(&m_dialog));
        EXPECT_EQ(facts.client.right - facts.client.left, scale.clientWidth);
        EXPECT_EQ(facts.client.bottom - facts.client.top, scale.clientHeight);
        // The field's rectangle, which the game plays in, as at 96 dpi.
        EXPECT_EQ(LayerRectOf(kField), CRect(12, 11, 553, 388));
        for (int nID : {IDOK, kStart, kStop}) {
            SCOPED_TRACE(nID);
            const CRect layer = LayerRectOf(nID);
            EXPECT_EQ(NativeRectOf(nID),
                      CRect(Device(layer.left, scale.dpi), Device(layer.top, scale.dpi),
                            Device(layer.right, scale.dpi), Device(layer.bottom, scale.dpi)));
            EXPECT_EQ(probe::FontHeight(Handle(m_dialog, nID)), scale.fontHeight);
        }
        EXPECT_EQ(probe::WindowIconSize(Handle(&m_dialog), false), scale.smallIcon);
        EXPECT_EQ(probe::WindowIconSize(Handle(&m_dialog), true), scale.bigIcon);
        EXPECT_EQ(probe::StaticIconSize(Handle(m_dialog, kIconView)), scale.iconView);
    }

    // The first device pixel of the field that does not show the logical pixel under it,
    // inverted inside `inverted` (logical pixels); "" when every one does, with no colour that
    // the logical picture lacks.
    std::string FieldMismatch(unsigned dpi, const CRect& inverted) const {
        const probe::DevicePixels screen = probe::ClientPixels(Handle(&m_dialog));
        const CRect field = LayerRectOf(kField);
        if (screen.width < Device(field.right, dpi) || screen.height < Device(field.bottom, dpi)) {
            return "the client area is smaller than the field";
        }
        for (int y = Device(field.top, dpi); y < Device(field.bottom, dpi); ++y) {
            for (int x = Device(field.left, dpi); x < Device(field.right, dpi); ++x) {
                const CPoint logical(Logical(x, dpi), Logical(y, dpi));
                const COLORREF expected =
                    Pattern(logical.x, logical.y) ^ (PtInRect(&inverted, logical) ? 0xFFFFFF : 0);
                const std::uint32_t rgb = screen.pixels[std::size_t(y) * screen.width + x];
                if (RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF) != expected) {
                    return "device pixel " + std::to_string(x) + ", " + std::to_string(y) +
                           " shows " + std::to_string(rgb) + ", not logical pixel " +
                           std::to_string(logical.x) + ", " + std::to_string(logical.y);
                }
            }
        }
        return {};
    }

    // What the screen shows catches up with what was presented.
    void ExpectFieldPresented(unsigned dpi, const CRect& inverted = CRect()) {
        SCOPED_TRACE(dpi);
        std::string mismatch;
        EXPECT_TRUE(probe::RunMessagesUntil(
            [&] { return (mismatch = FieldMismatch(dpi, inverted)).empty(); }, 5s))
            << mismatch;
    }

    void SetIcons() {
        HICON hIcon = LoadIcon(AfxGetResourceHandle(), kIcon);
        m_dialog.SetIcon(hIcon, TRUE);
        m_dialog.SetIcon(hIcon, FALSE);
    }

    platform::ResourceTable m_table = TestResources();
    platform::ResourceOverride m_resources{m_table};
    CPatternDlg m_dialog;
    const Scale* m_scale = nullptr;
};

TEST_F(DisplayScale, TheDialogIsMadeAtTheScaleWhileTheLayerSeesItAt96Dpi) {
    SetIcons();
    ExpectLaidOutAt(*m_scale);
    // Whole on the screen.
    const win32::Rect frame = probe::Facts(Handle(&m_dialog)).frame;
    const win32::Rect work = probe::WorkArea();
    EXPECT_GE(frame.left, work.left);
    EXPECT_GE(frame.top, work.top);
    EXPECT_LE(frame.right, work.right);
    EXPECT_LE(frame.bottom, work.bottom);
}

// Logical pixel 113 starts at an uneven device pixel at 125 and 150 %, and half a logical pixel
// after 112's start at 200 %: rounding the position instead would land one pixel further on.
TEST_F(DisplayScale, AClickReachesTheLogicalPixelThatTheClickedDevicePixelShows) {
    const int y = Device(200, m_scale->dpi);
    for (int x : {m_scale->firstOf113 - 1, m_scale->firstOf113, m_scale->clientWidth - 1}) {
        probe::Post(Handle(&m_dialog), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    }
    ASSERT_TRUE(probe::RunMessagesUntil([&] { return m_dialog.clicks.size() == 3; }, 5s));
    EXPECT_EQ(m_dialog.clicks,
              (std::vector<CPoint>{CPoint(112, 200), CPoint(113, 200), CPoint(564, 200)}));
}

// A repaint of a part whose edges fall inside device pixels at 125 and 150 % puts exactly the
// device pixels of that part on screen.
TEST_F(DisplayScale, EachDevicePixelShowsTheLogicalPixelUnderItAndOnlyTheChangedPartIsPresented) {
    ExpectFieldPresented(m_scale->dpi);
    const int paints = m_dialog.nPaints;
    const CRect part(101, 51, 113, 60);
    m_dialog.bInverted = true;
    m_dialog.InvalidateRect(&part, FALSE);
    ASSERT_TRUE(probe::RunMessagesUntil([&] { return m_dialog.nPaints > paints; }, 5s));
    ExpectFieldPresented(m_scale->dpi, part);
}

// Moved to a monitor of another resolution while a worker asks for repaints, as a running game
// does: the window is laid out again at the new scale, the layer sees nothing change, and the
// field goes on being painted and presented.
TEST_F(DisplayScale, AChangeOfResolutionLaysTheDialogOutAgainWhileItsRepaintsGoOn) {
    SetIcons();
    const Scale& next = kScales[(m_scale - kScales + 1) % std::size(kScales)];
    std::atomic<bool> stop{false};
    HWND hWnd = m_dialog.m_hWnd;
    std::thread worker([&stop, hWnd] {
        while (!stop) {
            InvalidateRect(hWnd, nullptr, FALSE);
            std::this_thread::sleep_for(10ms);
        }
    });
    // The system suggests the frame scaled, here at the top left of the work area, where the
    // whole window can be seen at any of the scales.
    const win32::Rect frame = probe::Facts(Handle(&m_dialog)).frame;
    const win32::Rect work = probe::WorkArea();
    probe::ChangeDpi(
        Handle(&m_dialog), next.dpi,
        win32::Rect{work.left, work.top,
                    work.left + (frame.right - frame.left) * int(next.dpi) / int(m_scale->dpi),
                    work.top + (frame.bottom - frame.top) * int(next.dpi) / int(m_scale->dpi)});
    const int paints = m_dialog.nPaints;
    const bool painted = probe::RunMessagesUntil([&] { return m_dialog.nPaints > paints + 3; }, 5s);
    stop = true;
    worker.join();
    ASSERT_TRUE(painted);
    ExpectLaidOutAt(next);
    ExpectFieldPresented(next.dpi);
}

// The system's message box, here from a worker as the game's closing message comes, is at the
// resolution of the dialog that owns it.
// The box runs its own modal loop; the dialog's timer, which goes on ticking there, reads it.
TEST_F(DisplayScale, AMessageBoxIsAtTheResolutionOfItsDialog) {
    platform::SetMainWnd(&m_dialog);
    std::vector<probe::MessageBoxFacts> boxes;
    m_dialog.onTimer = [&] {
        if (boxes.empty() && !(boxes = probe::MessageBoxes()).empty()) {
            probe::AnswerMessageBox(IDOK);
        }
    };
    m_dialog.SetTimer(1, 20, nullptr);
    auto answer = std::async(std::launch::async, [] { return AfxMessageBox("全滅させました"); });
    ASSERT_TRUE(probe::RunMessagesUntil(
        [&] { return answer.wait_for(0s) == std::future_status::ready; }, 10s));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().text, "全滅させました");
    EXPECT_EQ(boxes.front().fontHeight, probe::MessageFontHeight(m_scale->dpi));
}

// At every scale Windows offers, 100 to 350 %, and at custom ones between: the device pixels
// from ToDevice(x) up to ToDevice(x + 1) are those that ToLogical takes back to x, one or more of
// them, on either side of the origin (a monitor left of or above the primary one has negative
// positions; at 200 % logical 0 is device 0 and 1, not -1 as well).
TEST(ScaleArithmetic, EachLogicalPixelIsTheBlockOfDevicePixelsThatMapBackToIt) {
    std::vector<unsigned> scales = {101, 102, 103, 110, 111, 118, 119};
    for (unsigned dpi = 96; dpi <= 336; dpi += 24) {
        scales.push_back(dpi);
    }
    for (unsigned dpi : scales) {
        SCOPED_TRACE(dpi);
        ASSERT_EQ(win32::ToDevice(0, dpi), 0);
        for (int x = -2000; x < 2000; ++x) {
            const int first = win32::ToDevice(x, dpi);
            const int next = win32::ToDevice(x + 1, dpi);
            ASSERT_GT(next, first) << x;
            ASSERT_EQ(win32::ToLogical(first, dpi), x);
            ASSERT_EQ(win32::ToLogical(next - 1, dpi), x);
            ASSERT_EQ(win32::ToLogical(first - 1, dpi), x - 1) << x;
        }
    }
    // Positions left of the primary monitor, by hand.
    const struct {
        unsigned dpi;
        int device, logical;
    } negative[] = {{192, -1, -1}, {192, -2, -1}, {192, -3, -2}, {120, -1, -1}, {120, -5, -4},
                    {120, -6, -5}, {144, -2, -2}, {144, -3, -2}, {96, -1, -1}};
    for (const auto& c : negative) {
        EXPECT_EQ(win32::ToLogical(c.device, c.dpi), c.logical) << c.dpi << " " << c.device;
    }
}

// The client area shows its last logical column and row whole, as wide as the scale makes any
// other: two device pixels at 125 %, and one at custom scales where rounding the size to the
// nearest pixel would cut it off.
TEST(ScaleArithmetic, TheClientAreaShowsItsLastColumnAndRowWhole) {
    const struct {
        unsigned dpi;
        win32::Size device;       // of the 565 x 449 client area
        int lastColumn, lastRow;  // device pixels that show logical column 564 and row 448
    } cases[] = {
        {96, {565, 449}, 1, 1},  {101, {595, 473}, 1, 1},  {102, {601, 478}, 1, 2},
        {103, {607, 482}, 1, 1}, {110, {648, 515}, 1, 1},  {111, {654, 520}, 1, 2},
        {118, {695, 552}, 1, 1}, {119, {701, 557}, 1, 1},  {120, {707, 562}, 2, 2},
        {144, {848, 674}, 2, 2}, {192, {1130, 898}, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        const win32::Size device = win32::ToDevice(win32::Size{565, 449}, c.dpi);
        EXPECT_EQ(device.cx, c.device.cx);
        EXPECT_EQ(device.cy, c.device.cy);
        EXPECT_EQ(win32::ToLogical(device.cx - 1, c.dpi), 564);
        EXPECT_EQ(win32::ToLogical(device.cy - 1, c.dpi), 448);
        EXPECT_EQ(device.cx - win32::ToDevice(564, c.dpi), c.lastColumn);
        EXPECT_EQ(device.cy - win32::ToDevice(448, c.dpi), c.lastRow);
    }
}

// 28 pixels (the title bar at 175 %) lies as near 24 as 32: the larger image is drawn smaller,
// never the smaller one larger.
TEST(ScaleArithmetic, TheNearestImageAndTheLargerOfTwoAsNear) {
    std::vector<win32::IconPixels> images;
    static const std::uint32_t pixel = 0;
    for (int size : kIconSizes) {
        images.push_back(win32::IconPixels{size, size, &pixel});
    }
    const std::pair<int, int> cases[] = {{16, 16}, {18, 20}, {22, 24}, {28, 32},
                                         {36, 40}, {56, 64}, {80, 64}, {8, 16}};
    for (auto [size, nearest] : cases) {
        EXPECT_EQ(win32::NearestImage(images, size).width, nearest) << size;
    }
    EXPECT_EQ(win32::NearestImage({}, 32).pixels, nullptr);
}

}  // namespace
