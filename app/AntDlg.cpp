// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "app/AntDlg.h"

#include "app/AboutDlg.h"

namespace {

constexpr UINT_PTR kButtonTimer = 0;
constexpr UINT kButtonPeriodMs = 500;

}  // namespace

CAntDlg::CAntDlg(CWnd* pParent) : CDialog(CAntDlg::IDD, pParent) {
    m_hIcon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
}

CAntDlg::~CAntDlg() {
    // After DoModal the window is gone already. A dialog that still has one (made modeless)
    // loses it first, so that a closing message the worker may be showing completes at once
    // instead of waiting on this thread forever.
    if (GetSafeHwnd() != nullptr) {
        DestroyWindow();
    }
    m_task.RequestStop();
    m_task.WaitForEnd();
}

void CAntDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CAntDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_BN_CLICKED(IDC_START, OnStart)
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
ON_BN_CLICKED(IDC_STOP, OnStop)
END_MESSAGE_MAP()

BOOL CAntDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    const RECT rect = GetFieldRect();
    m_task.SetOwner(this);
    m_scene.SetBounds(rect.left, rect.top, rect.right, rect.bottom);
    m_task.SetScene(&m_scene);

    SetTimer(kButtonTimer, kButtonPeriodMs, nullptr);
    UpdateButtons();
    UpdateData(FALSE);
    InvalidateRect(nullptr, TRUE);
    return TRUE;
}

RECT CAntDlg::GetFieldRect() {
    CRect rect;
    if (CWnd* pField = GetDlgItem(IDC_FIELD)) {
        pField->GetWindowRect(&rect);
        ScreenToClient(&rect);
    } else {
        // A template without the field control: the game takes the whole client area rather
        // than a field of no size, on which no ant could ever be seen or hit.
        GetClientRect(&rect);
    }
    return rect;
}

void CAntDlg::UpdateButtons() {
    const BOOL bRunning = m_task.IsRunning();
    GetDlgItem(IDC_START)->EnableWindow(!bRunning);
    GetDlgItem(IDC_STOP)->EnableWindow(bRunning);
    GetDlgItem(IDOK)->EnableWindow(!bRunning);
}

void CAntDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

CPoint CAntDlg::IconOrigin(const RECT& rcClient, int cxIcon, int cyIcon) {
    const int cxClient = rcClient.right - rcClient.left;
    const int cyClient = rcClient.bottom - rcClient.top;
    return CPoint((cxClient - cxIcon + 1) / 2, (cyClient - cyIcon + 1) / 2);
}

void CAntDlg::OnPaint() {
    if (IsIconic()) {
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

        const int cxIcon = GetSystemMetrics(SM_CXICON);
        const int cyIcon = GetSystemMetrics(SM_CYICON);
        CRect rect;
        GetClientRect(&rect);
        const CPoint pt = IconOrigin(rect, cxIcon, cyIcon);
        dc.DrawIcon(pt.x, pt.y, m_hIcon);
    } else {
        CPaintDC dc(this);
        m_scene.Paint(&dc);
        CDialog::OnPaint();
    }
}

HCURSOR CAntDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(m_hIcon);
}

void CAntDlg::OnStart() {
    m_task.Start();
}

void CAntDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    m_scene.Hit(point.x, point.y);
    CDialog::OnLButtonDown(nFlags, point);
}

void CAntDlg::OnTimer(UINT_PTR nIDEvent) {
    UpdateButtons();
    CDialog::OnTimer(nIDEvent);
}

void CAntDlg::OnStop() {
    if (m_task.IsRunning()) {
        m_task.RequestStop();
    }
    UpdateButtons();
}
