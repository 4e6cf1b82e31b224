// Windows as the game sees them: message maps (CCmdTarget), CWnd with its handle, the system
// menu (CMenu), and the operations that any thread may call on a handle (IsWindow,
// InvalidateRect) or without one (AfxMessageBox).
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/cstring.h"
#include "platform/types.h"

// Messages.
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_ICONERASEBKGND = 0x0027;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;

// Key and button state in the WPARAM of mouse messages.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;

// Virtual keys that the dialog manager acts on.
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_ESCAPE = 0x1B;

constexpr UINT BN_CLICKED = 0;

// System commands; the low four bits are the system's own.
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_KEYMENU = 0xF100;

constexpr UINT ID_HELP = 0xE146;

// Window, dialog and control styles.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_CAPTION = WS_BORDER | WS_DLGFRAME;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_CENTER = 0x0800;

constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03;
constexpr DWORD SS_TYPEMASK = 0x1F;
constexpr DWORD SS_NOPREFIX = 0x80;

constexpr DWORD BS_PUSHBUTTON = 0x00;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
constexpr DWORD BS_TYPEMASK = 0x0F;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

// Menu item flags.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;

constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONMASK = 0x000000F0;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

constexpr WORD LOWORD(std::uintptr_t l) {
    return static_cast<WORD>(l & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t l) {
    return static_cast<WORD>((l >> 16) & 0xFFFF);
}
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
    return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16);
}
// Client coordinates travel as two signed 16-bit halves.
constexpr LPARAM MAKELPARAM(int x, int y) {
    return static_cast<LPARAM>(static_cast<DWORD>(static_cast<WORD>(x)) |
                               (static_cast<DWORD>(static_cast<WORD>(y)) << 16));
}
constexpr int GET_X_LPARAM(LPARAM l) {
    return static_cast<short>(LOWORD(l));
}
constexpr int GET_Y_LPARAM(LPARAM l) {
    return static_cast<short>(HIWORD(l));
}

// a × b / c rounded half away from zero in 64-bit arithmetic; -1 when c is 0.
int MulDiv(int nNumber, int nNumerator, int nDenominator);

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x0, int y0) : POINT{x0, y0} {}
    CPoint(POINT pt) : POINT(pt) {}
    // From the LPARAM of a mouse message.
    explicit CPoint(LPARAM dwPoint) : POINT{GET_X_LPARAM(dwPoint), GET_Y_LPARAM(dwPoint)} {}
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rc) : RECT(rc) {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }
};

using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;

class CCmdTarget;
class CWnd;
class CMenu;

// One entry of a message map: a message (and for WM_COMMAND a notification code and control
// id) and the thunk that calls the handler with the message's arguments unpacked.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    LRESULT (*pfnThunk)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam);
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Something that handles messages through a message map. Maps are searched from the most
// derived class to its bases; the first matching entry wins.
class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Routes a command (WM_COMMAND with this id and notification code) through the maps.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry along the chain of maps that takes the message, or nullptr.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, WPARAM wParam) const;
};

// clang-format off
#define DECLARE_MESSAGE_MAP()                                                                   \
protected:                                                                                      \
    static const AFX_MSGMAP* GetThisMessageMap();                                               \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                  \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }           \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                           \
        using ThisClass [[maybe_unused]] = theClass;                                            \
        using TheBaseClass = baseClass;                                                         \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                       \
            {0, 0, 0, nullptr}};                                                                \
        static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, &entries[0]};          \
        return &map;                                                                            \
    }

// Handlers are named as they are called on the class: ON_BN_CLICKED(IDC_START, OnStart),
// ON_COMMAND(ID_HELP, CWinApp::OnHelp).
#define AFX_THUNK(body)                                                                         \
    [](CCmdTarget* pT, [[maybe_unused]] WPARAM wParam, [[maybe_unused]] LPARAM lParam) -> LRESULT { \
        [[maybe_unused]] ThisClass* p = static_cast<ThisClass*>(pT);                            \
        body                                                                                    \
    }
#define AFX_ENTRY(message, code, id, body)                                                      \
    {static_cast<UINT>(message), static_cast<UINT>(code), static_cast<UINT>(static_cast<WORD>(id)), \
     AFX_THUNK(body)},
#define AFX_POINT_HANDLER(message, fn) \
    AFX_ENTRY(message, 0, 0, p->fn(static_cast<UINT>(wParam), CPoint(lParam)); return 0;)

#define ON_WM_SYSCOMMAND() \
    AFX_ENTRY(WM_SYSCOMMAND, 0, 0, p->OnSysCommand(static_cast<UINT>(wParam), lParam); return 0;)
#define ON_WM_PAINT() AFX_ENTRY(WM_PAINT, 0, 0, p->OnPaint(); return 0;)
#define ON_WM_QUERYDRAGICON() \
    AFX_ENTRY(WM_QUERYDRAGICON, 0, 0, return reinterpret_cast<LRESULT>(p->OnQueryDragIcon());)
#define ON_WM_LBUTTONDOWN() AFX_POINT_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_POINT_HANDLER(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_RBUTTONDOWN() AFX_POINT_HANDLER(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_POINT_HANDLER(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_TIMER() \
    AFX_ENTRY(WM_TIMER, 0, 0, p->OnTimer(static_cast<UINT_PTR>(wParam)); return 0;)
