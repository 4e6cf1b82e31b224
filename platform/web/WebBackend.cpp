// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/web/WebBackend.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend.h"
#include "platform/gdi.h"
#include "platform/gui_thread.h"
#include "platform/icon_choice.h"
#include "platform/paintdc.h"
#include "platform/resources.h"
#include "platform/system_words.h"
#include "platform/web/EventLoop.h"
#include "platform/web/PageCalls.h"
#include "platform/web/PageGeometry.h"
#include "platform/window.h"
#include "platform/window_focus.h"

namespace webbackend {

namespace {

int Id(HWND hWnd) {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(hWnd));
}

// The template's font as CSS: the page has one face, the desktop's, whatever the template names.
std::string CssFont(const platform::DialogTemplate& dialogTemplate) {
    const int pixels = MulDiv(dialogTemplate.pointSize != 0 ? dialogTemplate.pointSize : 9, 96, 72);
    std::string font;
    if (dialogTemplate.italic != 0) {
        font += "italic ";
    }
    if (dialogTemplate.weight != 0) {
        font += std::to_string(dialogTemplate.weight) + " ";
    }
    return font + std::to_string(pixels) + "px VarnelDialog";
}

// The image of the icon's group to show `size` CSS pixels across, picked by the layer's one rule
// for the device pixels that the page gives it, as the Windows backend picks for a monitor's.
const platform::IconImage* ImageFor(const platform::IconImage* image, int size) {
    if (image == nullptr) {
        return nullptr;
    }
    const platform::IconResource* group = platform::FindIconGroup(image);
    const int pixels = static_cast<int>(std::lround(size * varnel_page_pixel_ratio()));
    return group != nullptr ? platform::NearestImage(group->images, pixels) : image;
}

PageControl PageControlOf(platform::ControlKind kind) {
    switch (kind) {
        case platform::ControlKind::PushButton:
            return PageControl::Button;
        case platform::ControlKind::Text:
            return PageControl::Text;
        case platform::ControlKind::Icon:
            return PageControl::Icon;
    }
    return PageControl::Text;
}

const char* Word(platform::SystemWord word) {
    return platform::SystemWordText(word);
}

// The language of the run as the page names it: the language of its name and its script where it
// spells one, so that the browser picks the script's forms: "ja-JP" as "ja", "zh-Hant-TW" as
// "zh-Hant".
std::string PageLanguage() {
    for (const platform::ResourceLanguage& language : platform::ResourceLanguages()) {
        if (language.id == platform::UiLanguage()) {
            const std::size_t end = language.name.find('-');
            const std::size_t script = language.name.find('-', end + 1);
            const bool spellsScript =
                end != std::string::npos &&
                (script == std::string::npos ? language.name.size() : script) - end - 1 == 4;
            return language.name.substr(0, spellsScript ? script : end);
        }
    }
    return std::string();
}

// An escaping exception is the program's failure: said on the page, then the runtime aborts.
void ReportTermination() {
    std::string text = "the program stopped";
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            text = std::string("the program stopped: ") + error.what();
        } catch (...) {
            text = "the program stopped on an unknown exception";
        }
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    varnel_page_report_error(text.c_str());
    std::abort();
}

class WebBackend : public platform::WindowBackend, private EventLoop::Handler {
public:
    PageEvents& Events() { return m_loop.Events(); }

    // --- The wake-up ---

    void Wake() override { m_loop.Events().Wake(); }
    void WakeAfter(unsigned milliseconds) override {
        m_loop.WakeAfter(std::chrono::milliseconds(milliseconds));
    }

    // --- The GUI thread ---

    bool InitApplication(int&, char**) override {
        std::set_terminate(ReportTermination);
        using platform::SystemWord;
        varnel_page_start(PageLanguage().c_str(), Word(SystemWord::SystemMenu),
                          Word(SystemWord::CloseBox), Word(SystemWord::Field),
                          Word(SystemWord::FieldMoving), Word(SystemWord::FieldStill), kFrameBorder,
                          kCaptionHeight);
        return true;
    }

    int RunApplication() override {
        m_loop.RunUntil([this] { return m_dialogs.empty(); });
        return 0;
    }

    void ExitApplication() override {}

    platform::DialogFontMetrics MeasureDialogFont(
        const platform::DialogTemplate& dialogTemplate) override {
        const std::string font = CssFont(dialogTemplate);
        auto it = m_fonts.find(font);
        if (it == m_fonts.end()) {
            const int packed = varnel_page_measure_font(font.c_str());
            it = m_fonts.emplace(font, platform::DialogFontMetrics{packed >> 16, packed & 0xFFFF})
                     .first;
        }
        return it->second;
    }

    COLORREF FaceColor() override { return RGB(0xF0, 0xF0, 0xF0); }

