// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/AntScene.h"
#include "platform/dialog.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/mainwnd.h"
#include "platform/paintdc.h"
#include "platform/resources.h"
#include "task/AntGameTask.h"
#include "tests/task/GameClock.h"

// The order of a game's passes, as a log of what the worker does to the field, the owner window
// and itself. The clock is frozen and moved by the game's own steps: every pass takes three
// seconds (at its checkpoint) and every spawn two, so that spawns fall due at known passes and
// show which tick reading they are measured from.
namespace {

using namespace std::chrono_literals;

constexpr UINT kDialog = 10;
constexpr RECT kField{20, 10, 220, 150};
constexpr DWORD kPassTime = 3000;
constexpr DWORD kSpawnTime = 2000;

platform::ResourceTable OwnerResources() {
    platform::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 150;
    t.cy = 110;
    t.caption = "Ant";
    t.pointSize = 9;
    t.faceName = "ＭＳ Ｐゴシック";
    platform::ResourceTable table;
    table.dialogs[kDialog] = t;
    return table;
}

// The owner as the main dialog is to a game: it paints the field when asked to repaint.
class COwnerDlg : public CDialog {
public:
    explicit COwnerDlg(CAntScene& scene) : CDialog(kDialog), m_scene(scene) {}

protected:
    void OnPaint() {
        CPaintDC dc(this);
        m_scene.Paint(&dc);
    }
    DECLARE_MESSAGE_MAP()

private:
    CAntScene& m_scene;
};

BEGIN_MESSAGE_MAP(COwnerDlg, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

// Writes what happens, in order, as words; a repaint request shows as "repaint" before the next
// word. At the chosen occurrence of one word it kills every ant, as the player would.
class Recorder {
public:
    Recorder(CAntScene& scene, std::string killAt, int nKillAt)
        : m_scene(scene), m_killAt(std::move(killAt)), m_nKillAt(nKillAt) {}

    void SetOwner(HWND hWnd) { m_hWnd = hWnd; }

    void Record(const std::string& what) {
        for (int n = headless::RepaintRequests(m_hWnd); m_nRepaints < n; ++m_nRepaints) {
            m_log += "repaint ";
        }
        m_log += what + " ";
        if (what.starts_with(m_killAt) && ++m_nSeen == m_nKillAt) {
            m_scene.ForEachAnt([](CAnt& ant) { ant.m_bDead = TRUE; });
        }
    }

    const std::string& Log() const { return m_log; }

private:
    CAntScene& m_scene;
    const std::string m_killAt;
    const int m_nKillAt;
    int m_nSeen = 0;
    HWND m_hWnd = nullptr;
    int m_nRepaints = 0;
    std::string m_log;
};

class CRecordingScene : public CAntScene {
public:
    Recorder* m_pRecorder = nullptr;

    void Clear() override {
        CAntScene::Clear();
        m_pRecorder->Record("clear");
    }
    void Spawn() override {
        CAntScene::Spawn();
        testing_clock::AdvanceTicks(kSpawnTime);
        m_pRecorder->Record("spawn");
    }
    // "step:n": n ants moved.
    void StepAll() override {
        std::vector<int> frames;
        ForEachAnt([&](CAnt& ant) { frames.push_back(ant.m_nFrame); });
        CAntScene::StepAll();
        int nMoved = 0;
        int i = 0;
        ForEachAnt([&](CAnt& ant) { nMoved += ant.m_nFrame != frames[i++]; });
        m_pRecorder->Record("step:" + std::to_string(nMoved));
    }
    // "alive:n": what the end test found.
    int CountAlive() override {
        const int nAlive = CAntScene::CountAlive();
        m_pRecorder->Record("alive:" + std::to_string(nAlive));
        return nAlive;
    }
};

class CRecordingGame : public CAntGameTask {
public:
    Recorder* m_pRecorder = nullptr;

protected:
    void Checkpoint() override {
        testing_clock::AdvanceTicks(kPassTime);
        m_pRecorder->Record("checkpoint");
        CAntGameTask::Checkpoint();
    }
    void Pause(DWORD dwMilliseconds) override {
        m_pRecorder->Record("pause:" + std::to_string(dwMilliseconds));
        CAntGameTask::Pause(dwMilliseconds);
    }
};

std::string Pass(int nAnts, bool bSpawn = false) {
    const std::string n = std::to_string(nAnts);
    return std::string(bSpawn ? "spawn " : "") + "step:" + n +
           " repaint checkpoint pause:10 alive:" + n + " ";
}

const std::string kSetUp = "clear spawn spawn spawn spawn ";
const std::string kEnd = "repaint box ";

TEST(AntGameOrder, EveryPassSpawnsStepsRepaintsChecksPausesThenTestsTheEnd) {
    const struct {
        const char* name;
        std::string killAt;
        int nKillAt;
        std::string log;
    } cases[] = {
        // The end is tested only after a pass, so a game whose ants are dead at once still
        // plays one.
        {"every ant killed as soon as they are out", "spawn", 4,
         kSetUp + "step:0 repaint checkpoint pause:10 alive:0 " + kEnd},
        // Spawns come when more than ten seconds have passed since the tick reading taken after
        // the last spawn, before the pass's step, which moves the new ant too.
        {"two timed spawns", "checkpoint", 9,
         kSetUp + Pass(4) + Pass(4) + Pass(4) + Pass(4) + Pass(5, true) + Pass(5) + Pass(5) +
             Pass(5) + "spawn step:6 repaint checkpoint pause:10 alive:0 " + kEnd},
    };
    platform::ResourceTable resources = OwnerResources();
    platform::ResourceOverride useResources(resources);
    platform::FreezeTickCount(true);
    for (const auto& c : cases) {
        CRecordingScene scene;
        Recorder recorder(scene, c.killAt, c.nKillAt);
        scene.m_pRecorder = &recorder;
        scene.SetBounds(kField.left, kField.top, kField.right, kField.bottom);
        COwnerDlg owner(scene);
        ASSERT_TRUE(owner.Create(kDialog));
        platform::SetMainWnd(&owner);
        recorder.SetOwner(owner.m_hWnd);
        CRecordingGame game;
        game.m_pRecorder = &recorder;
        game.SetOwner(&owner);
        game.SetScene(&scene);

        game.Start();
        auto box = headless::TakeMessageBox(10s);
        if (box != nullptr) {
            recorder.Record("box");
            box->Complete(IDOK);
        }
        game.RequestStop();
        game.WaitForEnd();
        EXPECT_EQ(recorder.Log(), c.log) << c.name;

        // Repaints never erase: only the field reaches the screen, not the whole client area.
        headless::ProcessRepaints();
        EXPECT_EQ(headless::Presented(owner.m_hWnd), kField) << c.name;
        owner.DestroyWindow();
        platform::SetMainWnd(nullptr);
    }
    platform::FreezeTickCount(false);
    platform::SetTickCountOffset(0);
}

}  // namespace
