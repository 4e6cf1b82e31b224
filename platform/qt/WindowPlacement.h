// Where a dialog first appears: its frame centred over its owner's frame, else in the work area of
// its screen, as the original platform centres a modal dialog. The window manager's frame is known
// only once it has framed the window, so a dialog is first put where a frame like its owner's
// would be centred (no frame for a window without an owner), and moved once more when the window
// manager has framed it. Where the compositor places top-level windows (Wayland) none of this
// runs: it centres an owned dialog over its transient parent itself.
#pragma once

class QWidget;

namespace qtbackend {

class WindowPlacement {
public:
    // Before the window is first shown.
    void PlaceBeforeShow(QWidget& window);
    // After it is first shown: from now on, the first move is the window manager's framing.
    void Shown();
    // Each move of the window: the first after Shown centres it again with its real frame.
    void Moved(QWidget& window);

private:
    enum class Step { Unplaced, Placed, AwaitingFrame, Done };
    Step m_step = Step::Unplaced;
};

}  // namespace qtbackend
