// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Qt's messages while the QApplication is being made. When no platform plugin can open its display
// (an X server or a Wayland compositor that is not there), Qt gives up inside QApplication's
// constructor: a warning for each plugin it tried, then a fatal message and abort(). A player is
// told one line instead, and the program ends there with status 1. Qt's other messages of a start
// that succeeds (the plugins it could not load are told as information) are passed on once it has;
// debug output (QT_DEBUG_PLUGINS) goes out at once.
#pragma once

#include <QString>
#include <QtGlobal>
#include <mutex>
#include <string>
#include <vector>

namespace qtbackend {

class StartupMessages {
public:
    // `noDisplay`: the line that replaces Qt's when it finds no display.
    explicit StartupMessages(std::string noDisplay);
    ~StartupMessages();
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;

private:
    struct Held {
        QtMsgType type;
        std::string category, file, function;
        int line;
        QString text;
    };

    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    const std::string m_noDisplay;
    QtMessageHandler m_previous;
    std::mutex m_mutex;  // Qt may report from a thread of its own while it starts
    std::vector<Held> m_held;
};

// Where the program looked for a display, for that line: "WAYLAND_DISPLAY=wayland-0, DISPLAY
// unset" (and QT_QPA_PLATFORM when it is set).
std::string DisplaySettings();

}  // namespace qtbackend