#define ON_WM_CLOSE() AFX_ENTRY(WM_CLOSE, 0, 0, p->OnClose(); return 0;)
#define ON_COMMAND(id, memberFxn) AFX_ENTRY(WM_COMMAND, 0, id, p->memberFxn(); return 0;)
#define ON_BN_CLICKED(id, memberFxn) \
    AFX_ENTRY(WM_COMMAND, BN_CLICKED, id, p->memberFxn(); return 0;)
// A handler of the form LRESULT memberFxn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
    AFX_ENTRY(message, 0, 0, return p->memberFxn(wParam, lParam);)
// clang-format on

namespace platform {
struct WindowState;
class WindowAccess;
struct MenuItem {
    UINT nFlags;
    UINT_PTR nID;
    std::string text;  // UTF-8, "&" marks the access key
};
}  // namespace platform

// A menu; the layer makes only the system menu, which GetSystemMenu hands out.
class CMenu {
public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // MF_SEPARATOR (id and text ignored) or MF_STRING with a command id and a text.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    UINT GetMenuItemCount() const;
    // The command id of the item at nPos; 0 for a separator, (UINT)-1 past the end.
    UINT GetMenuItemID(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;

    const std::vector<platform::MenuItem>& Items() const { return m_items; }

private:
    std::vector<platform::MenuItem> m_items;
};

// Moves data between a dialog's controls and its members; nothing is bound in this program.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// A window: a top-level dialog or one of its controls. Its messages go through WindowProc: the
// message map first, the default processing (DefWindowProc) for what no entry takes. Everything
// but m_hWnd belongs to the thread that made the window.
class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    HWND GetSafeHwnd() const { return m_hWnd.load(); }
    static CWnd* FromHandle(HWND hWnd);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual BOOL DestroyWindow();

    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    DWORD GetStyle() const;

    // Returns whether the window was disabled before.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    // Returns whether the window was visible before.
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const;
    CWnd* SetFocus();
    static CWnd* GetFocus();

    // Screen coordinates; a top-level window's rectangle includes its frame.
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;

    // WM_TIMER every nElapse ms until KillTimer or the window's end. No callback is supported.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
    BOOL KillTimer(UINT_PTR nIDEvent);

    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void Invalidate(BOOL bErase = TRUE) { InvalidateRect(nullptr, bErase); }

    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    BOOL IsIconic() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;

    // FALSE: the window's own system menu (created with its Close item on first use), or NULL
    // for a window without WS_SYSMENU. TRUE: puts back the standard menu and returns NULL.
    CMenu* GetSystemMenu(BOOL bRevert);

    // Atomic because the worker thread reads it while the window's own thread may destroy it.
    std::atomic<HWND> m_hWnd{nullptr};

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Looks the message up in the message maps; FALSE when no entry takes it.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The default processing of a message that no handler took.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled.
    LRESULT Default();

    virtual void DoDataExchange(CDataExchange* pDX);

    // Handlers that a message map can name; each gives the default processing.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnClose();

    DECLARE_MESSAGE_MAP()

private:
    friend class platform::WindowAccess;

    void ShowSystemMenu(POINT ptScreen);

    // Present while the window exists.
    std::unique_ptr<platform::WindowState> m_pState;
    struct CurrentMessage {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    } m_current;
};

// Whether the handle names a window that still exists. Safe on any thread.
BOOL IsWindow(HWND hWnd);

// Any thread: asks for a repaint and returns at once; does nothing on a handle that is gone.
// Requests that arrive before the window's thread gets to them make one WM_PAINT.
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);

// Any thread: shows a modal box owned by the main window and returns the player's answer. The
// box gets an exclamation icon when nType asks for none. Its caption is the application's title.
// If the owner is destroyed before the player answers, the call returns 0 at once.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);

// The application's main window (CWinApp::m_pMainWnd when there is an application), or nullptr.
CWnd* AfxGetMainWnd();

int GetSystemMetrics(int nIndex);
COLORREF GetSysColor(int nIndex);

// The module that holds the resources; there is only the executable.
HINSTANCE AfxGetResourceHandle();
HINSTANCE AfxGetInstanceHandle();

constexpr LPCTSTR MAKEINTRESOURCE(UINT id) {
    return reinterpret_cast<LPCTSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(id)));
}
// The icon at the large icon size (SM_CXICON), or NULL. Shared: never destroyed.
HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName);
HICON LoadIcon(HINSTANCE hInstance, UINT nIDResource);

namespace platform {

// Gives the window a new handle, never used before, and makes it known to the handle registry.
HWND RegisterWindow(CWnd* pWnd);

// The handle is gone: repaint requests on it do nothing from now on, and every pending message
// box owned by it completes at once.
void UnregisterWindow(CWnd* pWnd);

// The window object behind a handle, or nullptr. Only meaningful on the thread that owns it.
CWnd* FromHandle(HWND hWnd);

// Until the application object exists: sets what AfxGetMainWnd returns.
void SetMainWnd(CWnd* pWnd);

// The executable's file name without its extension.
std::string ExecutableTitle();

}  // namespace platform
