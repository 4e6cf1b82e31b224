// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/DialogControls.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "platform/qt/DialogWidget.h"
#include "platform/qt/StaticText.h"
#include "platform/qt/WindowIcons.h"
#include "platform/window.h"

namespace qtbackend {

namespace {

// Makes the Qt widget for one control as a child of the dialog, which therefore owns it. Each case
// must set widget, because the shared steps after the switch use it unconditionally.
QWidget* CreateControl(const platform::ControlLayout& control, DialogWidget* dialog) {
    QWidget* widget = nullptr;
    QString text = QString::fromStdString(control.text);
    switch (control.kind) {
        case platform::ControlKind::PushButton: {
            auto* button = new QPushButton(text, dialog);
            // Enter is the dialog's to handle, and the layer says which button looks default.
            button->setAutoDefault(false);
            // A tab stop takes the focus by Tab or click; any other button by click only.
            button->setFocusPolicy((control.style & WS_TABSTOP) != 0 ? Qt::StrongFocus
                                                                     : Qt::ClickFocus);
            HWND hDialog = dialog->Handle();
            HWND hButton = control.hWnd;
            // Cut to 16 bits to fit the low word of wParam, just as AFX_ENTRY cuts the ids in a
            // message map: an id of -1 is 65535 on both sides.
            WORD id = static_cast<WORD>(control.id);
            // The lambda holds copies of the handles and id, so it does not depend on the layout
            // outliving this call. With the dialog as context, the connection ends when the dialog
            // is destroyed.
            QObject::connect(button, &QPushButton::clicked, dialog, [hDialog, hButton, id] {
                platform::DeliverMessage(hDialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                         reinterpret_cast<LPARAM>(hButton));
            });
            button->installEventFilter(dialog);
            widget = button;
            break;
        }
        case platform::ControlKind::Text: {
            auto* label = new StaticText(dialog, control.rect.bottom - control.rect.top,
                                         (control.style & SS_NOPREFIX) == 0);
            label->SetText(text);
            label->setWordWrap(true);
            Qt::Alignment horizontal = Qt::AlignLeft;
            // The type is one value within the mask, not a set of flags, so it is compared whole.
            // Types other than these two stay left-aligned.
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
            // Without an icon the label stays empty but is still created, so that each layout
            // keeps its widget.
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
    widget->setGeometry(control.rect.left, control.rect.top, control.rect.right - control.rect.left,
                        control.rect.bottom - control.rect.top);
    widget->setEnabled((control.style & WS_DISABLED) == 0);
    // An explicit hide also keeps the control hidden when the dialog itself is shown later.
    widget->setVisible((control.style & WS_VISIBLE) != 0);
    return widget;
}

}  // namespace

// The result runs parallel to the layouts: created[i] belongs to controls[i], which the later
// passes rely on. Those passes come after creation because a static may refer to controls further
// down the list.
std::vector<QWidget*> CreateControls(const std::vector<platform::ControlLayout>& controls,
                                     DialogWidget* dialog) {
    std::vector<QWidget*> created;
    QWidget* previousTabStop = nullptr;
    for (const platform::ControlLayout& control : controls) {
        QWidget* widget = CreateControl(control, dialog);
        created.push_back(widget);
        if ((control.style & WS_TABSTOP) != 0) {
            if (previousTabStop != nullptr) {
                // Links each tab stop to the one before it, so stops A, B and C give A to B, then
                // B to C, in layout order.
                QWidget::setTabOrder(previousTabStop, widget);
            }
            previousTabStop = widget;
        }
    }
    // An access key on a static moves the focus to the next control that takes it.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(created[i]);
        // Icons are QLabels too, hence the test of the kind. With SS_NOPREFIX an ampersand is
        // plain text, so there is no access key to pass on.
        if (label == nullptr || controls[i].kind != platform::ControlKind::Text ||
            (controls[i].style & SS_NOPREFIX) != 0) {
            continue;
        }
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            if ((controls[j].style & WS_TABSTOP) != 0) {
                label->setBuddy(created[j]);
                break;
            }
        }
    }
    // A static's text may take the blank dialog below it, down to the first control under it.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        auto* text = dynamic_cast<StaticText*>(created[i]);
        if (text == nullptr) {
            continue;
        }
        const RECT& rc = controls[i].rect;
        // The dialog must already have its final height here, as this is the limit when nothing
        // lies below.
        int bottom = dialog->height();
        for (std::size_t j = 0; j < controls.size(); ++j) {
            const RECT& other = controls[j].rect;
            // Strict comparisons leave out controls that merely touch at a side edge. Hidden
            // controls count as well.
            if (j != i && other.left < rc.right && other.right > rc.left &&
                other.bottom > rc.bottom) {
                // For a text from 10 to 20, a control from 40 to 60 gives bottom 40 and room 30.
                // One from 15 to 50 already overlaps it, so bottom stays 20 and the text keeps its
                // own height of 10.
                bottom = std::min(bottom, std::max(other.top, rc.bottom));
            }
        }
        text->SetRoom(bottom - rc.top);
    }
    return created;
}

// Returns false, changing nothing, for null or a widget without settable text, such as an icon's
// plain QLabel.
bool SetControlText(QWidget* widget, const std::string& text) {
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        button->setText(QString::fromStdString(text));
    } else if (auto* label = dynamic_cast<StaticText*>(widget)) {
        label->SetText(QString::fromStdString(text));
    } else {
        return false;
    }
    return true;
}

// Clears the default look of the other buttons in the same pass; a null button leaves none with
// it.
void ShowDefaultButton(QWidget& dialog, const QWidget* button) {
    for (QPushButton* each : dialog.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        each->setDefault(each == button);
    }
}

}  // namespace qtbackend
