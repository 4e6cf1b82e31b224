#include "platform/window.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/backend.h"
#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/winapp.h"
#include "platform/window_internal.h"
#ifdef _WIN32
#include "platform/win32/ModuleName.h"
#endif

namespace platform {

void MessageBoxRequest::Complete(int result) {
    {
        std::lock_guard lock(m_mutex);
        if (m_bComplete) {
            return;
        }
        m_bComplete = true;
        m_nResult = result;
    }
    m_done.notify_all();
}

bool MessageBoxRequest::IsComplete() const {
    std::lock_guard lock(m_mutex);
    return m_bComplete;
}

int MessageBoxRequest::Wait() {
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_bComplete; });
    return m_nResult;
}

namespace {

// Live windows by handle, and the message boxes still waiting for an answer. One lock guards
// both, so a box can never slip in between an owner's destruction and the completion of its boxes.
struct Registry {
    std::mutex mutex;
    std::uintptr_t nextHandle = 0x1000;
    std::unordered_map<HWND, CWnd*> windows;
    std::vector<std::shared_ptr<MessageBoxRequest>> pendingBoxes;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::atomic<CWnd*> g_pMainWnd{nullptr};

}  // namespace

HWND RegisterWindow(CWnd* pWnd) {
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    // Handles are never reused, so a stale handle can never name a newer window.
    reg.nextHandle += 4;
    HWND hWnd = reinterpret_cast<HWND>(reg.nextHandle);
    reg.windows[hWnd] = pWnd;
    pWnd->m_hWnd = hWnd;
    return hWnd;
}

void UnregisterWindow(CWnd* pWnd) {
    HWND hWnd = pWnd->m_hWnd;
    if (hWnd == nullptr) {
        return;
    }
    std::vector<std::shared_ptr<MessageBoxRequest>> orphans;
    {
        Registry& reg = TheRegistry();
        std::lock_guard lock(reg.mutex);
        reg.windows.erase(hWnd);
        auto owned = [hWnd](const auto& request) { return request->Owner() == hWnd; };
        std::copy_if(reg.pendingBoxes.begin(), reg.pendingBoxes.end(), std::back_inserter(orphans),
                     owned);
        std::erase_if(reg.pendingBoxes, owned);
        pWnd->m_hWnd = nullptr;
    }
    for (const auto& request : orphans) {
        request->Complete(0);
    }
    Backend().WindowDestroyed(hWnd);
}

CWnd* FromHandle(HWND hWnd) {
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    auto it = reg.windows.find(hWnd);
    return it == reg.windows.end() ? nullptr : it->second;
}

void SetMainWnd(CWnd* pWnd) {
    g_pMainWnd.store(pWnd, std::memory_order_release);
}

// A main window that goes away must not be handed out any more.
void ForgetMainWnd(CWnd* pWnd) {
    CWnd* expected = pWnd;
    g_pMainWnd.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pMainWnd == pWnd) {
        pApp->m_pMainWnd = nullptr;
    }
}

std::string ExecutableTitle() {
#ifdef _WIN32
    return win32::ModuleTitle();
#else
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.stem().string();
#endif
}

}  // namespace platform

BOOL IsWindow(HWND hWnd) {
    return platform::FromHandle(hWnd) != nullptr;
}

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    platform::Registry& reg = platform::TheRegistry();
    std::lock_guard lock(reg.mutex);
    if (reg.windows.find(hWnd) == reg.windows.end()) {
        return FALSE;
    }
    platform::Backend().PostRepaint(hWnd, lpRect, bErase != FALSE);
    return TRUE;
}

