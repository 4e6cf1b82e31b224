// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/dialog.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/backend.h"
#include "platform/gdi_raster.h"
#include "platform/gui_thread.h"
#include "platform/mainwnd.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/window_focus.h"
#include "platform/window_internal.h"
#include "platform/window_registry.h"

using platform::WindowAccess;
using platform::WindowState;

// Builds a window and its child controls from a template, registers them and hands the backend one
// layout of the whole. DoModal and Create share that construction, and both send WM_INITDIALOG
// before showing anything. Enter, Escape and WM_CLOSE are turned into WM_COMMAND messages, which
// the map leads to OnOK or OnCancel when the id is IDOK or IDCANCEL. EndDialog records the result
// and stops the loop or hides the window; destroying a modal dialog is left to DoModal.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

// Only className is folded to upper case, so name must be given in capitals. Both ranges have an
// end, so a longer or shorter class name does not match.
bool IsClass(const std::string& className, const char* name) {
    return std::equal(
        className.begin(), className.end(), name, name + std::char_traits<char>::length(name),
        [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
}

// The dialog manager sizes each position and extent on its own, so a control's right edge is
// x + cx mapped separately, not (x + cx) mapped.
RECT MapItemRect(const platform::DialogItemTemplate& item, SIZE base) {
    // With a base width of 6, x = 1 and cx = 1 each map to 1.5 and round to 2, so the right edge
    // is 4; mapping their sum at once would give 3.
    int left = MulDiv(item.x, base.cx, 4);
    int top = MulDiv(item.y, base.cy, 8);
    return RECT{left, top, left + MulDiv(item.cx, base.cx, 4), top + MulDiv(item.cy, base.cy, 8)};
}

}  // namespace

// Done here rather than left to the base destructor, where virtual calls would no longer reach
// CDialog's overrides.
CDialog::~CDialog() {
    DestroyWindow();
}

bool CDialog::CreateFromTemplate(CWnd* pOwner, bool bModal) {
    const platform::DialogTemplate* found = platform::FindDialog(m_nIDTemplate);
    // A dialog that already has state is refused before anything is changed, so one object never
    // builds a second window over a live one.
    if (found == nullptr || WindowAccess::State(*this) != nullptr ||
        !platform::EnsureApplication()) {
        return false;
    }
    const platform::DialogTemplate& dlgTemplate = *found;
    platform::WindowBackend& backend = platform::Backend();
    m_baseUnits = backend.DialogBaseUnits(dlgTemplate);

    auto state = std::make_unique<WindowState>();
    state->dwStyle = dlgTemplate.style;
    state->text = CString(dlgTemplate.caption);
    state->client =
        SIZE{MulDiv(dlgTemplate.cx, m_baseUnits.cx, 4), MulDiv(dlgTemplate.cy, m_baseUnits.cy, 8)};
    state->pixels.assign(static_cast<std::size_t>(state->client.cx) * state->client.cy,
                         platform::raster::ToPixel(backend.FaceColor()));
    // Moving the unique_ptr does not move the WindowState it owns, so this reference stays good
    // after the handover.
    WindowState& dlgState = *state;
    WindowAccess::SetState(*this, std::move(state));
    m_hWnd = platform::RegisterWindow(this);

    platform::DialogLayout layout;
    layout.hWnd = m_hWnd;
    layout.hWndOwner = pOwner != nullptr ? pOwner->m_hWnd.load() : nullptr;
    // With no owner there is no window to hold back, so the layout is not marked modal, though
    // DoModal still runs its loop.
    layout.modal = bModal && pOwner != nullptr;
    layout.style = dlgTemplate.style;
    layout.caption = dlgTemplate.caption;
    layout.dialogTemplate = &dlgTemplate;
    layout.client = dlgState.client;
    // This points into the state's own vector, which must not be resized while the layout is in
    // use.
    layout.clientPixels = dlgState.pixels.data();

    for (const platform::DialogItemTemplate& item : dlgTemplate.items) {
        auto control = std::make_unique<CWnd>();
        auto controlState = std::make_unique<WindowState>();
        controlState->pParent = this;
        controlState->nID = item.id;
        controlState->dwStyle = item.style;
        controlState->text = CString(item.text);
        controlState->rect = MapItemRect(item, m_baseUnits);

        platform::ControlLayout controlLayout;
        controlLayout.id = item.id;
        controlLayout.text = item.text;
        controlLayout.style = item.style;
        // The class is tested before the style because low style bits depend on the class: 3 is
        // SS_ICON on a static control but BS_AUTOCHECKBOX on a button.
        if (IsClass(item.className, "BUTTON")) {
            controlLayout.kind = platform::ControlKind::PushButton;
        } else if ((item.style & SS_TYPEMASK) == SS_ICON) {
            // An icon control takes the icon's own size, whatever the template says.
            controlLayout.kind = platform::ControlKind::Icon;
            int size = GetSystemMetrics(SM_CXICON);
            controlLayout.icon = platform::FindIconImage(item.resourceId, size);
            controlState->rect.right = controlState->rect.left + size;
            controlState->rect.bottom = controlState->rect.top + size;
        }
        // The icon branch may have resized the rectangle, so it is copied only now, and before
        // controlState is moved away.
        controlLayout.rect = controlState->rect;
        controlState->kind = controlLayout.kind;
        WindowAccess::SetState(*control, std::move(controlState));
        control->m_hWnd = platform::RegisterWindow(control.get());
        controlLayout.hWnd = control->m_hWnd;
        layout.controls.push_back(std::move(controlLayout));
        dlgState.children.push_back(std::move(control));
    }
    if (!backend.CreateDialog(layout)) {
        // The handles go before the state, because the state owns the registered controls. With
        // the state cleared, a later attempt can pass the check at the top.
        platform::UnregisterWithControls(*this);
        WindowAccess::SetState(*this, nullptr);
        return false;
    }
    platform::ShowDefaultButton(*this);
    return true;
}

INT_PTR CDialog::DoModal() {
    CWnd* pOwner = m_pParentWnd;
    if (pOwner == nullptr) {
        CWnd* pMain = AfxGetMainWnd();
        // A dialog that is itself the main window must not become its own owner, so it runs with
        // none.
        if (pMain != this && pMain != nullptr && IsWindow(pMain->m_hWnd)) {
            pOwner = pMain;
        }
    }
    if (!CreateFromTemplate(pOwner, true)) {
        if (AfxGetMainWnd() == this) {
            platform::NoteMainWndFailed();
        }
        return -1;
    }
    // These are set before WM_INITDIALOG because its handler may call EndDialog; m_bEnded then
    // keeps the loop from starting. The result stays -1 if the window goes without EndDialog.
    m_bModal = true;
    m_bEnded = false;
    m_nModalResult = -1;
    // A local copy, so the check after the message asks about the window made here, whatever the
    // handler did.
    HWND hWnd = m_hWnd;
    SendMessage(WM_INITDIALOG);
    if (!m_bEnded && IsWindow(hWnd)) {
        // The backend is called directly below, so the style bit is set by hand to agree with it.
        WindowAccess::State(*this)->dwStyle |= WS_VISIBLE;
        platform::Backend().ShowWindow(hWnd, true);
        platform::Backend().RunModalLoop(hWnd);
    }
    m_bModal = false;
    DestroyWindow();
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    if (!CreateFromTemplate(pParentWnd, false)) {
        return FALSE;
    }
    HWND hWnd = m_hWnd;
    SendMessage(WM_INITDIALOG);
    if (IsWindow(hWnd) && (WindowAccess::State(*this)->dwStyle & WS_VISIBLE) != 0) {
        platform::Backend().ShowWindow(hWnd, true);
    }
    return TRUE;
}

void CDialog::EndDialog(int nResult) {
    // Recorded before the window check, so DoModal still returns this value when the window has
    // already gone.
    m_nModalResult = nResult;
    m_bEnded = true;
    if (WindowAccess::State(*this) == nullptr) {
        return;
    }
    if (m_bModal) {
        platform::Backend().EndModalLoop(m_hWnd);
    } else {
        ShowWindow(SW_HIDE);
    }
}

// Each edge is scaled as a coordinate, unlike in MapItemRect: with a base width of 6, edges 1 and
// 2 become 2 and 3.
void CDialog::MapDialogRect(LPRECT lpRect) const {
    lpRect->left = MulDiv(lpRect->left, m_baseUnits.cx, 4);
    lpRect->right = MulDiv(lpRect->right, m_baseUnits.cx, 4);
    lpRect->top = MulDiv(lpRect->top, m_baseUnits.cy, 8);
    lpRect->bottom = MulDiv(lpRect->bottom, m_baseUnits.cy, 8);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // When UpdateData returns FALSE the dialog stays open and no result is recorded.
    if (!UpdateData(TRUE)) {
        return;
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    BOOL bFocus = OnInitDialog();
    // An OnInitDialog that has placed the focus itself returns FALSE, or it would be moved to the
    // first tab stop.
    if (bFocus) {
        if (CWnd* pFirst = platform::NextTabStop(*this, nullptr)) {
            pFirst->SetFocus();
        }
    }
    return bFocus;
}

void CDialog::PressButton(int nID) {
    CWnd* pButton = GetDlgItem(nID);
    // Only a disabled button blocks the command. With no such control it is still sent, with a
    // null handle, so Escape cancels a dialog that has no Cancel button.
    if (pButton != nullptr && !pButton->IsWindowEnabled()) {
        return;
    }
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), BN_CLICKED),
                reinterpret_cast<LPARAM>(pButton != nullptr ? pButton->m_hWnd.load() : nullptr));
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            PressButton(IDCANCEL);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                PressButton(IDCANCEL);
            } else if (wParam == VK_RETURN) {
                // The button that looks like the default one, else IDOK.
                CWnd* pButton = platform::DefaultButton(*this);
                int nID = pButton != nullptr ? pButton->GetDlgCtrlID() : IDOK;
                PressButton(nID);
            }
            return 0;
        default:
            return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
