// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The native controls of a dialog, made from the layer's layout: push buttons that report their
// clicks to the dialog, static texts with their access keys, and icons; changes to their text, and
// which push button looks like the default one.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"

class QWidget;

namespace qtbackend {

class DialogWidget;

// The dialog's controls in layout order, which is also their tab order.
std::vector<QWidget*> CreateControls(const std::vector<platform::ControlLayout>& controls,
                                     DialogWidget* dialog);

// Sets a push button's or a static's text; false when the widget is neither.
bool SetControlText(QWidget* widget, const std::string& text);

// `button` looks like the dialog's default push button and no other push button of the dialog
// does; nullptr: none does.
void ShowDefaultButton(QWidget& dialog, const QWidget* button);

}  // namespace qtbackend
