// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// CAntGameTask: the worker task that plays one game on the ant field, from the first four ants
// until none is left alive, asking the owner window to repaint after every step.
#pragma once

#include "task/WorkerTask.h"

class CAntScene;

// The closing message's string. The program's own language keeps the message in the task's code,
// as the original did; a translation's string table carries it under this id.
constexpr UINT IDS_ALLKILLED = 103;

class CAntGameTask : public CWorkerTask {
public:
    CAntGameTask() = default;
    // Stops the game before this part goes: Run and its virtual Checkpoint call live here.
    ~CAntGameTask() override;

    void SetScene(CAntScene* pScene) { m_pScene = pScene; }

protected:
    void Run() override;
    // The rest at the end of every pass; virtual so that a test can see where it falls.
    virtual void Pause(DWORD dwMilliseconds);

    CAntScene* m_pScene = nullptr;

private:
    void RepaintOwner();
};
