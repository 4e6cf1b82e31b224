// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/win32/Probe.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "platform/win32/FramePacing.h"
#include "platform/win32/Frames.h"
#include "platform/win32/ModalLoop.h"
#include "platform/win32/Unicode.h"
#include "platform/win32/Waker.h"

namespace win32::probe {

namespace {

// Shows what the native windows, the screen, the debugger's output and executable files really
// hold, and brings about events such as a refused window creation or a change of resolution.
// Functions that take a LayerHandle reach the real window through NativeWindow, and owners go back
// through LayerWindow. Text leaves in UTF-8 through Narrow. Windows are looked up afresh at each
// call. What lasts between calls is the thread's creation hook, which must be set before the
// creation it refuses, and what the two classes hold until their destructors give it back.
std::string TextOf(HWND window) {
    int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return Narrow(text);
}

std::string ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return Narrow(name);
}

Rect ToRect(const RECT& rc) {
    return Rect{rc.left, rc.top, rc.right, rc.bottom};
}

// What RefuseWindowCreation waits for, on the thread that asked.
thread_local HHOOK t_refusingHook = nullptr;
thread_local std::wstring t_refusedClass;
thread_local int t_allowedBeforeRefusing = 0;

// A CBT hook on the asking thread: a nonzero result for HCBT_CREATEWND makes the system give up
// the creation, so CreateWindowEx returns null there.
LRESULT CALLBACK RefuseCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const wchar_t* className = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->lpszClass;
        // The class may be given as an atom, a number in the low word with the high word zero.
        // Comparing that as a string would read from an invalid address.
        const bool named = HIWORD(reinterpret_cast<std::uintptr_t>(className)) != 0;
        // The counter goes down only for windows of the named class, since && stops at the first
        // false part. With 2 allowed, the tests see 2, 1 and 0, so the third creation is refused.
        if (named && lstrcmpiW(className, t_refusedClass.c_str()) == 0 &&
            t_allowedBeforeRefusing-- == 0) {
            // One request refuses one window: the hook goes before the refusal, and the null lets
            // the next RefuseWindowCreation install it again.
            UnhookWindowsHookEx(t_refusingHook);
            t_refusingHook = nullptr;
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The visible message boxes of this process: dialogs of the system's dialog class.
std::vector<HWND> BoxWindows() {
    std::vector<HWND> boxes;
    // The callback must be a plain function pointer, so the lambda captures nothing and gets the
    // vector through lParam.
    EnumWindows(
        [](HWND window, LPARAM lParam) -> BOOL {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
                ClassOf(window) == "#32770") {
                reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&boxes));
    return boxes;
}

}  // namespace

WindowFacts Facts(LayerHandle window) {
    WindowFacts facts;
    HWND hwnd = NativeWindow(window);
    // A window already destroyed gives the default facts, with `exists` false.
    if (hwnd == nullptr || !IsWindow(hwnd)) {
        return facts;
    }
    facts.exists = true;
    facts.className = ClassOf(hwnd);
    facts.text = TextOf(hwnd);
    facts.style = static_cast<std::uint32_t>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    facts.exStyle = static_cast<std::uint32_t>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    facts.frame = ToRect(rc);
    GetClientRect(hwnd, &rc);
    // GetClientRect counts from the client area's own corner. Mapping the RECT as two points to
    // the null window turns it into screen coordinates, like the frame.
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    facts.client = ToRect(rc);
    facts.visible = IsWindowVisible(hwnd) != FALSE;
    facts.enabled = IsWindowEnabled(hwnd) != FALSE;
    facts.owner = LayerWindow(GetWindow(hwnd, GW_OWNER));
    return facts;
}

Rect WorkArea() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return ToRect(area);
}

// Looks at `done` before the clock, so a condition that already holds gives true even with a zero
// timeout. The deadline is not exact: a wait or a message handler under way runs to its end first.
bool RunMessagesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::milliseconds::zero()) {
            return false;
        }
        // Wakes for every message, and every few milliseconds to look at `done` again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        // WM_QUIT ends the wait early, so false does not always mean that the time ran out.
        if (!HandleWaitingMessages()) {
            return false;
        }
    }
    return true;
}

