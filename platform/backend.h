// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The seam between the window layer and a window system. The layer keeps every window's state
// (styles, texts, the client area's pixels, the dialog manager's keyboard) and asks a backend only
// to put it on screen and to turn the window system's input into messages. Each backend defines
// Backend() and implements WindowBackend: the executable links the Qt one (platform/qt/), the unit
// tests the headless one (platform/headless/), the Windows build the Win32 one (platform/win32/).
//
// Threads: every operation is called on the GUI thread, the one that started the application
// (platform/gui_thread.h), on which every dialog lives; only Wake comes from other threads. What
// other threads ask for (a repaint, a message box) waits in the layer's queue until the backend,
// woken, hands the GUI thread to the layer. What the headless backend does in place of a screen is
// said with each operation ("Headless:").
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/styles.h"
#include "platform/types.h"

namespace platform {

// A message box that some thread waits for. Completed once: by the player's answer (IDOK,
// IDCANCEL), or at once with 0 when its owner window is destroyed first. Type() holds MB_* of
// platform/msgbox.h: MB_OK or MB_OKCANCEL, with one MB_ICON*.
class MessageBoxRequest {
public:
    MessageBoxRequest(std::string text, std::string caption, UINT type, HWND owner)
        : m_text(std::move(text)), m_caption(std::move(caption)), m_type(type), m_owner(owner) {}

    const std::string& Text() const { return m_text; }
    const std::string& Caption() const { return m_caption; }
    UINT Type() const { return m_type; }
    // The main window that the box is modal to, or nullptr when the program has none.
    HWND Owner() const { return m_owner; }

    // The first completion wins; later ones are ignored.
    void Complete(int result);
    bool IsComplete() const;
    int Wait();

private:
    const std::string m_text;
    const std::string m_caption;
    const UINT m_type;
    const HWND m_owner;
    mutable std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_bComplete = false;
    int m_nResult = 0;
};

enum class ControlKind { PushButton, Text, Icon };

// One control of a dialog, laid out in the dialog's client pixels.
struct ControlLayout {
    HWND hWnd = nullptr;
    int id = 0;
    ControlKind kind = ControlKind::Text;
    std::string text;                 // UTF-8, as in the template
    RECT rect{};                      // client coordinates of the dialog
    DWORD style = 0;                  // WS_VISIBLE, WS_DISABLED, WS_BORDER, WS_TABSTOP, SS_*, BS_*
    const IconImage* icon = nullptr;  // for ControlKind::Icon
};

// A dialog as the backend shows it. The client area is the layer's pixel buffer, which outlives
// the native window; controls are listed in template order, which is the tab order.
struct DialogLayout {
    HWND hWnd = nullptr;
    // The owner: the dialog stays above it, is centred over it and has no task-bar entry of its
    // own. nullptr: a window of its own, centred in the work area, with a task-bar entry.
    HWND hWndOwner = nullptr;
    bool modal = false;  // its owner takes no input while it is shown; never without an owner
    // The template's style, of which the frame shows WS_CAPTION (a title bar) and WS_SYSMENU (the
    // system menu and a close box). The size is fixed and there is no minimise or maximise box:
    // the layer knows no other kind of dialog.
    DWORD style = 0;
    std::string caption;
    const DialogTemplate* dialogTemplate = nullptr;  // for the font
    SIZE client{};
    std::uint32_t* clientPixels = nullptr;  // 0xFFRRGGBB, client.cx pixels a row
    std::vector<ControlLayout> controls;
};

// Pixels that a backend lends the layer for one paint in place of the window's own client buffer,
// so that the paint lands where the window system shows it from without a copy: client pixel
// (x, y) is pixels[y * stride + x], 0xFFRRGGBB. The paint keeps inside clip (client coordinates).
struct ClientSurface {
    std::uint32_t* pixels = nullptr;
    int stride = 0;
    RECT clip{};
};

// What the layer needs to know of a dialog's font, in pixels: the advance of "A-Z a-z" (the 52
// letters set one after the other) and the font's height (ascent plus descent).
struct DialogFontMetrics {
    int alphabetAdvance = 0;
    int height = 0;
};

// The dialog base units of a font, through which dialog units become pixels: the alphabet's
// advance over 52, rounded (half up), and the height.
SIZE BaseUnits(const DialogFontMetrics& metrics);

class WindowBackend {
public:
    virtual ~WindowBackend() = default;

