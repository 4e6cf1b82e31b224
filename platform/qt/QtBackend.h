// The product's window-system backend over Qt 6 Widgets, and what its tests need to look at it:
// the widget behind a handle and the dialog font with its base units.
#pragma once

#include <cstddef>

#include <QFont>
#include <QWidget>

#include "platform/resources.h"
#include "platform/types.h"

namespace qtbackend {

// Creates the QApplication once, on the calling thread, which becomes the GUI thread.
void EnsureApplication();

// Ends the QApplication made by EnsureApplication, before the process's static objects go.
void DestroyApplication();

// The widget of a dialog or control, or nullptr once it is gone.
QWidget* WidgetOf(HWND hWnd);

// How many message boxes from other threads wait for the GUI thread to show them.
std::size_t PendingMessageBoxes();

// The template's font at `dpi` dots per inch: "ＭＳ Ｐゴシック" falls back to IPAPGothic, then Noto
// Sans CJK JP, then the default sans font.
QFont DialogFont(const platform::DialogTemplate& dialogTemplate, int dpi);

// The original platform's dialog base units of a font: the advance of A-Z a-z over 52, rounded,
// and the font's height.
SIZE BaseUnits(const QFont& font);

}  // namespace qtbackend
