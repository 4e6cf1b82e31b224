// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/MessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/backend.h"
#include "platform/msgbox.h"
#include "platform/qt/TaskbarEntry.h"
#include "platform/qt/WindowPlacement.h"
#include "platform/system_words.h"

namespace qtbackend {

namespace {

int Answer(QMessageBox* box) {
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

}  // namespace

void MessageBoxes::Run(const std::shared_ptr<platform::MessageBoxRequest>& request,
                       QWidget* owner) {
    QPointer<QMessageBox> box = Make(*request, owner);
    box->exec();
    request->Complete(Answer(box));
    Forget(box);
    delete box.data();
}

void MessageBoxes::Open(const std::shared_ptr<platform::MessageBoxRequest>& request,
                        QWidget* owner) {
    QMessageBox* box = Make(*request, owner);
    QObject::connect(box, &QDialog::finished, box, [this, box, request] {
        request->Complete(Answer(box));
        Forget(box);
        box->deleteLater();
    });
    box->open();
}

void MessageBoxes::CloseOwnedBy(HWND hWnd) {
    Close(hWnd, false);
}

void MessageBoxes::CloseAll() {
    Close(nullptr, true);
}

void MessageBoxes::Close(HWND owner, bool all) {
    // Closing one runs its handlers, which change m_open.
    std::vector<QPointer<QMessageBox>> closing;
    for (const OpenBox& open : m_open) {
        if ((all || open.owner == owner) && open.box != nullptr) {
            closing.push_back(open.box);
        }
    }
    for (const auto& box : closing) {
        if (box != nullptr) {
            box->done(0);
        }
    }
}

QMessageBox* MessageBoxes::Make(const platform::MessageBoxRequest& request, QWidget* owner) {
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
    auto* box = new QMessageBox(icon, QString::fromStdString(request.Caption()),
                                QString::fromStdString(request.Text()), buttons, owner);
    // The buttons speak the language of the run, as the program's texts do.
    box->button(QMessageBox::Ok)->setText(platform::SystemWordText(platform::SystemWord::Ok));
    if ((buttons & QMessageBox::Cancel) != 0) {
        box->button(QMessageBox::Cancel)
            ->setText(platform::SystemWordText(platform::SystemWord::Cancel));
    }
    WindowPlacement::CentreWhenShown(*box);
    if (owner != nullptr) {
        box->setWindowModality(Qt::WindowModal);
        // QMessageBox makes a window-modal box a sheet, which Qt on Wayland shows without a title
        // bar; it is a dialog of its owner, as on X11, where both are the same.
        box->setWindowFlags((box->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        KeepOffTaskbar(*box);
    } else {
        box->setWindowModality(Qt::ApplicationModal);
    }
    m_open.push_back({request.Owner(), box});
    return box;
}

void MessageBoxes::Forget(QMessageBox* box) {
    std::erase_if(m_open, [box](const OpenBox& open) { return open.box == box; });
    std::erase_if(m_open, [](const OpenBox& open) { return open.box == nullptr; });
}

}  // namespace qtbackend
