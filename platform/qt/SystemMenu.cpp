// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/SystemMenu.h"

#include <QApplication>
#include <QMenu>

#include "platform/backend.h"
#include "platform/window.h"

namespace qtbackend {

void TrackSystemMenu(QWidget& widget, HWND hWnd, const std::vector<platform::MenuItem>& items,
                     POINT ptScreen) {
    auto* menu = new QMenu(&widget);  // deletes itself when it closes
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const platform::MenuItem& item : items) {
        if ((item.nFlags & MF_SEPARATOR) != 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(item.text));
        action->setEnabled((item.nFlags & (MF_GRAYED | MF_DISABLED)) == 0);
        UINT_PTR id = item.nID;
        // The command comes once the menu has closed, as it does on the original platform.
        QObject::connect(action, &QAction::triggered, &widget, [hWnd, id] {
            QMetaObject::invokeMethod(
                qApp, [hWnd, id] { platform::DeliverMessage(hWnd, WM_SYSCOMMAND, id, 0); },
                Qt::QueuedConnection);
        });
    }
    // The menu is a popup of the dialog's window (its transient parent, as the menu's parent is
    // the dialog). Where global positions are unknown (Wayland), the screen point is the
    // dialog's own mapping of a client point (ClientOrigin), and Qt asks the compositor for the
    // popup at that point relative to the dialog.
    menu->popup(QPoint(ptScreen.x, ptScreen.y));
}

}  // namespace qtbackend