    // --- The wake-up ---

    // Any thread: soon afterwards, on the GUI thread, the backend calls
    // platform::DeliverQueuedRepaints and platform::OpenQueuedMessageBoxes (platform/gui_thread.h),
    // the latter where a box that runs a loop of its own holds up no other loop (Win32: from its
    // outermost loop, between two messages). It must return at once and never call into the layer.
    // A wake that comes before the application has started, or after it has ended, may be lost: the
    // layer wakes again when the application starts.
    // Headless: wakes a test that waits in headless::TakeMessageBox.
    virtual void Wake() = 0;
    // The GUI thread: wakes it after `milliseconds`, as Wake does; a later call moves the time.
    // Win32: once more after the last frame of a run (win32/Waker.h).
    // Headless: ignored; the test delivers repaints with headless::ProcessRepaints.
    virtual void WakeAfter(unsigned milliseconds) = 0;

    // --- The GUI thread ---

    // Creates the application on the calling thread, which becomes the GUI thread; false (after
    // saying why in one line on stderr, or where a Windows program has none, in a box) when there
    // is no display, or the window system refuses what the backend needs. Qt: Qt itself gives up
    // inside this call when the display it picked cannot be opened, so the process ends there,
    // with that line and status 1.
    // Headless: true.
    virtual bool InitApplication(int& argc, char** argv) = 0;
    // Runs the application's event loop until its last window is gone.
    // Headless: returns 0 at once.
    virtual int RunApplication() = 0;
    // Ends the application before the process's static objects go.
    // Headless: nothing.
    virtual void ExitApplication() = 0;

    // Measures the template's font as it shows on the screen (DialogFontMetrics).
    // Headless: an advance of 364 and a height of 13 for every font (base units 7 x 13), as the
    // product's font gives at 96 dpi.
    virtual DialogFontMetrics MeasureDialogFont(const DialogTemplate& dialogTemplate) = 0;
    // The base units of the template's font: BaseUnits of MeasureDialogFont.
    SIZE DialogBaseUnits(const DialogTemplate& dialogTemplate);
    // The colour of a dialog's face (COLOR_BTNFACE), which erasing fills with.
    // Headless: RGB(0xF0, 0xF0, 0xF0).
    virtual COLORREF FaceColor() = 0;

    // Creates the dialog hidden, with its controls: a top-level window of the caption, the client
    // size and the owner of the layout, its client area showing clientPixels, each control a native
    // push button or static (text, icon) shown and enabled as its style says. Clicks on an enabled
    // push button reach the dialog as WM_COMMAND (id, BN_CLICKED) with the button's handle. False,
    // with nothing left behind and the window system's reason said as InitApplication says it,
    // when the window or one of its controls cannot be made.
    // DestroyDialog takes the dialog and its controls away; the layer frees the pixels afterwards.
    // Headless: records text, size, shown and enabled for the dialog and each control; fails when
    // the test says so (headless::FailDialogCreation).
    virtual bool CreateDialog(const DialogLayout& layout) = 0;
    virtual void DestroyDialog(HWND hWnd) = 0;

    // hWnd names a dialog or one of its controls. A dialog is placed where CentredFrame of
    // platform/placement.h puts its frame (over its owner, else in the work area, inside the work
    // area) when it is first shown, and activated whenever it is shown.
    // Headless: records the state, which headless::IsShown, IsEnabled read.
    virtual void ShowWindow(HWND hWnd, bool bShow) = 0;
    virtual void EnableWindow(HWND hWnd, bool bEnable) = 0;
    // A dialog's caption or a control's text; "&" marks an access key on statics and buttons.
    virtual void SetWindowText(HWND hWnd, const std::string& text) = 0;
    virtual void SetFocus(HWND hWnd) = 0;
    // The window with the keyboard focus, or nullptr.
    // Headless: the last one given SetFocus.
    virtual HWND GetFocus() = 0;
    // hButton, a push button of the dialog, looks like the default button and no other button of
    // the dialog does; nullptr: none does. The layer decides which (platform/window_focus.h).
    // Headless: records it (headless::ShownDefaultButton).
    virtual void ShowDefaultButton(HWND hDialog, HWND hButton) = 0;