CWnd* AfxGetMainWnd() {
    if (CWinApp* pApp = AfxGetApp()) {
        return pApp->m_pMainWnd;
    }
    return platform::g_pMainWnd.load(std::memory_order_acquire);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT /*nIDHelp*/) {
    if ((nType & MB_ICONMASK) == 0) {
        nType |= MB_ICONEXCLAMATION;
    }
    CWnd* pMain = AfxGetMainWnd();
    std::shared_ptr<platform::MessageBoxRequest> request;
    platform::Registry& reg = platform::TheRegistry();
    {
        std::lock_guard lock(reg.mutex);
        HWND owner = pMain != nullptr ? pMain->m_hWnd.load() : nullptr;
        // A main window whose window is already gone (teardown) can own no box.
        if (pMain != nullptr && reg.windows.find(owner) == reg.windows.end()) {
            return 0;
        }
        request = std::make_shared<platform::MessageBoxRequest>(
            lpszText != nullptr ? lpszText : "", platform::ExecutableTitle(), nType, owner);
        reg.pendingBoxes.push_back(request);
    }
    platform::Backend().ShowMessageBox(request);
    int result = request->Wait();
    {
        std::lock_guard lock(reg.mutex);
        std::erase(reg.pendingBoxes, request);
    }
    return result;
}

int MulDiv(int nNumber, int nNumerator, int nDenominator) {
    if (nDenominator == 0) {
        return -1;
    }
    std::int64_t product = static_cast<std::int64_t>(nNumber) * nNumerator;
    std::int64_t half = std::abs(static_cast<std::int64_t>(nDenominator)) / 2;
    // Round half away from zero: bias toward the sign of the quotient.
    bool negative = (product < 0) != (nDenominator < 0);
    std::int64_t magnitude =
        (std::abs(product) + half) / std::abs(static_cast<std::int64_t>(nDenominator));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// --- Message maps ---

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, WPARAM wParam) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfnThunk != nullptr; ++entry) {
            if (entry->nMessage != message) {
                continue;
            }
            if (message == WM_COMMAND &&
                (entry->nCode != HIWORD(wParam) || entry->nID != LOWORD(wParam))) {
                continue;
            }
            return entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode) {
    WPARAM wParam = MAKEWPARAM(static_cast<WORD>(nID), static_cast<WORD>(nCode));
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, wParam);
    if (entry == nullptr) {
        return FALSE;
    }
    entry->pfnThunk(this, wParam, 0);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

// --- CMenu ---

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    if ((nFlags & MF_SEPARATOR) != 0) {
        m_items.push_back({nFlags, 0, {}});
    } else {
        m_items.push_back({nFlags, nIDNewItem, lpszNewItem != nullptr ? lpszNewItem : ""});
    }
    return TRUE;
}

UINT CMenu::GetMenuItemCount() const {
    return static_cast<UINT>(m_items.size());
}

UINT CMenu::GetMenuItemID(int nPos) const {
    if (nPos < 0 || nPos >= static_cast<int>(m_items.size())) {
        return static_cast<UINT>(-1);
    }
    return static_cast<UINT>(m_items[nPos].nID);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    const platform::MenuItem* found = nullptr;
    if ((nFlags & MF_BYPOSITION) != 0) {
        if (nIDItem < m_items.size()) {
            found = &m_items[nIDItem];
        }
    } else {
        for (const auto& item : m_items) {
            if ((item.nFlags & MF_SEPARATOR) == 0 && item.nID == nIDItem) {
                found = &item;
                break;
            }
        }
    }
    rString = found != nullptr ? CString(found->text) : CString();
    return rString.GetLength();
}

// --- CWnd ---

namespace platform {

CWnd* TopLevelOf(CWnd* pWnd) {
    while (pWnd != nullptr) {
        WindowState* state = WindowAccess::State(*pWnd);
        if (state == nullptr || state->pParent == nullptr) {
            return pWnd;
        }
        pWnd = state->pParent;
    }
    return nullptr;
}

LRESULT DeliverMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = FromHandle(hWnd);
    return pWnd != nullptr ? WindowAccess::Dispatch(*pWnd, message, wParam, lParam) : 0;
}