// Class and count are set before the hook that reads them. A second call before the refusal
// replaces both and keeps the one hook. Being limited to the current thread, the hook needs no
// module handle.
void RefuseWindowCreation(const std::string& className, int allowed) {
    t_refusedClass = Widen(className);
    t_allowedBeforeRefusing = allowed;
    if (t_refusingHook == nullptr) {
        t_refusingHook = SetWindowsHookExW(WH_CBT, RefuseCreation, nullptr, GetCurrentThreadId());
    }
}

void RestartFramePacing(bool withoutHighResolution) {
    // The choice of timer is changed while the pacing is stopped, so that the new start goes by
    // it.
    StopFramePacing();
    RefuseHighResolutionTimer(withoutHighResolution);
    StartFramePacing(PostWake);
}

unsigned HeldTimerPeriod() {
    // The qualification matters: without it the name would mean this function, which would call
    // itself forever.
    return win32::HeldTimerPeriod();
}

void MoveFrame(LayerHandle dialog, Point screen) {
    SetWindowPos(NativeWindow(dialog), nullptr, screen.x, screen.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Counts top-level windows, hidden ones too. The name must match in case here, unlike in
// RefuseCreation.
std::size_t CountWindows(const std::string& className) {
    struct Count {
        std::string className;
        std::size_t n = 0;
    } count{className};
    EnumWindows(
        [](HWND window, LPARAM lParam) -> BOOL {
            auto* count = reinterpret_cast<Count*>(lParam);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == GetCurrentProcessId() && ClassOf(window) == count->className) {
                ++count->n;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.n;
}

void Post(LayerHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    PostMessageW(NativeWindow(window), message, wParam, lParam);
}

std::vector<std::string> SystemMenuTexts(LayerHandle dialog) {
    std::vector<std::string> texts;
    // FALSE asks for the window's menu as it is; TRUE would reset it to the standard one.
    HMENU menu = GetSystemMenu(NativeWindow(dialog), FALSE);
    for (int i = 0; menu != nullptr && i < GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = {};
        GetMenuStringW(menu, i, text, 128, MF_BYPOSITION);
        texts.push_back(Narrow(text));
    }
    return texts;
}

// COLORREF has red in the low byte: pure red is 0x000000FF here but 0x00FF0000 from ClientPixels.
std::uint32_t ScreenPixel(Point screen) {
    HDC dc = GetDC(nullptr);
    COLORREF colour = GetPixel(dc, screen.x, screen.y);
    ReleaseDC(nullptr, dc);
    return colour;
}

unsigned SystemDpi() {
    return GetDpiForSystem();
}

// Copies from the screen and not from the window, so anything that covers the dialog is in the
// image too. Without a window the image stays empty.
DevicePixels ClientPixels(LayerHandle dialog) {
    DevicePixels image;
    HWND hwnd = NativeWindow(dialog);
    RECT client{};
    if (hwnd == nullptr || !GetClientRect(hwnd, &client)) {
        return image;
    }
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    image.width = client.right;
    image.height = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    // A negative height puts the top row first in memory, the order in which DevicePixels promises
    // its rows.
    info.bmiHeader.biHeight = -image.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, image.width, image.height, screen, origin.x, origin.y, SRCCOPY);
        // GDI may still hold the copy in its batch; it has to be carried out before the bits are
        // read directly.
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        for (std::size_t i = 0; i < static_cast<std::size_t>(image.width) * image.height; ++i) {
            image.pixels.push_back(pixels[i] & 0x00FFFFFF);
        }
        // A bitmap cannot be deleted properly while it is selected into a device context, so the
        // previous one goes back first.
        SelectObject(memory, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
}

namespace {

// 0 when the control has no font set and draws in the system font.
int FontHeightOf(HWND window) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW logFont{};
    return font != nullptr && GetObjectW(font, sizeof logFont, &logFont) != 0 ? logFont.lfHeight
                                                                              : 0;
}

int IconWidth(HICON icon) {
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) {
        return 0;
    }
    BITMAP bitmap{};
    // GetIconInfo makes new bitmaps that the caller must delete. A black-and-white icon has no
    // colour bitmap, so its width comes from the mask.
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

}  // namespace

int FontHeight(LayerHandle control) {
    HWND hwnd = NativeWindow(control);
    return hwnd != nullptr ? FontHeightOf(hwnd) : 0;
}

int WindowIconSize(LayerHandle dialog, bool big) {
    return IconWidth(reinterpret_cast<HICON>(
        SendMessageW(NativeWindow(dialog), WM_GETICON, big ? ICON_BIG : ICON_SMALL, 0)));
}

int StaticIconSize(LayerHandle control) {
    return IconWidth(
        reinterpret_cast<HICON>(SendMessageW(NativeWindow(control), STM_GETICON, 0, 0)));
}

void ChangeDpi(LayerHandle dialog, unsigned dpi, Rect suggested) {
    RECT rc{suggested.left, suggested.top, suggested.right, suggested.bottom};
    // The message carries the resolution in both words, for x and y, and a pointer to the frame.
    // It is sent, not posted, so that `rc` is still alive while the dialog reads it.
    SendMessageW(NativeWindow(dialog), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&rc));
}

int MessageFontHeight(unsigned dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    return metrics.lfMessageFont.lfHeight;
}

std::vector<MessageBoxFacts> MessageBoxes() {
    std::vector<MessageBoxFacts> boxes;
    for (HWND box : BoxWindows()) {
        HWND owner = GetWindow(box, GW_OWNER);
        MessageBoxFacts facts{TextOf(box), {}, LayerWindow(owner), 0, owner != nullptr};
        // The message is the box's longest static text.
        EnumChildWindows(
            box,
            [](HWND child, LPARAM lParam) -> BOOL {
                auto* facts = reinterpret_cast<MessageBoxFacts*>(lParam);
                std::string childText = TextOf(child);
                // An empty static, such as the icon's, never wins, as 0 > 0 is false; of equally
                // long texts the first stays. The font height is taken along with the text, so the
                // two belong together.
                if (ClassOf(child) == "Static" && childText.size() > facts->text.size()) {
                    facts->text = childText;
                    facts->fontHeight = FontHeightOf(child);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&facts));
        boxes.push_back(facts);
    }
    return boxes;
}

bool AnswerMessageBox(int id) {
    std::vector<HWND> boxes = BoxWindows();
    if (boxes.empty()) {
        return false;
    }
    // Posted, so true means that the click is on its way, not that the box has closed; its own
    // loop must still run to take it.
    PostMessageW(boxes.front(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(boxes.front(), id)));
    return true;
}

// Swaps the process-wide handle without closing it. Objects that overlap must end in reverse
// order, or a null is put back last.
WithoutStandardError::WithoutStandardError() : m_saved(GetStdHandle(STD_ERROR_HANDLE)) {
    SetStdHandle(STD_ERROR_HANDLE, nullptr);
}

WithoutStandardError::~WithoutStandardError() {
    SetStdHandle(STD_ERROR_HANDLE, m_saved);
}

// The debugger's output protocol: a writer waits for "buffer ready", writes its process id and
// the string into the shared buffer and signals "data ready".
DebugOutput::DebugOutput()
    : m_bufferReady(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY")),
      m_dataReady(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY")),
      m_mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096,
                                   L"DBWIN_BUFFER")),
      m_view(m_mapping != nullptr
                 ? static_cast<const char*>(MapViewOfFile(m_mapping, FILE_MAP_READ, 0, 0, 4096))
                 : nullptr) {
    // The first writer may go ahead. The event resets itself, so one signal admits one writer. The
    // view's initialiser reads m_mapping, which must therefore stay declared before m_view.
    if (m_bufferReady != nullptr) {
        SetEvent(m_bufferReady);
    }
}

DebugOutput::~DebugOutput() {
    if (m_view != nullptr) {
        UnmapViewOfFile(m_view);
    }
    for (HANDLE handle : {m_mapping, m_dataReady, m_bufferReady}) {
        if (handle != nullptr) {
            CloseHandle(handle);
        }
    }
}

std::string DebugOutput::Next(std::chrono::milliseconds timeout) {
    if (m_view == nullptr || m_dataReady == nullptr ||
        WaitForSingleObject(m_dataReady, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
        return {};
    }
    // After the writer's process id; the text is in the system's code page.
    const char* text = m_view + sizeof(DWORD);
    // At most 4092 bytes follow the 4-byte process id, and the bound holds even without a final
    // zero. The text is copied before the signal, after which the next writer may overwrite the
    // buffer.
    const std::string ansi(text, strnlen(text, 4096 - sizeof(DWORD)));
    SetEvent(m_bufferReady);
    const int length =
        MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), length);
    return Narrow(wide);
}

namespace {

// "/tmp/a.exe" becomes "Z:\tmp\a.exe"; a path that does not start with a slash passes unchanged.
std::wstring WindowsPath(const std::string& path) {
    std::wstring wide = Widen(path);
    if (!wide.empty() && wide.front() == L'/') {
        std::replace(wide.begin(), wide.end(), L'/', L'\\');
        wide = L"Z:" + wide;
    }
    return wide;
}

std::vector<BYTE> VersionData(const std::string& path) {
    std::wstring file = WindowsPath(path);
    DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
    std::vector<BYTE> data(size);
    if (size == 0 || !GetFileVersionInfoW(file.c_str(), 0, size, data.data())) {
        data.clear();
    }
    return data;
}

}  // namespace

FixedVersion ReadFixedVersion(const std::string& path) {
    FixedVersion version;
    std::vector<BYTE> data = VersionData(path);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (data.empty() ||
        !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length)) {
        return version;
    }
    version.found = true;
    version.fileVersion[0] = HIWORD(fixed->dwFileVersionMS);
    version.fileVersion[1] = LOWORD(fixed->dwFileVersionMS);
    version.fileVersion[2] = HIWORD(fixed->dwFileVersionLS);
    version.fileVersion[3] = LOWORD(fixed->dwFileVersionLS);
    version.productVersion[0] = HIWORD(fixed->dwProductVersionMS);
    version.productVersion[1] = LOWORD(fixed->dwProductVersionMS);
    version.productVersion[2] = HIWORD(fixed->dwProductVersionLS);
    version.productVersion[3] = LOWORD(fixed->dwProductVersionLS);
    version.fileFlagsMask = fixed->dwFileFlagsMask;
    version.fileFlags = fixed->dwFileFlags;
    version.fileOS = fixed->dwFileOS;
    version.fileType = fixed->dwFileType;
    version.fileSubtype = fixed->dwFileSubtype;
    DWORD* translations = nullptr;
    if (VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                       reinterpret_cast<void**>(&translations), &length)) {
        // For this value the length is in bytes: 8 bytes are two translations. For the strings in
        // ReadVersionString it counts characters.
        version.translations.assign(translations, translations + length / sizeof(DWORD));
    }
    return version;
}