    // Screen coordinates of a dialog: its frame, and the top-left corner of its client area.
    // Qt on Wayland, where a client does not know where its windows are: good for positions
    // within the one window only.
    // Headless: the client area at (100, 100), a 4-pixel frame and a 24-pixel caption.
    virtual RECT WindowRect(HWND hWnd) = 0;
    virtual POINT ClientOrigin(HWND hWnd) = 0;
    // Headless: never iconic.
    virtual bool IsIconic(HWND hWnd) = 0;
    // The dialog's big or small icon (IconImageFromHandle of platform/gdi.h gives its
    // pixels), or none. Where the backend picks one image of the icon's group for a size, it picks
    // as NearestImage of platform/icon_choice.h does.
    // Headless: ignored.
    virtual void SetIcon(HWND hWnd, HICON hIcon, bool bBig) = 0;

    // WM_TIMER with the id every `elapse` ms until KillTimer or DestroyDialog; setting an id again
    // restarts it.
    // Headless: records the period (headless::TimerPeriod); timers never fire.
    virtual void SetTimer(HWND hWnd, UINT_PTR id, UINT elapse) = 0;
    virtual void KillTimer(HWND hWnd, UINT_PTR id) = 0;

    // The layer asks for a repaint of rc (the union of the requests since the last one): the
    // backend calls DeliverRepaint for it, now or from its own paint of the window.
    // Headless: calls DeliverRepaint at once.
    virtual void Repaint(HWND hWnd, const RECT& rc, bool bErase) = 0;
    // A paint that DeliverRepaint runs changed the client pixels in rc: put them on screen. Called
    // once for each of the few rectangles that the paint changed, before DeliverRepaint returns,
    // and never outside it. The pixels are those the paint drew on: the window's own client
    // buffer, which keeps its contents, or the surface the backend lent for that paint.
    // Headless: adds rc to what headless::Presented reports.
    virtual void PresentClient(HWND hWnd, const RECT& rc) = 0;

    // Runs events until EndModalLoop for the dialog (or until the backend can run no longer). An
    // EndModalLoop, or the dialog's destruction, that comes first makes it return at once.
    // Headless: calls the test's modal driver (headless::SetModalDriver), then sends Escape
    // (WM_KEYDOWN, VK_ESCAPE) if the dialog has not ended.
    virtual void RunModalLoop(HWND hWnd) = 0;
    virtual void EndModalLoop(HWND hWnd) = 0;

    // Shows the menu at a screen point and returns at once; the chosen item's id reaches the
    // window as WM_SYSCOMMAND once the menu has closed. Separators and grayed items as MF_* say.
    // Headless: records the items (headless::LastMenu).
    virtual void TrackSystemMenu(HWND hWnd, const std::vector<MenuItem>& items, POINT ptScreen) = 0;

    // Message boxes, modal to their owner; the player's answer completes the request. A box asked
    // for on the GUI thread runs its own modal loop and returns once it is answered.
    // Headless: queues the request for the test, which answers it (headless::TakeMessageBox).
    virtual void RunMessageBox(const std::shared_ptr<MessageBoxRequest>& request) = 0;
    // A box that another thread waits for, which the layer took from its queue (so that its
    // owner still exists): shown modal to its owner, answered later. Qt opens it and returns;
    // Win32 runs it, from its outermost loop.
    // Headless: queues the request for the test.
    virtual void OpenMessageBox(const std::shared_ptr<MessageBoxRequest>& request) = 0;

    // The window is gone from the registry, and the pending boxes it owned are complete: boxes it
    // owns that are on screen must close.
    // Headless: forgets the window's state.
    virtual void WindowDestroyed(HWND hWnd) = 0;
};

// The backend that the program is linked with.
WindowBackend& Backend();

// A backend calls into the layer on the GUI thread through calls declared where they are
// defined, each doing nothing for a handle that is gone: DeliverMessage (platform/window.h),
// DeliverRepaint (platform/paintdc.h), DeliverFocus (platform/window_focus.h), and, woken,
// DeliverQueuedRepaints and OpenQueuedMessageBoxes (platform/gui_thread.h).

}  // namespace platform
