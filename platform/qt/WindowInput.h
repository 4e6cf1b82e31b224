// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Input as the platform plugin hands on what the window system reports: to the window, which
// finds the widget under the point. For the tests' probes and drivers; the program never calls it.
#pragma once

class QPointF;
class QWindow;

namespace qtbackend {

// A press and release of the left button at a point of the window, in its logical coordinates.
void ClickLeft(QWindow& window, const QPointF& local);

}  // namespace qtbackend
