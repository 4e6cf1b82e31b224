// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The game with a crowd, for bench/against_floor.sh and, built for the web, for make bench-web: the
// same dialog and game as varnel, built from the same libraries, with an entry point of its own
// that fills the field to N ants when a game starts. The shipped program has no such seam: this
// one is built only with the benchmarks and never installed.
//   varnel_crowd <ants>     (on the web, the module's arguments)
#include <cstdio>
#include <cstdlib>

#include "app/AntDlg.h"
#include "platform/afx.h"
#include "platform/clock.h"

namespace {

// The first ants that a game places itself, on its own thread, after clearing the field.
constexpr int kGameFirstAnts = 4;
constexpr DWORD kGameStartMs = 2000;

class CCrowdDlg : public CAntDlg {
public:
    explicit CCrowdDlg(int nAnts) : m_nAnts(nAnts) {}

protected:
    // The crowd joins the game's own first ants once they are in, so that the clearing of the
    // field that comes before them cannot take it.
    void OnStart() {
        if (m_task.IsRunning()) {
            return;
        }
        m_scene.Clear();
        CAntDlg::OnStart();
        const DWORD t0 = GetTickCount();
        while (m_scene.m_ants.GetCount() < kGameFirstAnts && GetTickCount() - t0 < kGameStartMs) {
            Sleep(1);
        }
        while (m_scene.m_ants.GetCount() < m_nAnts) {
            m_scene.Spawn();
        }
    }

    DECLARE_MESSAGE_MAP()

private:
    const int m_nAnts;
};

BEGIN_MESSAGE_MAP(CCrowdDlg, CAntDlg)
ON_BN_CLICKED(IDC_START, OnStart)
END_MESSAGE_MAP()

class CCrowdApp : public CWinApp {
public:
    BOOL InitInstance() override {
        CCrowdDlg dlg(m_nAnts);
        m_pMainWnd = &dlg;
        dlg.DoModal();
        return FALSE;
    }

    int m_nAnts = kGameFirstAnts;
};

// The one application object, which the framework finds as it is constructed.
CCrowdApp theApp;

}  // namespace

int main(int argc, char** argv) {
    theApp.m_nAnts = argc == 2 ? std::atoi(argv[1]) : 0;
    if (theApp.m_nAnts < kGameFirstAnts) {
        std::fprintf(stderr, "usage: %s <ants, at least %d>\n", argv[0], kGameFirstAnts);
        return 2;
    }
    int nWindowArgs = 1;
    // Through exit(), as the game's own entry point ends (platform/appmain.cpp).
    std::exit(platform::AfxWinMain(nWindowArgs, argv));  // NOLINT(concurrency-mt-unsafe)
}
