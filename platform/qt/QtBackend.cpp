// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/QtBackend.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend.h"
#include "platform/qt/DialogControls.h"
#include "platform/qt/DialogFont.h"
#include "platform/qt/DialogWidget.h"
#include "platform/qt/GuiWakeup.h"
#include "platform/qt/MessageBoxes.h"
#include "platform/qt/StartupMessages.h"
#include "platform/qt/SystemMenu.h"
#include "platform/qt/WindowIcons.h"
#include "platform/system.h"
#include "platform/window_focus.h"

namespace qtbackend {

namespace {

class QtBackend : public platform::WindowBackend {
public:
    // --- The wake-up ---

    void Wake() override { m_wakeup.Wake(); }
    void WakeAfter(unsigned milliseconds) override { m_wakeup.WakeAfter(milliseconds); }

    // --- GUI thread ---

    bool InitApplication(int& argc, char** argv) override {
        m_argc = argc;
        InsertDialogFontSubstitutions();
        // An owned dialog's native id is asked for before it is shown (TaskbarEntry.h); by
        // default that would make every control of its owner a native window as well.
        QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
        {
            // Qt picks the platform (X11, Wayland, or QT_QPA_PLATFORM's) and ends the process
            // when it cannot open that display.
            StartupMessages startup(platform::ExecutableTitle() + ": cannot open the display (" +
                                    DisplaySettings() +
                                    "); set DISPLAY or WAYLAND_DISPLAY to a running one, or "
                                    "QT_QPA_PLATFORM=offscreen");
            m_app = std::make_unique<QApplication>(m_argc, argv);
        }
        QString title = QString::fromStdString(platform::ExecutableTitle());
        QCoreApplication::setApplicationName(title);
        QGuiApplication::setDesktopFileName(title);
        // Tab and clicks move the focus inside Qt; the layer decides what follows from it.
        QObject::connect(m_app.get(), &QApplication::focusChanged, m_app.get(),
                         [this](QWidget*, QWidget* now) {
                             if (HWND hWnd = HandleOf(now)) {
                                 platform::DeliverFocus(hWnd);
                             }
                         });
        m_wakeup.Start();
        return true;
    }

    int RunApplication() override { return QApplication::exec(); }

    void ExitApplication() override {
        if (m_app == nullptr) {
            return;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_wakeup.Stop();
        m_fonts.Clear();
        m_app.reset();
    }

    platform::DialogFontMetrics MeasureDialogFont(
        const platform::DialogTemplate& dialogTemplate) override {
        return m_fonts.Of(dialogTemplate, ScreenDpi()).metrics;
    }

    COLORREF FaceColor() override {
        QColor face = QApplication::palette().color(QPalette::Window);
        return RGB(face.red(), face.green(), face.blue());
    }

    bool CreateDialog(const platform::DialogLayout& layout) override {
        // Qt ends the process when a window is made without a screen to show it on.
        if (QGuiApplication::primaryScreen() == nullptr) {
            std::fprintf(stderr,
                         "%s: cannot create the window of \"%s\": the display has no screen\n",
                         platform::ExecutableTitle().c_str(), layout.caption.c_str());
            return false;
        }
        QWidget* owner = WidgetOf(layout.hWndOwner);
        auto* dialog = new DialogWidget(layout, owner);  // owned by Qt, deleted in DestroyDialog
        dialog->setFont(m_fonts.Of(*layout.dialogTemplate, ScreenDpi()).font);
        m_widgets[layout.hWnd] = dialog;
        std::vector<QWidget*> controls = CreateControls(layout.controls, dialog);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            m_widgets[layout.controls[i].hWnd] = controls[i];
            m_controlsOf[layout.hWnd].push_back(layout.controls[i].hWnd);
        }
        return true;
    }

    void DestroyDialog(HWND hWnd) override {
        QPointer<QWidget> widget = m_widgets[hWnd];
        for (HWND control : m_controlsOf[hWnd]) {
            m_widgets.erase(control);
        }
        m_controlsOf.erase(hWnd);
        m_widgets.erase(hWnd);
        if (auto* dialog = static_cast<DialogWidget*>(widget.data())) {
            dialog->Detach();
            dialog->hide();
            // Later: this may run inside one of the dialog's own event handlers.
            dialog->deleteLater();
        }
    }

    void ShowWindow(HWND hWnd, bool bShow) override {
        QWidget* widget = WidgetOf(hWnd);
        if (widget == nullptr) {
            return;
        }
        if (auto* dialog = AsDialog(widget); dialog != nullptr && bShow) {
            dialog->Show();
        } else {
            widget->setVisible(bShow);
        }
    }

    void EnableWindow(HWND hWnd, bool bEnable) override {
        if (QWidget* widget = WidgetOf(hWnd)) {
            widget->setEnabled(bEnable);
        }
    }

    void SetWindowText(HWND hWnd, const std::string& text) override {
        QWidget* widget = WidgetOf(hWnd);
        if (widget != nullptr && !SetControlText(widget, text)) {
            widget->setWindowTitle(QString::fromStdString(text));
        }
    }

    void SetFocus(HWND hWnd) override {
        if (QWidget* widget = WidgetOf(hWnd)) {
            widget->setFocus(Qt::OtherFocusReason);
        }
    }

