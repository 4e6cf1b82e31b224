#include "platform/qt/QtBackend.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QTimerEvent>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/backend.h"
#include "platform/gdi.h"
#include "platform/msgbox.h"
#include "platform/system.h"
#include "platform/window.h"

namespace qtbackend {

namespace {

constexpr char kDialogFace[] = "ＭＳ Ｐゴシック";

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), text.size());
}

QImage IconToImage(const platform::IconImage& icon) {
    return QImage(reinterpret_cast<const uchar*>(icon.pixels.data()), icon.width, icon.height,
                  icon.width * 4, QImage::Format_ARGB32)
        .copy();
}

// "&x" marks an access key, "&&" is an ampersand: what is left to show without the marks.
QString WithoutAccessKeys(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

void Deliver(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    platform::DeliverMessage(hWnd, message, wParam, lParam);
}

// A dialog: its client area shows the layer's pixel buffer, its controls are native widgets on
// top. Input becomes window messages to the layer.
class DialogWidget : public QWidget {
public:
    DialogWidget(const platform::DialogLayout& layout, QWidget* owner)
        : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
          m_hWnd(layout.hWnd),
          m_image(reinterpret_cast<uchar*>(layout.clientPixels), layout.client.cx, layout.client.cy,
                  layout.client.cx * 4, QImage::Format_RGB32) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setWindowTitle(FromUtf8(layout.caption));
        setFixedSize(layout.client.cx, layout.client.cy);
        if (layout.modal) {
            setWindowModality(Qt::ApplicationModal);
        }
    }

    HWND Handle() const { return m_hWnd; }

    // The layer frees the pixels after the window: from then on there is nothing to show.
    void Detach() {
        m_image = QImage();
        m_hWnd = nullptr;
        for (const auto& [qtId, id] : m_timers) {
            killTimer(qtId);
        }
        m_timers.clear();
        EndLoop();
    }

    void SetTimer(UINT_PTR id, UINT elapse) {
        KillTimer(id);
        m_timers[startTimer(static_cast<int>(elapse))] = id;
    }

    void KillTimer(UINT_PTR id) {
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->second == id) {
                killTimer(it->first);
                m_timers.erase(it);
                return;
            }
        }
    }

    void RunLoop() {
        QEventLoop loop;
        m_loop = &loop;
        if (!m_bLoopEnded) {
            loop.exec(QEventLoop::DialogExec);
        }
        m_loop = nullptr;
    }

    void EndLoop() {
        m_bLoopEnded = true;
        if (m_loop != nullptr) {
            m_loop->exit();
        }
    }

    // Centred over the owner, else on the screen, at the first show.
    void ShowCentred() {
        if (!m_bShownOnce) {
            m_bShownOnce = true;
            QRect area = parentWidget() != nullptr ? parentWidget()->frameGeometry()
                                                   : screen()->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
        show();
        activateWindow();
    }

    // The system keys of the original platform; true when the key was one of them.
    bool HandleKey(QKeyEvent* event) {
        Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        int key = event->key();
        if (mods == Qt::AltModifier && key == Qt::Key_F4) {
            Deliver(m_hWnd, WM_SYSCOMMAND, SC_CLOSE);
        } else if (mods == Qt::AltModifier && key == Qt::Key_Space) {
            Deliver(m_hWnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        } else if ((mods == Qt::ShiftModifier && key == Qt::Key_F10) ||
                   (mods == Qt::NoModifier && key == Qt::Key_Menu)) {
            Deliver(m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(-1, -1));
        } else if (mods == Qt::NoModifier && key == Qt::Key_Escape) {
            Deliver(m_hWnd, WM_KEYDOWN, VK_ESCAPE);
        } else if (mods == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            Deliver(m_hWnd, WM_KEYDOWN, VK_RETURN);
        } else {
            return false;
        }
        return true;
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (m_image.isNull()) {
            return;
        }
        // No smoothing: on a scaled screen the client pixels grow as blocks.
        QPainter painter(this);
        painter.drawImage(event->rect(), m_image, event->rect());
    }

    void mousePressEvent(QMouseEvent* event) override { Mouse(event, true); }
    void mouseReleaseEvent(QMouseEvent* event) override { Mouse(event, false); }

    void keyPressEvent(QKeyEvent* event) override {
        if (!HandleKey(event)) {
            QWidget::keyPressEvent(event);
        }
    }

    // The controls see the system keys only after the dialog: a focused button would take
    // Alt+Space for its own Space.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            bool system = (key->modifiers() & Qt::AltModifier) != 0 || key->key() == Qt::Key_Menu ||
                          (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
            if (system && HandleKey(key)) {
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void closeEvent(QCloseEvent* event) override {
        // The close box is a system command; the dialog decides whether and how it ends.
        event->ignore();
        Deliver(m_hWnd, WM_SYSCOMMAND, SC_CLOSE);
    }

    void timerEvent(QTimerEvent* event) override {
        auto it = m_timers.find(event->timerId());
        if (it != m_timers.end()) {
            Deliver(m_hWnd, WM_TIMER, it->second);
        }
    }

private:
    void Mouse(QMouseEvent* event, bool press) {
        event->accept();
        // A click on a disabled button ends there; statics are transparent to the mouse.
        QPoint pos = event->position().toPoint();
        if (QWidget* child = childAt(pos); child != nullptr && child != this) {
            return;
        }
        UINT message = 0;
        if (event->button() == Qt::LeftButton) {
            message = press ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        } else if (event->button() == Qt::RightButton) {
            message = press ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        } else {
            return;
        }
        UINT flags = 0;
        flags |= (event->buttons() & Qt::LeftButton) ? MK_LBUTTON : 0;
        flags |= (event->buttons() & Qt::RightButton) ? MK_RBUTTON : 0;
        flags |= (event->modifiers() & Qt::ShiftModifier) ? MK_SHIFT : 0;
        flags |= (event->modifiers() & Qt::ControlModifier) ? MK_CONTROL : 0;
        Deliver(m_hWnd, message, flags, MAKELPARAM(pos.x(), pos.y()));
    }

    HWND m_hWnd;
    QImage m_image;
    std::map<int, UINT_PTR> m_timers;  // Qt's timer id → the window's
    QEventLoop* m_loop = nullptr;
    bool m_bLoopEnded = false;
    bool m_bShownOnce = false;
};

// A message box on screen, until it is answered or its owner goes.
struct OpenBox {
    HWND owner;
    QPointer<QMessageBox> box;
};

class QtBackend : public platform::WindowBackend {
public:
    ~QtBackend() override {
        if (m_wakeFd >= 0) {
            ::close(m_wakeFd);
        }
    }

    void EnsureApplication(int& argc, char** argv) {
        if (m_app != nullptr) {
            return;
        }
        // Fontconfig knows no alias for the templates' Japanese face.
        QFont::insertSubstitutions(kDialogFace, {"IPAPGothic", "Noto Sans CJK JP", "Sans Serif"});
        m_app = std::make_unique<QApplication>(argc, argv);
        QString title = FromUtf8(platform::ExecutableTitle());
        QCoreApplication::setApplicationName(title);
        QGuiApplication::setDesktopFileName(title);
        m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        m_notifier = std::make_unique<QSocketNotifier>(m_wakeFd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { Drain(); });
        m_frameTimer = std::make_unique<QTimer>();
        m_frameTimer->setSingleShot(true);
        m_frameTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_frameTimer.get(), &QTimer::timeout, [this] { Drain(); });
        m_guiThread = std::this_thread::get_id();
        m_bReady.store(true, std::memory_order_release);
    }

    // --- Any thread ---

    void PostRepaint(HWND hWnd, const RECT* pRect, bool bErase) override {
        RECT rc = pRect != nullptr ? *pRect : RECT{0, 0, 0x7FFF, 0x7FFF};
        std::lock_guard lock(m_mutex);
        auto [it, inserted] = m_repaints.try_emplace(hWnd, Repaint{rc, bErase});
        if (!inserted) {
            RECT& u = it->second.rect;
            u = RECT{std::min(u.left, rc.left), std::min(u.top, rc.top),
                     std::max(u.right, rc.right), std::max(u.bottom, rc.bottom)};
            it->second.erase = it->second.erase || bErase;
        }
        WakeLocked();
    }

    void ShowMessageBox(const std::shared_ptr<platform::MessageBoxRequest>& request) override {
        if (!m_bReady.load(std::memory_order_acquire)) {
            request->Complete(0);
            return;
        }
        if (std::this_thread::get_id() == m_guiThread) {
            RunBox(request);
            return;
        }
        std::lock_guard lock(m_mutex);
        m_boxes.push_back(request);
        WakeLocked();
    }

    void WindowDestroyed(HWND hWnd) override {
        {
            std::lock_guard lock(m_mutex);
            m_repaints.erase(hWnd);
        }
        if (std::this_thread::get_id() != m_guiThread) {
            return;
        }
        std::vector<QPointer<QMessageBox>> closing;
        for (const OpenBox& open : m_openBoxes) {
            if (open.owner == hWnd && open.box != nullptr) {
                closing.push_back(open.box);
            }
        }
        for (const auto& box : closing) {
            if (box != nullptr) {
                box->done(0);
            }
        }
    }

    // --- GUI thread ---

    bool InitApplication(int& argc, char** argv) override {
        auto unset = [](const char* name) {
            const char* value = std::getenv(name);
            return value == nullptr || *value == '\0';
        };
        // Qt aborts when it cannot reach a display; say so plainly instead.
        const std::string qpa = unset("QT_QPA_PLATFORM") ? "" : std::getenv("QT_QPA_PLATFORM");
        const bool noX = unset("DISPLAY");
        const bool noWayland = unset("WAYLAND_DISPLAY");
        const bool noDisplay = qpa.empty()                  ? noX && noWayland
                               : qpa.starts_with("xcb")     ? noX
                               : qpa.starts_with("wayland") ? noWayland
                                                            : false;
        if (noDisplay) {
            std::fprintf(stderr,
                         "%s: cannot open the display; set DISPLAY or WAYLAND_DISPLAY (or "
                         "QT_QPA_PLATFORM=offscreen)\n",
                         platform::ExecutableTitle().c_str());
            return false;
        }
        m_argc = argc;
        EnsureApplication(m_argc, argv);
        return true;
    }

    int RunApplication() override { return QApplication::exec(); }

    void ExitApplication() override {
        if (m_app == nullptr) {
            return;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_bReady.store(false, std::memory_order_release);
        m_notifier.reset();
        m_frameTimer.reset();
        m_app.reset();
    }

    SIZE DialogBaseUnits(const platform::DialogTemplate& dialogTemplate) override {
        EnsureDefault();
        return BaseUnits(DialogFont(dialogTemplate, ScreenDpi()));
    }

    COLORREF FaceColor() override {
        EnsureDefault();
        QColor face = QApplication::palette().color(QPalette::Window);
        return RGB(face.red(), face.green(), face.blue());
    }

    void CreateDialog(const platform::DialogLayout& layout) override {
        EnsureDefault();
        QWidget* owner = WidgetOf(layout.hWndOwner);
        auto* dialog = new DialogWidget(layout, owner);  // owned by Qt, deleted in DestroyDialog
        dialog->setFont(DialogFont(*layout.dialogTemplate, ScreenDpi()));
        m_widgets[layout.hWnd] = dialog;
        std::vector<QWidget*> created;
        QWidget* previousTabStop = nullptr;
        for (const platform::ControlLayout& control : layout.controls) {
            QWidget* widget = CreateControl(control, dialog);
            created.push_back(widget);
            m_widgets[control.hWnd] = widget;
            m_controlsOf[layout.hWnd].push_back(control.hWnd);
            if ((control.style & WS_TABSTOP) != 0) {
                if (previousTabStop != nullptr) {
                    QWidget::setTabOrder(previousTabStop, widget);
                }
                previousTabStop = widget;
            }
        }
        // An access key on a static moves the focus to the next control that takes it.
        for (std::size_t i = 0; i < layout.controls.size(); ++i) {
            auto* label = qobject_cast<QLabel*>(created[i]);
            if (label == nullptr || layout.controls[i].kind != platform::ControlKind::Text ||
                (layout.controls[i].style & SS_NOPREFIX) != 0) {
                continue;
            }
            for (std::size_t j = i + 1; j < layout.controls.size(); ++j) {
                if ((layout.controls[j].style & WS_TABSTOP) != 0) {
                    label->setBuddy(created[j]);
                    break;
                }
            }
            if (label->buddy() == nullptr) {
                label->setText(WithoutAccessKeys(label->text()));
            }
        }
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
            dialog->ShowCentred();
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
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            button->setText(FromUtf8(text));
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(label->buddy() != nullptr || label->textFormat() == Qt::PlainText
                               ? FromUtf8(text)
                               : WithoutAccessKeys(FromUtf8(text)));
        } else if (widget != nullptr) {
            widget->setWindowTitle(FromUtf8(text));
        }
    }

    void SetFocus(HWND hWnd) override {
        if (QWidget* widget = WidgetOf(hWnd)) {
            widget->setFocus(Qt::OtherFocusReason);
        }
    }

    HWND GetFocus() override {
        QWidget* focus = QApplication::focusWidget();
        for (const auto& [hWnd, widget] : m_widgets) {
            if (widget == focus && focus != nullptr) {
                return hWnd;
            }
        }
        return nullptr;
    }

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
        QWidget* widget = WidgetOf(hWnd);
        if (widget == nullptr) {
            return;
        }
        QImage& slot = bBig ? m_iconsBig[hWnd] : m_iconsSmall[hWnd];
        const platform::IconImage* image = platform::IconImageFromHandle(hIcon);
        slot = image != nullptr ? IconToImage(*image) : QImage();
        QIcon icon;
        for (const QImage* each : {&m_iconsBig[hWnd], &m_iconsSmall[hWnd]}) {
            if (!each->isNull()) {
                icon.addPixmap(QPixmap::fromImage(*each));
            }
        }
        widget->setWindowIcon(icon);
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

    void PresentClient(HWND hWnd, const RECT& rc) override {
        if (QWidget* widget = WidgetOf(hWnd)) {
            widget->update(QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top));
        }
    }

    void RunModalLoop(HWND hWnd) override {
        if (auto* dialog = AsDialog(WidgetOf(hWnd))) {
            dialog->RunLoop();
        }
    }

    void EndModalLoop(HWND hWnd) override {
        if (auto* dialog = AsDialog(WidgetOf(hWnd))) {
            dialog->EndLoop();
        }
    }

    void TrackSystemMenu(HWND hWnd, const std::vector<platform::MenuItem>& items,
                         POINT ptScreen) override {
        QWidget* widget = WidgetOf(hWnd);
        if (widget == nullptr) {
            return;
        }
        auto* menu = new QMenu(widget);  // deletes itself when it closes
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const platform::MenuItem& item : items) {
            if ((item.nFlags & MF_SEPARATOR) != 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(FromUtf8(item.text));
            action->setEnabled((item.nFlags & (MF_GRAYED | MF_DISABLED)) == 0);
            UINT_PTR id = item.nID;
            // The command comes once the menu has closed, as it does on the original platform.
            QObject::connect(action, &QAction::triggered, widget, [hWnd, id] {
                QMetaObject::invokeMethod(
                    qApp, [hWnd, id] { Deliver(hWnd, WM_SYSCOMMAND, id); }, Qt::QueuedConnection);
            });
        }
        menu->popup(QPoint(ptScreen.x, ptScreen.y));
    }

    std::size_t PendingMessageBoxes() {
        std::lock_guard lock(m_mutex);
        return m_boxes.size();
    }

    QWidget* WidgetOf(HWND hWnd) {
        auto it = m_widgets.find(hWnd);
        return it == m_widgets.end() ? nullptr : it->second.data();
    }

    void EnsureDefault() {
        static char name[] = "varnel";
        static char* argv[] = {name, nullptr};
        static int argc = 1;
        EnsureApplication(argc, argv);
    }

private:
    struct Repaint {
        RECT rect;
        bool erase;
    };

    static DialogWidget* AsDialog(QWidget* widget) { return dynamic_cast<DialogWidget*>(widget); }

    static int ScreenDpi() {
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
    }

    QWidget* CreateControl(const platform::ControlLayout& control, DialogWidget* dialog) {
        QWidget* widget = nullptr;
        QString text = FromUtf8(control.text);
        switch (control.kind) {
            case platform::ControlKind::PushButton: {
                auto* button = new QPushButton(text, dialog);
                // Enter is the dialog's to handle, not the focused button's.
                button->setAutoDefault(false);
                button->setDefault((control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
                button->setFocusPolicy((control.style & WS_TABSTOP) != 0 ? Qt::StrongFocus
                                                                         : Qt::ClickFocus);
                HWND hDialog = dialog->Handle();
                HWND hButton = control.hWnd;
                WORD id = static_cast<WORD>(control.id);
                QObject::connect(button, &QPushButton::clicked, dialog, [hDialog, hButton, id] {
                    Deliver(hDialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(hButton));
                });
                button->installEventFilter(dialog);
                widget = button;
                break;
            }
            case platform::ControlKind::Text: {
                auto* label = new QLabel(dialog);
                if ((control.style & SS_NOPREFIX) != 0) {
                    label->setTextFormat(Qt::PlainText);
                }
                label->setText(text);
                label->setWordWrap(true);
                Qt::Alignment horizontal = Qt::AlignLeft;
                if ((control.style & SS_TYPEMASK) == SS_CENTER) {
                    horizontal = Qt::AlignHCenter;
                } else if ((control.style & SS_TYPEMASK) == SS_RIGHT) {
                    horizontal = Qt::AlignRight;
                }
                label->setAlignment(horizontal | Qt::AlignTop);
                if ((control.style & WS_BORDER) != 0) {
                    label->setFrameStyle(QFrame::Box | QFrame::Plain);
                    label->setLineWidth(1);
                }
                widget = label;
                break;
            }
            case platform::ControlKind::Icon: {
                auto* label = new QLabel(dialog);
                if (control.icon != nullptr) {
                    label->setPixmap(QPixmap::fromImage(IconToImage(*control.icon)));
                }
                widget = label;
                break;
            }
        }
        if (control.kind != platform::ControlKind::PushButton) {
            // Statics let clicks through to the dialog, as the original platform's do.
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
            widget->setFocusPolicy(Qt::NoFocus);
        }
        widget->setGeometry(control.rect.left, control.rect.top,
                            control.rect.right - control.rect.left,
                            control.rect.bottom - control.rect.top);
        widget->setEnabled((control.style & WS_DISABLED) == 0);
        widget->setVisible((control.style & WS_VISIBLE) != 0);
        return widget;
    }

    void WakeLocked() {
        if (m_bWakePending) {
            return;
        }
        m_bWakePending = true;
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t written = ::write(m_wakeFd, &one, sizeof one);
    }

    // On the GUI thread: everything the other threads asked for since the last wake.
    void Drain() {
        std::uint64_t count = 0;
        [[maybe_unused]] ssize_t got = ::read(m_wakeFd, &count, sizeof count);
        // Repaints come at most once a frame, fifty frames a second: a game asks for one every
        // 10 ms, and painting each would cost twice the time for motion the eye hardly tells. After
        // a frame the wake stays pending and the frame timer takes its place, so that the requests
        // of a running game only add to the next frame and never wake this thread on their own; a
        // frame with nothing to paint opens the wake again.
        auto now = std::chrono::steady_clock::now();
        std::map<HWND, Repaint> repaints;
        std::deque<std::shared_ptr<platform::MessageBoxRequest>> boxes;
        {
            std::lock_guard lock(m_mutex);
            boxes.swap(m_boxes);
            if (now >= m_nextFrame) {
                repaints.swap(m_repaints);
                m_bWakePending = !repaints.empty();
            }
        }
        if (!repaints.empty()) {
            m_nextFrame = now + kFrameInterval;
            m_frameTimer->start(kFrameInterval);
        } else if (now < m_nextFrame && !m_frameTimer->isActive()) {
            m_frameTimer->start(std::chrono::ceil<std::chrono::milliseconds>(m_nextFrame - now));
        }
        for (const auto& [hWnd, repaint] : repaints) {
            platform::DeliverRepaint(hWnd, repaint.rect, repaint.erase);
        }
        for (const auto& request : boxes) {
            // A box whose owner went meanwhile was completed already and is never shown.
            if (!request->IsComplete()) {
                OpenBoxFor(request);
            }
        }
    }

    QMessageBox* MakeBox(const platform::MessageBoxRequest& request) {
        QMessageBox::Icon icon = QMessageBox::Warning;
        switch (request.Type() & MB_ICONMASK) {
            case MB_ICONHAND:
                icon = QMessageBox::Critical;
                break;
            case MB_ICONQUESTION:
                icon = QMessageBox::Question;
                break;
            case MB_ICONASTERISK:
                icon = QMessageBox::Information;
                break;
            default:
                break;
        }
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        if ((request.Type() & MB_TYPEMASK) == MB_OKCANCEL) {
            buttons |= QMessageBox::Cancel;
        }
        // Owned by its owner's widget when there is one, else by whoever shows it.
        auto* box = new QMessageBox(icon, FromUtf8(request.Caption()), FromUtf8(request.Text()),
                                    buttons, WidgetOf(request.Owner()));
        box->setWindowModality(Qt::ApplicationModal);
        m_openBoxes.push_back({request.Owner(), box});
        return box;
    }

    static int Answer(QMessageBox* box) {
        if (box == nullptr) {
            return 0;
        }
        switch (box->standardButton(box->clickedButton())) {
            case QMessageBox::Ok:
                return IDOK;
            case QMessageBox::Cancel:
                return IDCANCEL;
            default:
                return 0;
        }
    }

    void Forget(QMessageBox* box) {
        std::erase_if(m_openBoxes, [box](const OpenBox& open) { return open.box == box; });
        std::erase_if(m_openBoxes, [](const OpenBox& open) { return open.box == nullptr; });
    }

    // On the GUI thread itself: a modal loop of its own.
    void RunBox(const std::shared_ptr<platform::MessageBoxRequest>& request) {
        QPointer<QMessageBox> box = MakeBox(*request);
        box->exec();
        request->Complete(Answer(box));
        Forget(box);
        delete box.data();
    }

    // For a waiting worker: shown without blocking the GUI thread.
    void OpenBoxFor(const std::shared_ptr<platform::MessageBoxRequest>& request) {
        QMessageBox* box = MakeBox(*request);
        QObject::connect(box, &QDialog::finished, box, [this, box, request] {
            request->Complete(Answer(box));
            Forget(box);
            box->deleteLater();
        });
        box->open();
    }

    int m_argc = 0;
    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QTimer> m_frameTimer;
    static constexpr std::chrono::milliseconds kFrameInterval{20};
    std::chrono::steady_clock::time_point m_nextFrame{};
    std::thread::id m_guiThread;
    std::atomic<bool> m_bReady{false};
    int m_wakeFd = -1;

    // Shared with the other threads.
    std::mutex m_mutex;
    bool m_bWakePending = false;
    std::map<HWND, Repaint> m_repaints;
    std::deque<std::shared_ptr<platform::MessageBoxRequest>> m_boxes;

    // GUI thread only.
    std::unordered_map<HWND, QPointer<QWidget>> m_widgets;
    std::unordered_map<HWND, std::vector<HWND>> m_controlsOf;
    std::unordered_map<HWND, QImage> m_iconsBig;
    std::unordered_map<HWND, QImage> m_iconsSmall;
    std::vector<OpenBox> m_openBoxes;
};

// Lives as long as the process: Qt's own static objects may go before ours would.
QtBackend& TheBackend() {
    static QtBackend* backend = new QtBackend;
    return *backend;
}

}  // namespace

void EnsureApplication() {
    TheBackend().EnsureDefault();
}

void DestroyApplication() {
    TheBackend().ExitApplication();
}

QWidget* WidgetOf(HWND hWnd) {
    return TheBackend().WidgetOf(hWnd);
}

std::size_t PendingMessageBoxes() {
    return TheBackend().PendingMessageBoxes();
}

QFont DialogFont(const platform::DialogTemplate& dialogTemplate, int dpi) {
    QFont font(FromUtf8(dialogTemplate.faceName));
    font.setPixelSize(
        MulDiv(dialogTemplate.pointSize != 0 ? dialogTemplate.pointSize : 9, dpi, 72));
    if (dialogTemplate.weight != 0) {
        font.setWeight(QFont::Weight(dialogTemplate.weight));
    }
    font.setItalic(dialogTemplate.italic != 0);
    return font;
}

SIZE BaseUnits(const QFont& font) {
    QFontMetrics metrics(font);
    int advance = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return SIZE{(advance / 26 + 1) / 2, metrics.height()};
}

}  // namespace qtbackend

namespace platform {
WindowBackend& Backend() {
    return qtbackend::TheBackend();
}
}  // namespace platform
