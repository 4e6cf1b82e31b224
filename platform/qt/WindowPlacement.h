// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Where a top-level window first appears: where the layer centres a dialog (platform/placement.h),
// over its owner's frame, else in the work area of its screen. The window manager's frame
// is known only once it has framed the window, so the window is first put where a frame like its
// owner's would be centred (no frame for a window without an owner), and moved once more when it
// is first exposed, framed, and again whenever its size changes after that: the windows placed
// here have a fixed size, so a change is the window system catching up with it. Where the
// compositor places top-level windows (Wayland) none of this runs: it centres an owned window over
// its transient parent itself.
#pragma once

#include <QMargins>
#include <QObject>

class QWidget;

namespace qtbackend {

class WindowPlacement : public QObject {
public:
    // From the window's first show on. The placement belongs to the window.
    static void CentreWhenShown(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowPlacement(QWidget& window);
    void Centre(const QMargins& frame);
    QMargins GuessedFrame() const;

    enum class Step { Unshown, Shown, Placed };

    QWidget& m_window;
    Step m_step = Step::Unshown;
};

}  // namespace qtbackend
