// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/AccessibleRoles.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/qt/DialogWidget.h"

namespace qtbackend {

namespace {

// A dialog whose children are the controls that show.
class AccessibleDialog : public QAccessibleWidget {
public:
    explicit AccessibleDialog(QWidget* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    int childCount() const override { return static_cast<int>(Shown().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> shown = Shown();
        return index >= 0 && index < shown.size()
                   ? QAccessible::queryAccessibleInterface(shown[index])
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr ? static_cast<int>(Shown().indexOf(child->object())) : -1;
    }

private:
    QList<QWidget*> Shown() const {
        QList<QWidget*> shown;
        for (QObject* each : widget()->children()) {
            auto* control = qobject_cast<QWidget*>(each);
            if (control != nullptr && !control->isWindow() && !control->isHidden()) {
                shown.append(control);
            }
        }
        return shown;
    }
};

QAccessibleInterface* AccessibleOf(const QString& className, QObject* object) {
    // The layer's dialogs are plain QWidgets to Qt's meta-objects. Everything else, message boxes
    // included, is left to Qt's own factory.
    if (className == QLatin1String("QWidget")) {
        if (auto* dialog = dynamic_cast<DialogWidget*>(object)) {
            return new AccessibleDialog(dialog);
        }
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
    // Qt asks the factory installed last first, and each QApplication installs its own for the
    // widgets anew: ours goes after it.
    QAccessible::removeFactory(AccessibleOf);
    QAccessible::installFactory(AccessibleOf);
}

}  // namespace qtbackend