    bool CreateDialog(const platform::DialogLayout& layout) override {
        Dialog& dialog = m_dialogs[layout.hWnd];
        dialog.client = layout.client;
        dialog.pixels = layout.clientPixels;
        dialog.canvas = CanvasRect(layout.controls);
        varnel_page_create_window(Id(layout.hWnd), Id(layout.hWndOwner), layout.modal ? 1 : 0,
                                  static_cast<int>(layout.style), layout.caption.c_str(),
                                  layout.client.cx, layout.client.cy,
                                  CssFont(*layout.dialogTemplate).c_str(),
                                  DialogBaseUnits(*layout.dialogTemplate).cy, dialog.canvas.left,
                                  dialog.canvas.top, dialog.canvas.right, dialog.canvas.bottom);
        for (const platform::ControlLayout& control : layout.controls) {
            varnel_page_add_control(Id(layout.hWnd), Id(control.hWnd), control.id,
                                    static_cast<int>(PageControlOf(control.kind)),
                                    control.text.c_str(), control.rect.left, control.rect.top,
                                    control.rect.right, control.rect.bottom,
                                    static_cast<int>(control.style));
            const int size = control.rect.right - control.rect.left;
            if (const platform::IconImage* image = ImageFor(control.icon, size)) {
                varnel_page_set_icon(Id(control.hWnd), image->pixels.data(), image->width,
                                     image->height, size);
            }
        }
        return true;
    }

    void DestroyDialog(HWND hWnd) override {
        m_dialogs.erase(hWnd);
        m_loop.Timers().Forget(hWnd);
        varnel_page_destroy_window(Id(hWnd));
    }

    void ShowWindow(HWND hWnd, bool bShow) override {
        varnel_page_show(Id(hWnd), bShow ? 1 : 0);
        // The page shows the client area from the layer's buffer, which kept what was painted.
        if (DialogOf(hWnd) != nullptr && bShow) {
            PresentClient(hWnd, DialogOf(hWnd)->canvas);
            PresentChanges(hWnd);
        }
    }

    void EnableWindow(HWND hWnd, bool bEnable) override {
        varnel_page_enable(Id(hWnd), bEnable ? 1 : 0);
    }

    void SetWindowText(HWND hWnd, const std::string& text) override {
        varnel_page_set_text(Id(hWnd), text.c_str());
    }

    void SetFocus(HWND hWnd) override { varnel_page_set_focus(Id(hWnd)); }

    HWND GetFocus() override {
        return reinterpret_cast<HWND>(
            static_cast<std::uintptr_t>(static_cast<unsigned>(varnel_page_get_focus())));
    }

    void ShowDefaultButton(HWND hDialog, HWND hButton) override {
        varnel_page_show_default_button(Id(hDialog), Id(hButton));
    }

    // Each dialog's client area has its corner at the origin: the page places and scales whole
    // windows, and what the layer computes from these stays within one window.
    RECT WindowRect(HWND hWnd) override {
        const Dialog* dialog = DialogOf(hWnd);
        return dialog != nullptr ? FrameRect(dialog->client) : RECT{};
    }

    POINT ClientOrigin(HWND) override { return POINT{0, 0}; }

    bool IsIconic(HWND) override { return false; }

    void SetIcon(HWND hWnd, HICON hIcon, bool bBig) override {
        // The caption shows the small icon; a page has no task bar for the big one.
        if (bBig) {
            return;
        }
        if (const platform::IconImage* image =
                ImageFor(platform::IconImageFromHandle(hIcon), kCaptionIconSize)) {
            varnel_page_set_icon(Id(hWnd), image->pixels.data(), image->width, image->height,
                                 kCaptionIconSize);
        }
    }

    void SetTimer(HWND hWnd, UINT_PTR id, UINT elapse) override {
        m_loop.Timers().Set(hWnd, id, elapse, EventLoop::Clock::now());
    }

    void KillTimer(HWND hWnd, UINT_PTR id) override { m_loop.Timers().Kill(hWnd, id); }

    void Repaint(HWND hWnd, const RECT& rc, bool bErase) override {
        platform::DeliverRepaint(hWnd, rc, bErase);
        PresentChanges(hWnd);
    }

    // Kept until the paint has ended, to go to the page in one call.
    void PresentClient(HWND hWnd, const RECT& rc) override {
        if (const Dialog* dialog = DialogOf(hWnd)) {
            const RECT patch = PatchRect(dialog->client, dialog->canvas, rc);
            if (!IsRectEmpty(&patch)) {
                m_changes.push_back(patch);
            }
        }
    }

    void RunModalLoop(HWND hWnd) override {
        m_loop.RunUntil([this, hWnd] {
            const Dialog* dialog = DialogOf(hWnd);
            return dialog == nullptr || dialog->bEnded;
        });
    }

    void EndModalLoop(HWND hWnd) override {
        if (auto it = m_dialogs.find(hWnd); it != m_dialogs.end()) {
            it->second.bEnded = true;
        }
    }

