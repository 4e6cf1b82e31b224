// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/MessageBoxProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace qtbackend {

namespace {

// Finds the visible message boxes among the application's top-level widgets, to read their texts
// or click their OK buttons.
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
        // A box from MessageBoxes has an OK button with or without Cancel.
        box->button(QMessageBox::Ok)->click();
    }
    // Counts the boxes found before the clicks, which may have closed them.
    return static_cast<int>(boxes.size());
}

}  // namespace qtbackend