VersionString ReadVersionString(const std::string& path, const std::string& block,
                                const std::string& key) {
    std::vector<BYTE> data = VersionData(path);
    std::wstring query = L"\\StringFileInfo\\" + Widen(block) + L"\\" + Widen(key);
    wchar_t* value = nullptr;
    UINT length = 0;
    if (data.empty() ||
        !VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length)) {
        return {};
    }
    // The length counts the terminating zero, when there is one.
    std::wstring text(value, length);
    while (!text.empty() && text.back() == L'\0') {
        text.pop_back();
    }
    return VersionString{true, Narrow(text)};
}

std::vector<int> IconGroupSizes(const std::string& path, unsigned id) {
    std::vector<int> sizes;
    // Loaded as data only: no code of the file runs, and its resources can still be found.
    HMODULE module = LoadLibraryExW(WindowsPath(path).c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) {
        return sizes;
    }
    HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(id), RT_GROUP_ICON);
    if (group != nullptr) {
        // A group is a header of three words, then one 14-byte entry per image, width first.
        const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
        // The third word is the number of images. The entries start at byte 6, so the second
        // image's width is at 6 + 14 = 20.
        const WORD count = reinterpret_cast<const WORD*>(bytes)[2];
        for (WORD i = 0; i < count; ++i) {
            BYTE width = bytes[6 + 14 * i];
            // A byte cannot hold 256, so the format writes that width as 0.
            sizes.push_back(width == 0 ? 256 : width);
        }
    }
    FreeLibrary(module);
    return sizes;
}

}  // namespace win32::probe