    void TrackSystemMenu(HWND hWnd, const std::vector<platform::MenuItem>& items,
                         POINT ptScreen) override {
        // Without the items' shortcuts: the browser keeps Alt+F4 for itself.
        std::string entries;
        for (const platform::MenuItem& item : items) {
            entries += std::to_string(item.nID) + '\x1f' + std::to_string(item.nFlags) + '\x1f' +
                       item.text.substr(0, item.text.find('\t')) + '\x1e';
        }
        // Screen points are client points here (ClientOrigin).
        varnel_page_track_menu(Id(hWnd), entries.c_str(), ptScreen.x, ptScreen.y);
    }

    void RunMessageBox(const std::shared_ptr<platform::MessageBoxRequest>& request) override {
        const int box = Open(request);
        m_loop.RunUntil([&request] { return request->IsComplete(); });
        Close(box);
    }

    void OpenMessageBox(const std::shared_ptr<platform::MessageBoxRequest>& request) override {
        Open(request);
    }

    void WindowDestroyed(HWND hWnd) override {
        std::vector<int> owned;
        for (const auto& [box, request] : m_boxes) {
            if (request->Owner() == hWnd) {
                owned.push_back(box);
            }
        }
        for (int box : owned) {
            m_boxes[box]->Complete(0);
            Close(box);
        }
    }

private:
    struct Dialog {
        SIZE client{};
        std::uint32_t* pixels = nullptr;
        RECT canvas{};
        bool bEnded = false;
    };

    const Dialog* DialogOf(HWND hWnd) const {
        auto it = m_dialogs.find(hWnd);
        return it == m_dialogs.end() ? nullptr : &it->second;
    }

    // What the paint changed, in one call to the page: a paint changes a few small rectangles
    // (where the ants were and are), each a call of its own would cost more than its pixels.
    void PresentChanges(HWND hWnd) {
        const Dialog* dialog = DialogOf(hWnd);
        if (dialog == nullptr || m_changes.empty()) {
            m_changes.clear();
            return;
        }
        std::size_t pixels = 0;
        m_changeRects.clear();
        for (const RECT& patch : m_changes) {
            const int width = patch.right - patch.left;
            const int height = patch.bottom - patch.top;
            m_changeRects.insert(m_changeRects.end(), {patch.left, patch.top, width, height});
            pixels += static_cast<std::size_t>(width) * height;
        }
        m_changePixels.resize(pixels * 4);
        std::uint8_t* rgba = m_changePixels.data();
        for (const RECT& patch : m_changes) {
            CopyPatchRgba(dialog->pixels, dialog->client, patch, rgba);
            rgba += std::size_t{4} * (patch.right - patch.left) * (patch.bottom - patch.top);
        }
        varnel_page_present(Id(hWnd), m_changePixels.data(), m_changeRects.data(),
                            static_cast<int>(m_changes.size()));
        m_changes.clear();
    }

    int Open(const std::shared_ptr<platform::MessageBoxRequest>& request) {
        const int box = ++m_lastBox;
        m_boxes[box] = request;
        varnel_page_open_message_box(box, Id(request->Owner()), request->Caption().c_str(),
                                     request->Text().c_str(), static_cast<int>(request->Type()),
                                     platform::SystemWordText(platform::SystemWord::Ok),
                                     platform::SystemWordText(platform::SystemWord::Cancel));
        return box;
    }

    void Close(int box) {
        if (m_boxes.erase(box) != 0) {
            varnel_page_close_message_box(box);
        }
    }

    // --- EventLoop::Handler ---

    void Event(const PageEvent& event) override {
        switch (event.kind) {
            case PageEvent::Kind::Message:
                platform::DeliverMessage(event.hWnd, event.message, event.wParam, event.lParam);
                break;
            case PageEvent::Kind::Focus:
                platform::DeliverFocus(event.hWnd);
                break;
            case PageEvent::Kind::BoxAnswer:
                if (auto it = m_boxes.find(static_cast<int>(event.wParam)); it != m_boxes.end()) {
                    it->second->Complete(static_cast<int>(event.lParam));
                    Close(it->first);
                }
                break;
        }
    }

    void Woken() override {
        platform::DeliverQueuedRepaints();
        platform::OpenQueuedMessageBoxes();
    }

    EventLoop m_loop{*this};
    std::unordered_map<HWND, Dialog> m_dialogs;
    std::map<std::string, platform::DialogFontMetrics> m_fonts;
    std::map<int, std::shared_ptr<platform::MessageBoxRequest>> m_boxes;
    int m_lastBox = 0;
    // What the paint in progress changed, and the buffers that carry it to the page, kept from
    // one paint to the next.
    std::vector<RECT> m_changes;
    std::vector<int> m_changeRects;
    std::vector<std::uint8_t> m_changePixels;
};

// Lives as long as the process: the page's handlers may post until the very end.
WebBackend& TheBackend() {
    static WebBackend* backend = new WebBackend;
    return *backend;
}

}  // namespace

PageEvents& EventsFromPage() {
    return TheBackend().Events();
}

}  // namespace webbackend

namespace platform {
WindowBackend& Backend() {
    return webbackend::TheBackend();
}
}  // namespace platform