namespace {

void FillRect(WindowState& state, RECT rc, COLORREF color) {
    rc.left = std::max<LONG>(rc.left, 0);
    rc.top = std::max<LONG>(rc.top, 0);
    rc.right = std::min<LONG>(rc.right, state.client.cx);
    rc.bottom = std::min<LONG>(rc.bottom, state.client.cy);
    std::uint32_t pixel =
        0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    for (LONG y = rc.top; y < rc.bottom; ++y) {
        std::uint32_t* row = state.pixels.data() + static_cast<std::size_t>(y) * state.client.cx;
        std::fill(row + rc.left, row + std::max(rc.left, rc.right), pixel);
    }
}

}  // namespace

void DeliverRepaint(HWND hWnd, const RECT& rcDirty, bool bErase) {
    CWnd* pWnd = FromHandle(hWnd);
    WindowState* state = pWnd != nullptr ? WindowAccess::State(*pWnd) : nullptr;
    if (state == nullptr || state->pixels.empty()) {
        return;
    }
    if (bErase) {
        FillRect(*state, rcDirty, Backend().FaceColor());
    }
    state->rcPaint = rcDirty;
    state->rcDrawn = RECT{};
    if (bErase) {
        RECT rcClient{0, 0, state->client.cx, state->client.cy};
        IntersectRect(&state->rcDrawn, &rcDirty, &rcClient);
    }
    WindowAccess::Dispatch(*pWnd, WM_PAINT, 0, 0);
    // Only what the paint drew goes on screen, so that the controls beside a game's field are
    // not redrawn with it every frame. The handler may have destroyed the window.
    if (FromHandle(hWnd) == pWnd && !IsRectEmpty(&state->rcDrawn)) {
        Backend().PresentClient(hWnd, state->rcDrawn);
    }
}

}  // namespace platform

using platform::WindowAccess;
using platform::WindowState;

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // A control goes with its dialog, which owns it.
    if (m_pState != nullptr && m_pState->pParent == nullptr) {
        CWnd::DestroyWindow();
    }
    platform::UnregisterWindow(this);
    platform::ForgetMainWnd(this);
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    return platform::FromHandle(hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CurrentMessage saved = m_current;
    m_current = {message, wParam, lParam};
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    m_current = saved;
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, wParam);
    if (entry == nullptr) {
        return FALSE;
    }
    LRESULT result = entry->pfnThunk(this, wParam, lParam);
    if (pResult != nullptr) {
        *pResult = result;
    }
    return TRUE;
}

LRESULT CWnd::Default() {
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    WindowState* state = m_pState.get();
    switch (message) {
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case SC_CLOSE:
                    SendMessage(WM_CLOSE);
                    break;
                case SC_KEYMENU:
                    if (state != nullptr && state->pParent == nullptr) {
                        ShowSystemMenu(platform::Backend().ClientOrigin(m_hWnd));
                    }
                    break;
                default:
                    break;
            }
            return 0;
        case WM_CLOSE:
            DestroyWindow();
            return 0;
        case WM_RBUTTONUP: {
            // As on the original platform, the context menu follows the release of the button.
            CPoint pt(lParam);
            ClientToScreen(&pt);
            SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd.load()),
                        MAKELPARAM(pt.x, pt.y));
            return 0;
        }
        case WM_CONTEXTMENU: {
            if (state == nullptr || state->pParent != nullptr) {
                return 0;
            }
            bool fromKeyboard = GET_X_LPARAM(lParam) == -1 && GET_Y_LPARAM(lParam) == -1;
            CPoint pt =
                fromKeyboard ? CPoint(platform::Backend().ClientOrigin(m_hWnd)) : CPoint(lParam);
            if (!fromKeyboard) {
                // No menu over a control, hidden ones included: a hidden control marks a region
                // the program draws in itself.
                CPoint client = pt;
                ScreenToClient(&client);
                for (const auto& child : state->children) {
                    if (PtInRect(&WindowAccess::State(*child)->rect, client)) {
                        return 0;
                    }
                }
            }
            ShowSystemMenu(pt);
            return 0;
        }
        case WM_ICONERASEBKGND:
            if (state != nullptr && !state->pixels.empty()) {
                platform::FillRect(*state, RECT{0, 0, state->client.cx, state->client.cy},
                                   platform::Backend().FaceColor());
            }
            return 1;
        case WM_COMMAND:
            // Commands no window takes go to the application, as the framework routes them.
            if (CWinApp* pApp = AfxGetApp()) {
                pApp->OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
            }
            return 0;
        default:
            return 0;
    }
}