    HWND GetFocus() override { return HandleOf(QApplication::focusWidget()); }

    void ShowDefaultButton(HWND hDialog, HWND hButton) override {
        if (QWidget* dialog = WidgetOf(hDialog)) {
            qtbackend::ShowDefaultButton(*dialog, WidgetOf(hButton));
        }
    }

    // Screen coordinates as Qt knows them. On Wayland a client never learns where the
    // compositor put its windows: Qt reports the position that it last asked for, (0, 0) for a
    // window that nothing placed (the dialogs: they are not placed there), so these give Qt's
    // own decoration around a client area at (0, 0). What the layer computes from them within
    // one window stays right (a control's rectangle in its dialog's client coordinates, the
    // system menu's point relative to its dialog); two windows' positions compared with each
    // other mean nothing there.
    RECT WindowRect(HWND hWnd) override {
        QWidget* widget = WidgetOf(hWnd);
        if (widget == nullptr) {
            return RECT{};
        }
        QRect frame = widget->frameGeometry();
        return RECT{frame.left(), frame.top(), frame.left() + frame.width(),
                    frame.top() + frame.height()};
    }

    POINT ClientOrigin(HWND hWnd) override {
        QWidget* widget = WidgetOf(hWnd);
        QPoint origin = widget != nullptr ? widget->mapToGlobal(QPoint(0, 0)) : QPoint();
        return POINT{origin.x(), origin.y()};
    }

    bool IsIconic(HWND hWnd) override {
        QWidget* widget = WidgetOf(hWnd);
        return widget != nullptr && widget->isMinimized();
    }

    void SetIcon(HWND hWnd, HICON hIcon, bool bBig) override {
        if (QWidget* widget = WidgetOf(hWnd)) {
            m_icons.Set(*widget, hWnd, hIcon, bBig);
        }
    }

    void SetTimer(HWND hWnd, UINT_PTR id, UINT elapse) override {
        if (auto* dialog = AsDialog(WidgetOf(hWnd))) {
            dialog->SetTimer(id, elapse);
        }
    }

    void KillTimer(HWND hWnd, UINT_PTR id) override {
        if (auto* dialog = AsDialog(WidgetOf(hWnd))) {
            dialog->KillTimer(id);
        }
    }

    void Repaint(HWND hWnd, const RECT& rc, bool bErase) override {
        if (auto* dialog = AsDialog(WidgetOf(hWnd))) {
            dialog->Client().Repaint(rc, bErase);
        }
    }

    void PresentClient(HWND hWnd, const RECT& rc) override {
        if (auto* dialog = AsDialog(WidgetOf(hWnd))) {
            dialog->Client().Present(rc);
        }
    }

    void RunModalLoop(HWND hWnd) override {
        if (auto* dialog = AsDialog(WidgetOf(hWnd))) {
            dialog->Loop().Run();
        }
    }

    void EndModalLoop(HWND hWnd) override {
        if (auto* dialog = AsDialog(WidgetOf(hWnd))) {
            dialog->Loop().End();
        }
    }

    void TrackSystemMenu(HWND hWnd, const std::vector<platform::MenuItem>& items,
                         POINT ptScreen) override {
        if (QWidget* widget = WidgetOf(hWnd)) {
            qtbackend::TrackSystemMenu(*widget, hWnd, items, ptScreen);
        }
    }

    void RunMessageBox(const std::shared_ptr<platform::MessageBoxRequest>& request) override {
        m_boxes.Run(request, WidgetOf(request->Owner()));
    }

    void OpenMessageBox(const std::shared_ptr<platform::MessageBoxRequest>& request) override {
        m_boxes.Open(request, WidgetOf(request->Owner()));
    }

    void WindowDestroyed(HWND hWnd) override { m_boxes.CloseOwnedBy(hWnd); }

    QWidget* WidgetOf(HWND hWnd) {
        auto it = m_widgets.find(hWnd);
        return it == m_widgets.end() ? nullptr : it->second.data();
    }

private:
    static DialogWidget* AsDialog(QWidget* widget) { return dynamic_cast<DialogWidget*>(widget); }

    HWND HandleOf(const QWidget* widget) const {
        for (const auto& [hWnd, each] : m_widgets) {
            if (each == widget && widget != nullptr) {
                return hWnd;
            }
        }
        return nullptr;
    }

    // QApplication keeps a reference to its argc.
    int m_argc = 0;
    std::unique_ptr<QApplication> m_app;
    GuiWakeup m_wakeup;

    std::unordered_map<HWND, QPointer<QWidget>> m_widgets;
    std::unordered_map<HWND, std::vector<HWND>> m_controlsOf;
    WindowIcons m_icons;
    MessageBoxes m_boxes;
    DialogFonts m_fonts;
};

// Lives as long as the process: Qt's own static objects may go before ours would.
QtBackend& TheBackend() {
    static QtBackend* backend = new QtBackend;
    return *backend;
}

}  // namespace

QWidget* WidgetOf(HWND hWnd) {
    return TheBackend().WidgetOf(hWnd);
}

}  // namespace qtbackend

namespace platform {
WindowBackend& Backend() {
    return qtbackend::TheBackend();
}
}  // namespace platform
