// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The task bar: only a window without an owner has an entry there. Qt marks an owned window as a
// transient dialog, which many task bars leave out, but says nothing to those that go by the
// window's state alone; on X11 the state says it too.
#pragma once

class QWidget;

namespace qtbackend {

// Before each show of an owned top-level window: it gets no task-bar entry of its own. Nothing
// where the platform is not X11.
void KeepOffTaskbar(QWidget& window);

}  // namespace qtbackend
