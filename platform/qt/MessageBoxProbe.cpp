// The one file of these tests that looks at Qt: a box is a native widget with no handle of the
// window layer, so only the toolkit can find it and press its button.
#include "tests/app/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace apptest {

namespace {

std::vector<QMessageBox*> VisibleBoxes() {
    std::vector<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

}  // namespace

std::vector<std::string> OpenMessageBoxes() {
    std::vector<std::string> texts;
    for (QMessageBox* box : VisibleBoxes()) {
        texts.push_back(box->text().toStdString());
    }
    return texts;
}

int AnswerMessageBoxes() {
    std::vector<QMessageBox*> boxes = VisibleBoxes();
    for (QMessageBox* box : boxes) {
        box->button(QMessageBox::Ok)->click();
    }
    return static_cast<int>(boxes.size());
}

}  // namespace apptest
