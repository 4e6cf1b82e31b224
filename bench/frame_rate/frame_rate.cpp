// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The frames a second that a game shows: the game's own dialog and game, built from the same
// libraries as the program (varnel on Linux, varnel.exe on Windows), with an entry point of its own
// that starts a game at once, lets it settle for two seconds, then counts the dialog's paints (one
// a frame) for some seconds and prints the rate and the times between the frames. Built only with
// the benchmarks and never shipped; it runs in an X server of its own (bench/against_floor.py),
// under Wine (bench/wine-frame-rate.sh) and, copied there, on Windows itself.
//   varnel_frame_rate [seconds]
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/AntDlg.h"
#include "platform/afx.h"

namespace {

using Clock = std::chrono::steady_clock;

// Beside the game's own timer, which keeps its buttons in step.
constexpr UINT_PTR kSettledTimer = 101;
constexpr UINT_PTR kDoneTimer = 102;
constexpr UINT kSettleMs = 2000;
constexpr int kDefaultSeconds = 10;

class CFrameRateDlg : public CAntDlg {
public:
    explicit CFrameRateDlg(int nSeconds) : m_nSeconds(nSeconds) {}

    // When each frame counted was painted.
    std::vector<Clock::time_point> m_frames;

protected:
    BOOL OnInitDialog() override {
        const BOOL bFocus = CAntDlg::OnInitDialog();
        OnStart();
        SetTimer(kSettledTimer, kSettleMs, nullptr);
        return bFocus;
    }

    void OnPaint() {
        CAntDlg::OnPaint();
        if (m_bCounting) {
            m_frames.push_back(Clock::now());
        }
    }

    void OnTimer(UINT_PTR nIDEvent) {
        if (nIDEvent == kSettledTimer) {
            KillTimer(kSettledTimer);
            m_bCounting = true;
            SetTimer(kDoneTimer, static_cast<UINT>(m_nSeconds) * 1000, nullptr);
        } else if (nIDEvent == kDoneTimer) {
            KillTimer(kDoneTimer);
            m_bCounting = false;
            EndDialog(IDOK);
        } else {
            CAntDlg::OnTimer(nIDEvent);
        }
    }

    DECLARE_MESSAGE_MAP()

private:
    const int m_nSeconds;
    bool m_bCounting = false;
};

BEGIN_MESSAGE_MAP(CFrameRateDlg, CAntDlg)
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

class CFrameRateApp : public CWinApp {
public:
    BOOL InitInstance() override {
        CFrameRateDlg dlg(m_nSeconds);
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_frames = dlg.m_frames;
        return FALSE;
    }

    int m_nSeconds = kDefaultSeconds;
    std::vector<Clock::time_point> m_frames;
};

// The one application object, which the framework finds as it is constructed.
CFrameRateApp theApp;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The rate over the frames counted, and the spread of the times between them.
int Report(const std::vector<Clock::time_point>& frames) {
    if (frames.size() < 2) {
        std::fprintf(stderr, "frame_rate: %zu frames painted; the game showed no animation\n",
                     frames.size());
        return 1;
    }
    std::vector<Clock::duration> between;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        between.push_back(frames[i] - frames[i - 1]);
    }
    std::sort(between.begin(), between.end());
    const double seconds = Milliseconds(frames.back() - frames.front()) / 1000;
    std::printf("frames a second: %.1f (%zu frames in %.2f s)\n",
                static_cast<double>(between.size()) / seconds, frames.size(), seconds);
    std::printf("between frames: median %.1f ms, 95th percentile %.1f ms, longest %.1f ms\n",
                Milliseconds(between[between.size() / 2]),
                Milliseconds(between[between.size() * 95 / 100]), Milliseconds(between.back()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    theApp.m_nSeconds = argc == 2 ? std::atoi(argv[1]) : kDefaultSeconds;
    if (argc > 2 || theApp.m_nSeconds < 1) {
        std::fprintf(stderr, "usage: %s [seconds to count, %d unless given]\n", argv[0],
                     kDefaultSeconds);
        return 2;
    }
    int nWindowArgs = 1;
    const int status = platform::AfxWinMain(nWindowArgs, argv);
    return status != 0 ? status : Report(theApp.m_frames);
}
