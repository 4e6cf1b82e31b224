// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/StartupMessages.h"

#include <cstdio>
#include <cstdlib>

namespace qtbackend {

namespace {

// The one guard that is active; the handler Qt calls is a plain function.
StartupMessages* g_active = nullptr;

}  // namespace

// Takes over Qt's messages until the destructor runs. g_active is set before the handler is
// installed, because Handle uses it without a check; a second guard alive at the same time would
// replace the first there. The previous handler is kept for debug output and for passing on what
// was held.
StartupMessages::StartupMessages(std::string noDisplay) : m_noDisplay(std::move(noDisplay)) {
    g_active = this;
    m_previous = qInstallMessageHandler(&StartupMessages::Handle);
}

StartupMessages::~StartupMessages() {
    // The previous handler comes back first: a message raised while the held ones are passed on
    // then goes straight to it, not to Handle, which would wait for the mutex locked here.
    qInstallMessageHandler(m_previous);
    std::lock_guard lock(m_mutex);
    g_active = nullptr;
    for (const Held& held : m_held) {
        // The context stores only pointers, so the strings in `held` have to live through the
        // call.
        QMessageLogContext context(held.file.c_str(), held.line, held.function.c_str(),
                                   held.category.c_str());
        m_previous(held.type, context, held.text);
    }
}

void StartupMessages::Handle(QtMsgType type, const QMessageLogContext& context,
                             const QString& text) {
    StartupMessages& self = *g_active;
    if (type == QtFatalMsg) {
        // Qt aborts as soon as this returns; nothing of the program has run yet.
        std::fprintf(stderr, "%s\n", self.m_noDisplay.c_str());
        std::fflush(stderr);
        // Ends without destructors or exit handlers, so the warnings held so far are never
        // printed. It does not promise to flush streams either, hence the fflush before it.
        std::_Exit(1);
    }
    if (type == QtDebugMsg) {
        self.m_previous(type, context, text);
        return;
    }
    // The context's strings may be null, which std::string cannot be built from, and they are
    // copied because the context lasts only for this call.
    auto orEmpty = [](const char* s) { return std::string(s != nullptr ? s : ""); };
    std::lock_guard lock(self.m_mutex);
    self.m_held.push_back(Held{type, orEmpty(context.category), orEmpty(context.file),
                               orEmpty(context.function), context.line, text});
}

std::string DisplaySettings() {
    auto setting = [](const char* name) {
        // A variable that is set but empty shows as "DISPLAY=", unlike "DISPLAY unset".
        return qEnvironmentVariableIsSet(name)
                   ? std::string(name) + "=" + qEnvironmentVariable(name).toStdString()
                   : std::string(name) + " unset";
    };
    std::string settings = setting("WAYLAND_DISPLAY") + ", " + setting("DISPLAY");
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        settings += ", " + setting("QT_QPA_PLATFORM");
    }
    return settings;
}

}  // namespace qtbackend
