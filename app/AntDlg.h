// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// CAntDlg: the main dialog "Ant". It owns the game task and the ant field, paints the field,
// turns left clicks into hits, starts and stops games, and polls the task to keep its buttons in
// step with it.
#pragma once

#include "model/AntScene.h"
#include "platform/afx.h"
#include "res/resource.h"
#include "task/AntGameTask.h"

class CAntDlg : public CDialog {
public:
    explicit CAntDlg(CWnd* pParent = nullptr);
    // Stops the game and waits for its worker before the field and the task go.
    ~CAntDlg() override;

    enum { IDD = IDD_ANT_DIALOG };

    // Where the icon of the minimised dialog goes: centred, the halves truncated toward zero.
    static CPoint IconOrigin(const RECT& rcClient, int cxIcon, int cyIcon);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // The field in client coordinates: the hidden control IDC_FIELD, border included.
    RECT GetFieldRect();
    void UpdateButtons();

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnStart();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnStop();

    DECLARE_MESSAGE_MAP()

    HICON m_hIcon;
    CAntGameTask m_task;
    CAntScene m_scene;
};
