// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// CDialog: a window built from a dialog template of the resources, run modally (DoModal) or
// modeless (Create), with the dialog manager's keyboard: Escape, Enter, Tab.
#pragma once

#include "platform/window.h"

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
        : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}
    ~CDialog() override;

    // Creates the dialog, sends WM_INITDIALOG before it is first shown, runs the modal loop until
    // EndDialog, destroys the window and returns EndDialog's result; -1, with no message sent,
    // when the template is missing or the window system cannot make the dialog. The owner is
    // pParentWnd, else the main window.
    virtual INT_PTR DoModal();
    // A modeless dialog, shown at once when its template has WS_VISIBLE; FALSE, with no message
    // sent, when it cannot be made.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Ends the modal loop with nResult (a modeless dialog is hidden).
    void EndDialog(int nResult);

    // Dialog units of the template's font to client pixels.
    void MapDialogRect(LPRECT lpRect) const;

    // The base initialisation: UpdateData(FALSE). TRUE gives the focus to the first tab stop.
    virtual BOOL OnInitDialog();
    // IDOK: UpdateData(TRUE), then EndDialog(IDOK). IDCANCEL: EndDialog(IDCANCEL).
    virtual void OnOK();
    virtual void OnCancel();

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    bool CreateFromTemplate(CWnd* pOwner, bool bModal);
    // Sends the control's BN_CLICKED unless it is disabled.
    void PressButton(int nID);

    SIZE m_baseUnits{};
    int m_nModalResult = -1;
    bool m_bModal = false;
    bool m_bEnded = false;
};