void CWnd::ShowSystemMenu(POINT ptScreen) {
    if (CMenu* pMenu = GetSystemMenu(FALSE)) {
        platform::Backend().TrackSystemMenu(m_hWnd, pMenu->Items(), ptScreen);
    }
}

void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
HCURSOR CWnd::OnQueryDragIcon() {
    return reinterpret_cast<HCURSOR>(Default());
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnClose() {
    Default();
}

BOOL CWnd::DestroyWindow() {
    if (m_pState == nullptr) {
        return FALSE;
    }
    HWND hWnd = m_hWnd;
    if (m_pState->pParent != nullptr) {
        // A control goes with its dialog; on its own it only disappears.
        ShowWindow(SW_HIDE);
        return TRUE;
    }
    SendMessage(WM_DESTROY);
    for (const auto& child : m_pState->children) {
        platform::UnregisterWindow(child.get());
    }
    platform::UnregisterWindow(this);
    platform::Backend().DestroyDialog(hWnd);
    m_pState.reset();
    return TRUE;
}

CWnd* CWnd::GetDlgItem(int nID) const {
    if (m_pState == nullptr) {
        return nullptr;
    }
    for (const auto& child : m_pState->children) {
        if (WindowAccess::State(*child)->nID == nID) {
            return child.get();
        }
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const {
    return m_pState != nullptr ? m_pState->nID : 0;
}

CWnd* CWnd::GetParent() const {
    return m_pState != nullptr ? m_pState->pParent : nullptr;
}

DWORD CWnd::GetStyle() const {
    return m_pState != nullptr ? m_pState->dwStyle : 0;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    if (m_pState == nullptr) {
        return FALSE;
    }
    BOOL wasDisabled = (m_pState->dwStyle & WS_DISABLED) != 0;
    if (bEnable) {
        m_pState->dwStyle &= ~WS_DISABLED;
    } else {
        m_pState->dwStyle |= WS_DISABLED;
    }
    platform::Backend().EnableWindow(m_hWnd, bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    return m_pState != nullptr && (m_pState->dwStyle & WS_DISABLED) == 0;
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    if (m_pState == nullptr) {
        return FALSE;
    }
    BOOL wasVisible = (m_pState->dwStyle & WS_VISIBLE) != 0;
    if (nCmdShow == SW_HIDE) {
        m_pState->dwStyle &= ~WS_VISIBLE;
    } else {
        m_pState->dwStyle |= WS_VISIBLE;
    }
    platform::Backend().ShowWindow(m_hWnd, nCmdShow != SW_HIDE);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
    return m_pState != nullptr && (m_pState->dwStyle & WS_VISIBLE) != 0;
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    if (m_pState == nullptr) {
        return;
    }
    m_pState->text = CString(lpszString);
    platform::Backend().SetWindowText(m_hWnd, m_pState->text.str());
}

void CWnd::GetWindowText(CString& rString) const {
    rString = m_pState != nullptr ? m_pState->text : CString();
}

CWnd* CWnd::SetFocus() {
    CWnd* pPrevious = GetFocus();
    if (m_pState != nullptr) {
        platform::Backend().SetFocus(m_hWnd);
    }
    return pPrevious;
}

CWnd* CWnd::GetFocus() {
    return platform::FromHandle(platform::Backend().GetFocus());
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    if (m_pState == nullptr || lpRect == nullptr) {
        return;
    }
    if (m_pState->pParent == nullptr) {
        *lpRect = platform::Backend().WindowRect(m_hWnd);
        return;
    }
    *lpRect = m_pState->rect;
    m_pState->pParent->ClientToScreen(lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    if (m_pState == nullptr || lpRect == nullptr) {
        return;
    }
    if (m_pState->pParent == nullptr) {
        *lpRect = RECT{0, 0, m_pState->client.cx, m_pState->client.cy};
    } else {
        *lpRect = RECT{0, 0, m_pState->rect.right - m_pState->rect.left,
                       m_pState->rect.bottom - m_pState->rect.top};
    }
}

namespace {

// Where the window's client area starts on the screen.
POINT ClientOriginOf(const CWnd& wnd) {
    WindowState* state = WindowAccess::State(wnd);
    if (state == nullptr) {
        return POINT{0, 0};
    }
    if (state->pParent == nullptr) {
        return platform::Backend().ClientOrigin(wnd.m_hWnd);
    }
    POINT origin = ClientOriginOf(*state->pParent);
    return POINT{origin.x + state->rect.left, origin.y + state->rect.top};
}

}  // namespace

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    POINT origin = ClientOriginOf(*this);
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    POINT origin = ClientOriginOf(*this);
    OffsetRect(lpRect, -origin.x, -origin.y);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    POINT origin = ClientOriginOf(*this);
    lpPoint->x += origin.x;
    lpPoint->y += origin.y;
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
    POINT origin = ClientOriginOf(*this);
    OffsetRect(lpRect, origin.x, origin.y);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    if (m_pState == nullptr || m_pState->pParent != nullptr || lpfnTimer != nullptr) {
        return 0;
    }
    platform::Backend().SetTimer(m_hWnd, nIDEvent, nElapse);
    // Success is any non-zero value, also for timer 0.
    return nIDEvent != 0 ? nIDEvent : 1;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    if (m_pState == nullptr || m_pState->pParent != nullptr) {
        return FALSE;
    }
    platform::Backend().KillTimer(m_hWnd, nIDEvent);
    return TRUE;
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::IsIconic() const {
    return m_pState != nullptr && m_pState->pParent == nullptr &&
           platform::Backend().IsIconic(m_hWnd);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    if (m_pState == nullptr) {
        return nullptr;
    }
    HICON& slot = bBigIcon ? m_pState->hIconBig : m_pState->hIconSmall;
    HICON previous = slot;
    slot = hIcon;
    platform::Backend().SetIcon(m_hWnd, hIcon, bBigIcon != FALSE);
    return previous;
}

HICON CWnd::GetIcon(BOOL bBigIcon) const {
    if (m_pState == nullptr) {
        return nullptr;
    }
    return bBigIcon ? m_pState->hIconBig : m_pState->hIconSmall;
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) {
    if (m_pState == nullptr || (m_pState->dwStyle & WS_SYSMENU) == 0) {
        return nullptr;
    }
    if (bRevert || m_pState->pSysMenu == nullptr) {
        m_pState->pSysMenu = std::make_unique<CMenu>();
        m_pState->pSysMenu->AppendMenu(MF_STRING, SC_CLOSE, "閉じる(&C)\tAlt+F4");
    }
    return bRevert ? nullptr : m_pState->pSysMenu.get();
}

// --- System services ---

int GetSystemMetrics(int nIndex) {
    switch (nIndex) {
        case SM_CXICON:
        case SM_CYICON:
            return 32;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        default:
            return 0;
    }
}

COLORREF GetSysColor(int nIndex) {
    return nIndex == COLOR_BTNFACE ? platform::Backend().FaceColor() : RGB(0, 0, 0);
}

HINSTANCE AfxGetResourceHandle() {
    static char module;
    return reinterpret_cast<HINSTANCE>(&module);
}

HINSTANCE AfxGetInstanceHandle() {
    return AfxGetResourceHandle();
}

HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName) {
    auto id = reinterpret_cast<std::uintptr_t>(lpIconName);
    if (hInstance == nullptr || id > 0xFFFF) {
        return nullptr;
    }
    return LoadIcon(hInstance, static_cast<UINT>(id));
}

HICON LoadIcon(HINSTANCE hInstance, UINT nIDResource) {
    if (hInstance == nullptr) {
        return nullptr;
    }
    const platform::IconImage* image =
        platform::FindIconImage(nIDResource, GetSystemMetrics(SM_CXICON));
    return image != nullptr ? platform::IconHandle(image) : nullptr;
}
